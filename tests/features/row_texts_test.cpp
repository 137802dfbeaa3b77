/*
 * Checks the text that region, nebula and label rows show, and the deletes those browsers offer.
 * The row texts come from static functions that take a record, so those tests need no universe;
 * the delete test builds one in a temporary home folder. Label sizes are shown as whole numbers
 * that follow the same bounds as truncatedWholeNumber, which has its own table. The deletes work
 * either by identifier or by position, change the universe and write it to disk.
 */
#include "features/nebula_browser.h"
#include "features/region_browser.h"
#include "features/starmap_label_browser.h"
#include "features/whole_number.h"
#include "support/temp_home.h"
#include "universe_on_disk.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace kelvara;

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Builds a region with the wanted number of anchors, in rows 1, 2, 3 and so on, with corners
// cycling through 0 to 5.
Region region(const QString& name, int anchors, bool closed)
{
    Region value;
    value.id = QUuid::createUuid();
    value.name = name;
    for (int i = 0; i < anchors; ++i)
        value.anchors.push_back(RegionAnchor{GalacticCoordinates{0, 0, 1, i + 1}, i % 6});
    value.closed = closed;
    return value;
}

// The hexes all differ by row, starting at 1, so the count on the row is a count of distinct
// hexes.
Nebula nebula(const QString& name, int hexes, NebulaType type = NebulaType::emission)
{
    Nebula value{QUuid::createUuid(), name, type, {}};
    for (int i = 0; i < hexes; ++i)
        value.hexes.push_back(GalacticCoordinates{0, 0, 2, i + 1});
    return value;
}

// The category is empty unless given, and an empty one leaves the third part off the row detail.
StarmapLabel label(const QString& text, double size, const QString& category = QString())
{
    StarmapLabel value;
    value.id = QUuid::createUuid();
    value.text = text;
    value.size = size;
    value.position = GalacticCoordinates{-1, 2, 3, 14};
    value.category = category;
    return value;
}

} // namespace

// Fractions are cut toward zero, so -45.7 gives -45. Values too large for a qint64 end at its
// nearest limit, and a NaN gives 0.
TEST(WholeNumber, DropsTheFractionAndBoundsWhatNoIntegerHolds)
{
    const qint64 largest = std::numeric_limits<qint64>::max();
    const qint64 smallest = std::numeric_limits<qint64>::min();
    // 9.2233720368547748e18 is the largest double below 2^63 and must convert exactly, to 2^63 -
    // 1024. The largest qint64, 2^63 - 1, has no double of its own and rounds up to 2^63, so a
    // bound compared as a double has to exclude that value. The smallest qint64, -2^63, is exactly
    // a double.
    const std::pair<double, qint64> cases[] = {
        {18.9, 18},         {-45.7, -45},      {-0.5, 0},        {0, 0},
        {96, 96},           {1e300, largest},  {-1e300, smallest}, {kInfinity, largest},
        {-kInfinity, smallest}, {std::nan(""), 0}, {9.2233720368547748e18, 9223372036854774784},
        {-9.2233720368547758e18, smallest}, {4.5e15, 4500000000000000},
    };
    for (const auto& [value, expected] : cases) {
        SCOPED_TRACE(value);
        EXPECT_EQ(truncatedWholeNumber(value), expected);
    }
}

TEST(FeatureRows, RegionTitlesAndDetails)
{
    struct Case {
        Region region;
        const char* title;
        const char* detail;
    };
    // Only an empty name gets the fallback title; a single space counts as a name. The singular is
    // used for 1 alone, so 0 takes the plural.
    const Case cases[] = {
        {region(QStringLiteral("Outer Reach"), 3, true), "Outer Reach", "3 anchors · closed"},
        {region(QString(), 0, false), "Unnamed Region", "0 anchors · open"},
        {region(QStringLiteral(" "), 1, false), " ", "1 anchor · open"},
        {region(QStringLiteral("B"), 2, true), "B", "2 anchors · closed"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RegionBrowser::rowTitle(c.region), QString::fromUtf8(c.title));
        EXPECT_EQ(RegionBrowser::rowDetail(c.region), QString::fromUtf8(c.detail));
    }
}

TEST(FeatureRows, NebulaTitlesTypesAndCounts)
{
    struct Case {
        Nebula nebula;
        const char* title;
        const char* type;
        const char* count;
    };
    const Case cases[] = {
        {nebula(QStringLiteral("Veil"), 5, NebulaType::supernovaRemnant), "Veil", "Supernova Remnant", "5 hexes"},
        {nebula(QString(), 0, NebulaType::dark), "Unnamed Nebula", "Dark", "0 hexes"},
        {nebula(QStringLiteral(" "), 1, NebulaType::planetary), " ", "Planetary", "1 hex"},
        {nebula(QStringLiteral("Glow"), 2, NebulaType::reflection), "Glow", "Reflection", "2 hexes"},
        {nebula(QStringLiteral("Red"), 3, NebulaType::emission), "Red", "Emission", "3 hexes"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NebulaBrowser::rowTitle(c.nebula), QString::fromUtf8(c.title));
        EXPECT_EQ(NebulaBrowser::rowTypeLine(c.nebula), QString::fromUtf8(c.type));
        EXPECT_EQ(NebulaBrowser::rowHexCountLine(c.nebula), QString::fromUtf8(c.count));
    }
    // The dark type gets a near-white swatch.
    EXPECT_EQ(NebulaBrowser::swatchColor(NebulaType::dark), (ColorComponents{0.94, 0.94, 0.94}));
}

TEST(FeatureRows, LabelTitlesAndDetails)
{
    // The position is sector -1, 2, column 3, row 14: "A2-0314".
    struct Case {
        StarmapLabel label;
        const char* title;
        const char* detail;
    };
    // A size of 18.9 shows as 18, and infinite or huge sizes show the qint64 limits. A category of
    // one space is still appended, which leaves two spaces after the last dot.
    const Case cases[] = {
        {label(QStringLiteral("Spinward Main"), 18.9), "Spinward Main", "A2-0314 · 18 pt"},
        {label(QString(), 12, QStringLiteral("Ports")), "Unnamed Label", "A2-0314 · 12 pt · Ports"},
        {label(QStringLiteral(" "), 8, QStringLiteral(" ")), " ", "A2-0314 · 8 pt ·  "},
        {label(QStringLiteral("Huge"), 1e300), "Huge", "A2-0314 · 9223372036854775807 pt"},
        {label(QStringLiteral("Odd"), -kInfinity), "Odd", "A2-0314 · -9223372036854775808 pt"},
        {label(QStringLiteral("Nan"), std::nan("")), "Nan", "A2-0314 · 0 pt"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StarmapLabelBrowser::rowTitle(c.label), QString::fromUtf8(c.title));
        EXPECT_EQ(StarmapLabelBrowser::rowDetail(c.label), QString::fromUtf8(c.detail));
    }
}

// A name with line breaks, tabs or other control characters shows on one line in its row, as the
// map draws it; the record keeps it as typed.
TEST(FeatureRows, NamesShowOnOneLine)
{
    // CR LF becomes one space, not two, and control characters at either end leave no space
    // behind. The last case cleans down to nothing, so the title fallback has to be chosen after
    // cleaning, not from the typed text.
    const struct {
        const char* what;
        QString typed;
        QString shown;
    } cases[] = {
        {"a line break", "Outer\nReach", "Outer Reach"},
        {"a tab", "Outer\tReach", "Outer Reach"},
        {"a bell", "\aOuter Reach\a", "Outer Reach"},
        {"CR LF", "Outer\r\nReach", "Outer Reach"},
        {"control characters alone", "\a\x1b", ""},
    };
    for (const auto& c : cases) {
        const Region namedRegion = region(c.typed, 2, true);
        const Nebula namedNebula = nebula(c.typed, 1);
        // The typed text is also used as the category, so the detail line is checked for the same
        // cleaning.
        const StarmapLabel namedLabel = label(c.typed, 12, c.typed);
        EXPECT_EQ(RegionBrowser::rowTitle(namedRegion), c.shown.isEmpty() ? "Unnamed Region" : c.shown) << c.what;
        EXPECT_EQ(NebulaBrowser::rowTitle(namedNebula), c.shown.isEmpty() ? "Unnamed Nebula" : c.shown) << c.what;
        EXPECT_EQ(StarmapLabelBrowser::rowTitle(namedLabel), c.shown.isEmpty() ? "Unnamed Label" : c.shown) << c.what;
        // With control characters alone the detail still ends in the separator: the category
        // counts as present because its stored text is not empty, even though nothing of it is
        // shown.
        EXPECT_EQ(StarmapLabelBrowser::rowDetail(namedLabel), "A2-0314 · 12 pt · " + c.shown) << c.what;
        EXPECT_EQ(namedRegion.name, c.typed) << c.what;
    }
}

TEST(FeatureRows, DeletingByIdentifierOrPositionSavesTheRest)
{
    test::TempHome home;
    ZozuvuzezUniverse universe(home.folder());
    const Region a = region(QStringLiteral("a"), 2, false);
    const Region b = region(QStringLiteral("b"), 2, false);
    Region twin = region(QStringLiteral("twin"), 3, true);
    // Sharing an identifier with a, but not its name or anchors, shows that the delete matches on
    // the identifier alone.
    twin.id = a.id;
    const Region c = region(QStringLiteral("c"), 2, false);
    universe.setRegions({a, b, twin, c});

    // Every record sharing the identifier goes; the others keep their order.
    RegionBrowser(universe).deleteRegion(a.id);
    EXPECT_EQ(universe.regions(), (std::vector<Region>{b, c}));
    EXPECT_EQ(test::universeOnDisk(universe)->regions(), universe.regions());
    // A record no longer there removes nothing and still saves.
    RegionBrowser(universe).deleteRegion(a.id);
    // Still b and c, as both records with that identifier went in the first delete.
    EXPECT_EQ(universe.regions().size(), 2u);

    const std::vector<Nebula> nebulae{nebula(QStringLiteral("n0"), 1), nebula(QStringLiteral("n1"), 1),
                                      nebula(QStringLiteral("n2"), 1)};
    universe.setNebulae(nebulae);
    // Positions may come in any order, and 7 lies past the end of three nebulae and is ignored.
    // Removing 2 and 0 leaves n1.
    NebulaBrowser(universe).deleteNebulae({2, 0, 7});
    EXPECT_EQ(universe.nebulae(), (std::vector<Nebula>{nebulae[1]}));
    EXPECT_EQ(test::universeOnDisk(universe)->nebulae(), universe.nebulae());

    const std::vector<StarmapLabel> labels{label(QStringLiteral("l0"), 10), label(QStringLiteral("l1"), 11)};
    universe.setStarmapLabels(labels);
    // Each browser is a temporary, so the result has to land in the universe. Position 1 removes
    // l1, then a freshly made identifier matches no label and l0 stays.
    StarmapLabelBrowser(universe).deleteLabels({1});
    StarmapLabelBrowser(universe).deleteLabel(QUuid::createUuid());
    EXPECT_EQ(test::universeOnDisk(universe)->starmapLabels(), (std::vector<StarmapLabel>{labels[0]}));
}
