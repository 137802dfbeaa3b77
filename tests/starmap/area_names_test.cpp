// Where the names of nebulae and regions go, and what they read when the record has no name.
#include "starmap/area_names.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kelvara;

namespace {

// The corner is passed on as given, so the cases can hand 6 or -3 to the code under test
// unreduced.
RegionAnchor anchor(GalacticCoordinates hex, qint64 corner)
{
    return RegionAnchor{hex, corner};
}

// Allows each coordinate 1e-9 of rounding, because some expected values are built from a square
// root.
void expectNear(QPointF actual, QPointF expected)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-9);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-9);
}

} // namespace

TEST(AreaNames, UnnamedRecordsReadAsUnnamed)
{
    Nebula nebula;
    EXPECT_EQ(nebulaName(nebula), "Unnamed Nebula");
    nebula.name = "Veil";
    EXPECT_EQ(nebulaName(nebula), "Veil");
    Region region;
    EXPECT_EQ(regionName(region), "Unnamed Region");
    // Only an empty name is replaced: a single space counts as a name and is kept untrimmed.
    region.name = " ";
    EXPECT_EQ(regionName(region), " ");
}

TEST(AreaNames, NebulaNameSitsAtTheCentroidOfItsHexCentres)
{
    const MapTransform transform{0.5, QPointF(100, 200)};
    const double h = std::sqrt(3.0) * 60;
    struct Case {
        std::vector<GalacticCoordinates> hexes;
        std::optional<QPointF> position;
    };
    // No hexes give no position. Columns 1 to 3 have their centres at x = 0, 90 and 180, the
    // middle one half a hex lower, so the mean is (90, h / 6) before the transform halves it. The
    // last case counts its repeated hex twice: (0 + 0 + 3h) / 3 = h, where distinct hexes would
    // give 1.5h.
    const std::vector<Case> cases{
        {{}, std::nullopt},
        {{{0, 0, 1, 1}}, QPointF(100, 200)},
        {{{0, 0, 1, 1}, {0, 0, 2, 1}, {0, 0, 3, 1}}, QPointF(100 + 0.5 * 90, 200 + 0.5 * h / 6)},
        {{{0, 0, 1, 1}, {0, 0, 1, 1}, {0, 0, 1, 4}}, QPointF(100, 200 + 0.5 * h)},
    };
    for (const Case& c : cases) {
        Nebula nebula;
        nebula.hexes = c.hexes;
        const auto at = nebulaNamePosition(nebula, transform, 60);
        // Must stop the test on a mismatch, since a position found where none is expected would
        // dereference an empty optional below.
        ASSERT_EQ(at.has_value(), c.position.has_value());
        if (at)
            expectNear(*at, *c.position);
    }
}

TEST(AreaNames, RegionNameSitsAtTheMeanOfTheAnchorCornersNotOfTheOutline)
{
    const MapTransform transform{2, QPointF(10, 20)};
    const GalacticCoordinates origin{0, 0, 1, 1};
    struct Case {
        const char* what;
        std::vector<RegionAnchor> anchors;
        std::optional<GalacticCoordinates> label;
        std::optional<QPointF> position;
    };
    // With a corner radius of 60, corner 0 lies at x = 60 and corner 3 at x = -60, both at y = 0.
    // Counting corner 0 twice gives (60 + 60 - 60) / 3 = 20, which the transform turns into 10 + 2
    // * 20 = 50.
    const std::vector<Case> cases{
        // East and west corners of the hex at the origin: the border runs along its upper or lower
        // sides, whose points lie off the centre line, but the name sits on it.
        {"east and west", {anchor(origin, 0), anchor(origin, 3)}, std::nullopt, QPointF(10, 20)},
        {"a repeated corner counts twice", {anchor(origin, 0), anchor(origin, 0), anchor(origin, 3)}, std::nullopt,
         QPointF(10 + 2 * 20, 20)},
        {"corner numbers modulo 6", {anchor(origin, 6), anchor(origin, -3)}, std::nullopt, QPointF(10, 20)},
        {"the label hex wins", {anchor(origin, 0), anchor(origin, 3)}, GalacticCoordinates{0, 0, 3, 1},
         QPointF(10 + 2 * 180, 20)},
        {"no anchors", {}, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        Region region;
        region.anchors = c.anchors;
        region.labelCoordinates = c.label;
        const auto at = regionNamePosition(region, transform, 60);
        ASSERT_EQ(at.has_value(), c.position.has_value()) << c.what;
        if (at)
            expectNear(*at, *c.position);
    }

    // The outline's own mean lies elsewhere.
    Region region;
    region.anchors = {anchor(origin, 0), anchor(origin, 3)};
    QPointF sum;
    const auto outline = region.outlinePoints(60);
    for (const QPointF& p : outline)
        sum += p;
    // Either way round the hex will do, hence the absolute value: a path over corners 0 to 3 has y
    // values of 0, 52, 52 and 0, a mean of about 26.
    EXPECT_GT(std::abs(sum.y() / double(outline.size())), 10);
}
