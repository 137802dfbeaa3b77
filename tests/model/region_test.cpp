/*
 * Checks that a region keeps its value through JSON and that its list of anchors becomes the
 * expected border line. Small builders in the anonymous namespace make anchors and regions from
 * zero-based global hex positions. The Region tests write, read and hash these values, alone or
 * inside a universe file, while the RegionOutline tests call outlinePoints() with a radius and
 * compare the result with known points, with paths from HexLayout or with the outline of a freshly
 * built region. Since a region can reuse an outline it found earlier, several tests depend on
 * whether outlinePoints() has already run on that same object.
 */
#include "model/hex_corner.h"
#include "model/hex_layout.h"
#include "model/json/json_error.h"
#include "model/region.h"
#include "model/store/universe_folder.h"
#include "model/zozuvuzez_universe.h"
#include "support/json_text.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>
#include <limits>
#include <thread>

using namespace kelvara;

namespace {

// Global positions count from zero while column and row inside a sector count from one: hexAt(0,
// 0) is sector 0,0 with column 1 and row 1, as TypedInTheUniverseFile checks. Negative positions
// lie in sectors before the origin.
GalacticCoordinates hexAt(qint64 globalColumn, qint64 globalRow)
{
    return GalacticCoordinates::fromGlobal(globalColumn, globalRow);
}

// The corner is passed on unchanged, so tests can hand in numbers outside 0 to 5.
RegionAnchor anchorAt(qint64 globalColumn, qint64 globalRow, qint64 corner)
{
    return RegionAnchor{hexAt(globalColumn, globalRow), corner};
}

// The id, name and colour are fixed and no label position is set, so two calls with the same
// anchors and flag give equal regions. The JSON in TypedInTheUniverseFile repeats these values and
// must change along with them.
Region regionOf(std::vector<RegionAnchor> anchors, bool closed)
{
    Region region;
    region.id = QUuid::fromString(QStringLiteral("6F1C2B3A-4D5E-4F60-8172-839405A6B7C8"));
    region.name = QStringLiteral("Spinward Reach");
    region.color = FactionColor::teal;
    region.anchors = std::move(anchors);
    region.closed = closed;
    return region;
}

// Gives the expected position of an anchor without going through outlinePoints(). The optional
// corner is dereferenced unchecked, so the anchor must lie within 64-bit coordinates.
QPointF pointOf(const RegionAnchor& anchor, double radius)
{
    return HexLayout(radius).point(*anchor.latticeCorner());
}

// The tolerance is absolute, which leaves room for rounding at the radii of 1 and 60 used here.
void expectNear(QPointF actual, QPointF expected, const std::string& what = {})
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-9) << what;
    EXPECT_NEAR(actual.y(), expected.y(), 1e-9) << what;
}

double distance(QPointF a, QPointF b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

// Malformed text gives an empty object instead of a failure, so a caller that expects a refusal
// has to rule out a typo in its JSON first.
QJsonObject parseObject(const char* text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

} // namespace

TEST(Region, JsonRoundTripWithAndWithoutALabelPosition)
{
    Region region = regionOf({anchorAt(0, 0, 0), anchorAt(-33, 41, 7), anchorAt(5, -2, -1)}, true);
    const QJsonObject unlabelled = test::toJsonObject(region);
    EXPECT_FALSE(unlabelled.contains(QStringLiteral("labelCoordinates")));
    // QJsonObject returns its keys sorted, so the expected list is alphabetical and also proves
    // that no further key is written.
    EXPECT_EQ(unlabelled.keys(), (QStringList{"anchors", "closed", "color", "id", "name"}));
    EXPECT_EQ(unlabelled.value("id").toString(), QStringLiteral("6F1C2B3A-4D5E-4F60-8172-839405A6B7C8"));
    EXPECT_EQ(unlabelled.value("color").toString(), QStringLiteral("teal"));
    // Corner numbers are stored exactly as given, without wrapping.
    EXPECT_EQ(unlabelled.value("anchors").toArray().at(1).toObject().value("corner").toInteger(), 7);
    EXPECT_EQ(test::fromQJson<Region>(unlabelled), region);

    region.labelCoordinates = GalacticCoordinates{-1, 2, 17, 40};
    const QJsonObject labelled = test::toJsonObject(region);
    ASSERT_TRUE(labelled.contains(QStringLiteral("labelCoordinates")));
    EXPECT_EQ(test::fromQJson<Region>(labelled), region);
    // The two objects differ only in the label position, so this fails if equality or reading
    // ignores it.
    EXPECT_NE(test::fromQJson<Region>(unlabelled), region);
}

TEST(Region, ReadsTolerantlyWhereTheFormatAllows)
{
    // Covers a lower-case id, an empty name, a hex with no fields, a whole number written as 12.0,
    // a null label position and an unknown key. None of them may cause a refusal.
    const Region region = test::fromQJson<Region>(parseObject(R"({
        "id": "6f1c2b3a-4d5e-4f60-8172-839405a6b7c8", "name": "", "color": "black",
        "anchors": [{"hex": {}, "corner": 12.0}], "closed": false, "labelCoordinates": null,
        "unknown": 1})"));
    EXPECT_EQ(region.id, QUuid::fromString(QStringLiteral("6F1C2B3A-4D5E-4F60-8172-839405A6B7C8")));
    // Qt treats an empty and a null QString as equal, so this does not tell the two apart.
    EXPECT_EQ(region.name, QString());
    EXPECT_EQ(region.color, FactionColor::black);
    ASSERT_EQ(region.anchors.size(), 1u);
    EXPECT_EQ(region.anchors[0].hex, GalacticCoordinates{});
    EXPECT_EQ(region.anchors[0].corner, 12);
    EXPECT_FALSE(region.labelCoordinates);
}

TEST(Region, RefusesMissingOrMistypedKeys)
{
    const char* const cases[] = {
        // no "closed"
        R"({"id": "6F1C2B3A-4D5E-4F60-8172-839405A6B7C8", "name": "A", "color": "red", "anchors": []})",
        // an anchor without "corner"
        R"({"id": "6F1C2B3A-4D5E-4F60-8172-839405A6B7C8", "name": "A", "color": "red",
            "anchors": [{"hex": {"column": 1, "row": 1}}], "closed": true})",
        // an anchor without "hex"
        R"({"id": "6F1C2B3A-4D5E-4F60-8172-839405A6B7C8", "name": "A", "color": "red",
            "anchors": [{"corner": 1}], "closed": true})",
        // a fractional corner
        R"({"id": "6F1C2B3A-4D5E-4F60-8172-839405A6B7C8", "name": "A", "color": "red",
            "anchors": [{"hex": {}, "corner": 1.5}], "closed": true})",
        // a colour that is not in the palette (raw values are case-sensitive)
        R"({"id": "6F1C2B3A-4D5E-4F60-8172-839405A6B7C8", "name": "A", "color": "Red",
            "anchors": [], "closed": true})",
        // "closed" as a number
        R"({"id": "6F1C2B3A-4D5E-4F60-8172-839405A6B7C8", "name": "A", "color": "red",
            "anchors": [], "closed": 1})",
        // a label position that is no coordinate object
        R"({"id": "6F1C2B3A-4D5E-4F60-8172-839405A6B7C8", "name": "A", "color": "red",
            "anchors": [], "closed": true, "labelCoordinates": [1, 2]})",
        // no "id", and a null name
        R"({"name": "A", "color": "red", "anchors": [], "closed": true})",
        R"({"id": "6F1C2B3A-4D5E-4F60-8172-839405A6B7C8", "name": null, "color": "red",
            "anchors": [], "closed": true})",
    };
    for (const char* text : cases) {
        const QJsonObject object = parseObject(text);
        // An empty object would be refused for its missing keys and let a badly typed case pass
        // for the wrong reason.
        ASSERT_FALSE(object.isEmpty()) << text;
        EXPECT_THROW(test::fromQJson<Region>(object), JsonError) << text;
    }
}

TEST(Region, TypedInTheUniverseFile)
{
    const UniverseFolder folder(QStringLiteral("/nonexistent"));
    const auto read = ZozuvuzezUniverse::read(R"({"regions": [{
        "id": "6F1C2B3A-4D5E-4F60-8172-839405A6B7C8", "name": "Spinward Reach", "color": "teal",
        "anchors": [{"hex": {"sectorX": 0, "sectorY": 0, "column": 1, "row": 1}, "corner": 0}],
        "closed": true}]})",
                                              folder);
    ASSERT_TRUE(read.universe) << read.error.toStdString();
    ASSERT_EQ(read.universe->regions().size(), 1u);
    // Column 1, row 1 of sector 0,0 is global hex (0, 0), hence anchorAt(0, 0, 0).
    EXPECT_EQ(read.universe->regions()[0], regionOf({anchorAt(0, 0, 0)}, true));
    EXPECT_FALSE(test::toJsonObject(*read.universe)
                     .value("regions")
                     .toArray()
                     .at(0)
                     .toObject()
                     .contains(QStringLiteral("labelCoordinates")));

    const auto refused = ZozuvuzezUniverse::read(R"({"regions": [{"id": "6F1C2B3A-4D5E-4F60-8172-839405A6B7C8",
        "name": "A", "color": "red", "anchors": [{"hex": {}}], "closed": true}]})",
                                                 folder);
    EXPECT_FALSE(refused.universe);
    // The message has to name the missing key, here the corner of an anchor nested inside a
    // region.
    EXPECT_TRUE(refused.error.contains(QStringLiteral("corner"))) << refused.error.toStdString();
}

TEST(RegionOutline, NoneOrOneAnchor)
{
    // Closing makes no difference here: no anchor gives no point, and a single anchor gives one
    // point, not a start and a repeated end.
    for (const bool closed : {false, true}) {
        EXPECT_TRUE(regionOf({}, closed).outlinePoints(60).empty());
        const RegionAnchor only = anchorAt(-3, 7, 4);
        const auto points = regionOf({only}, closed).outlinePoints(60);
        ASSERT_EQ(points.size(), 1u);
        expectNear(points[0], pointOf(only, 60));
    }
}

TEST(RegionOutline, TwoCornersOfOneSideOpenAndClosed)
{
    // Corners 0 and 1 of one hex are the two ends of its lower-right side.
    const RegionAnchor east = anchorAt(0, 0, 0);
    const RegionAnchor lowerRight = anchorAt(0, 0, 1);

    const auto open = regionOf({east, lowerRight}, false).outlinePoints(60);
    ASSERT_EQ(open.size(), 2u);
    expectNear(open[0], QPointF(60, 0));
    expectNear(open[1], QPointF(30, 30 * std::sqrt(3.0)));

    const auto closed = regionOf({east, lowerRight}, true).outlinePoints(60);
    // A closed outline ends by repeating its first point, so two anchors on one side give three
    // points: out along the side and back.
    ASSERT_EQ(closed.size(), 3u);
    expectNear(closed[0], open[0]);
    expectNear(closed[1], open[1]);
    expectNear(closed[2], open[0]);
}

TEST(RegionOutline, OnePointNamedFromDifferentHexesIsOneCorner)
{
    // Corner 0 of a hex, corner 2 of its upper-right neighbour and corner 4 of its lower-right
    // neighbour are the same lattice point; repeating it adds no point.
    const RegionAnchor fromHex = anchorAt(0, 0, 0);
    const RegionAnchor fromUpperRight = anchorAt(1, -1, 2);
    const RegionAnchor fromLowerRight = anchorAt(1, 0, 4);
    const RegionAnchor far = anchorAt(0, 0, 3);

    const auto points =
        regionOf({fromHex, fromUpperRight, fromLowerRight, fromHex, far}, false).outlinePoints(60);
    const auto direct = regionOf({fromHex, far}, false).outlinePoints(60);
    ASSERT_EQ(points.size(), direct.size());
    for (size_t i = 0; i < points.size(); ++i)
        expectNear(points[i], direct[i], "point " + std::to_string(i));
    // From the east corner to the west corner of one hex is three sides.
    EXPECT_EQ(points.size(), 4u);
}

TEST(RegionOutline, CornerNumbersWrapModuloSix)
{
    // The remainder is taken so that it is never negative: -7 leaves -1, which becomes 5. The
    // smallest qint64, -2^63, leaves -2 and becomes 4, and the largest, 2^63 - 1, leaves 1.
    const struct {
        qint64 given, meant;
    } cases[] = {{7, 1}, {-1, 5}, {6, 0}, {-6, 0}, {-7, 5}, {12, 0},
                 {std::numeric_limits<qint64>::min(), 4}, {std::numeric_limits<qint64>::max(), 1}};
    for (const auto& c : cases) {
        const auto wrapped = regionOf({anchorAt(40, -41, c.given), anchorAt(43, -39, 2)}, true)
                                 .outlinePoints(60);
        const auto plain = regionOf({anchorAt(40, -41, c.meant), anchorAt(43, -39, 2)}, true)
                               .outlinePoints(60);
        ASSERT_EQ(wrapped.size(), plain.size()) << c.given;
        for (size_t i = 0; i < plain.size(); ++i)
            expectNear(wrapped[i], plain[i], std::to_string(c.given));
    }
}

TEST(RegionOutline, ClosedBorderRunsAlongHexSidesThroughEveryAnchor)
{
    // Anchors spread over four sectors around the origin.
    const std::vector<RegionAnchor> anchors{anchorAt(-3, -2, 0), anchorAt(4, -1, 3),
                                            anchorAt(2, 5, 1), anchorAt(-4, 3, 5)};
    const double radius = 60;
    const auto points = regionOf(anchors, true).outlinePoints(radius);

    // The chain is the corner paths between consecutive anchors, and back to the first.
    std::vector<HexCorner> corners;
    for (size_t i = 0; i < anchors.size(); ++i) {
        const auto path = HexLayout::cornerPath(*anchors[i].latticeCorner(),
                                                *anchors[(i + 1) % anchors.size()].latticeCorner());
        // Each path includes both its ends, so the first corner of a later path is the last one of
        // the path before it. Skipping it keeps the joints from being counted twice.
        corners.insert(corners.end(), path.begin() + (i == 0 ? 0 : 1), path.end());
    }
    ASSERT_EQ(points.size(), corners.size());
    for (size_t i = 0; i < points.size(); ++i)
        expectNear(points[i], HexLayout(radius).point(corners[i]), "point " + std::to_string(i));

    expectNear(points.front(), points.back());
    // A regular hexagon's side is as long as its radius, so this spacing rules out both repeated
    // points and jumps across a hex.
    for (size_t i = 1; i < points.size(); ++i)
        EXPECT_NEAR(distance(points[i - 1], points[i]), radius, 1e-9) << "side " << i;
    for (const RegionAnchor& anchor : anchors) {
        const QPointF p = pointOf(anchor, radius);
        EXPECT_TRUE(std::any_of(points.begin(), points.end(),
                                [&](QPointF q) { return distance(p, q) < 1e-9; }))
            << anchor.hex.description().toStdString() << " corner " << anchor.corner;
    }

    // The open border stops at the last anchor.
    const auto open = regionOf(anchors, false).outlinePoints(radius);
    expectNear(open.back(), pointOf(anchors.back(), radius));
}

TEST(RegionOutline, ScalesWithTheRadiusAndFollowsEveryChangeOfTheAnchors)
{
    Region region = regionOf({anchorAt(0, 0, 0), anchorAt(6, 2, 3)}, false);
    const auto unit = region.outlinePoints(1);
    const auto large = region.outlinePoints(60);
    ASSERT_EQ(unit.size(), large.size());
    for (size_t i = 0; i < unit.size(); ++i)
        expectNear(large[i], unit[i] * 60);

    // A copy shares the outline found so far and stays equal to a region that never drew one.
    const Region copy = region;
    EXPECT_EQ(copy, regionOf({anchorAt(0, 0, 0), anchorAt(6, 2, 3)}, false));
    EXPECT_EQ(copy.outlinePoints(1), unit);

    // Changing the value gives the outline of the new value, not the one found before.
    region.anchors.push_back(anchorAt(-5, 4, 2));
    // The right-hand region is built anew and has no earlier outline to fall back on, so a stale
    // result on the left would show up.
    EXPECT_EQ(region.outlinePoints(1), regionOf(region.anchors, false).outlinePoints(1));
    EXPECT_NE(region.outlinePoints(1).size(), unit.size());
    region.closed = true;
    EXPECT_EQ(region.outlinePoints(1), regionOf(region.anchors, true).outlinePoints(1));
    // The copy may share the outline with the original, yet later changes to the original must not
    // reach it.
    EXPECT_EQ(copy.outlinePoints(1), unit);
}

TEST(RegionOutline, SeveralThreadsDrawingOneRegion)
{
    const Region region = regionOf({anchorAt(0, 0, 0), anchorAt(9, 3, 3), anchorAt(2, 8, 1)}, true);
    // The expected outline comes from a separate region, so the one the threads share has not been
    // drawn yet and its first outline is worked out while they compete for it.
    const auto expected = regionOf(region.anchors, true).outlinePoints(60);
    std::vector<std::thread> threads;
    std::vector<std::vector<QPointF>> results(4);
    // Each thread writes only its own element of a vector that is already at full size. The index
    // is captured by value because the loop goes on changing it.
    for (size_t t = 0; t < results.size(); ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 20; ++i)
                results[t] = region.outlinePoints(60);
        });
    for (auto& thread : threads)
        thread.join();
    for (const auto& result : results)
        EXPECT_EQ(result, expected);
}

TEST(RegionOutline, AnchorsBeyond64BitCoordinatesArePassedOver)
{
    constexpr qint64 kMax = std::numeric_limits<qint64>::max();
    // The largest qint64 in the first field puts the hex's global position outside the 64-bit
    // range, so latticeCorner() comes back empty.
    const RegionAnchor beyond{GalacticCoordinates{kMax, 0, 1, 1}, 0};
    ASSERT_FALSE(beyond.latticeCorner());
    const auto points = regionOf({beyond, anchorAt(0, 0, 0), beyond, anchorAt(0, 0, 1)}, true)
                            .outlinePoints(60);
    EXPECT_EQ(points, regionOf({anchorAt(0, 0, 0), anchorAt(0, 0, 1)}, true).outlinePoints(60));
    // With no usable anchor left, the region behaves like one without anchors.
    EXPECT_TRUE(regionOf({beyond}, false).outlinePoints(60).empty());
}

TEST(Region, HashFollowsEquality)
{
    Region a = regionOf({anchorAt(0, 0, 0), anchorAt(1, 1, 7)}, false);
    Region b = a;
    (void)a.outlinePoints(60);
    // Only one of the two has been asked for its outline, so drawing must not affect the hash.
    EXPECT_EQ(qHash(a), qHash(b));
    // A default coordinate still counts as a label position and differs from having none.
    b.labelCoordinates = GalacticCoordinates{};
    EXPECT_NE(qHash(a), qHash(b));
    b = a;
    // Corners 7 and 1 are the same lattice point and draw the same border, but the stored numbers
    // differ, so the hash has to tell these regions apart.
    b.anchors[1].corner = 1;
    EXPECT_NE(qHash(a), qHash(b));
    EXPECT_EQ(qHash(RegionAnchor{hexAt(3, 4), 2}), qHash(RegionAnchor{hexAt(3, 4), 2}));
}
