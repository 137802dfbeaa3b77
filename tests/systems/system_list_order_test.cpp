/*
 * Checks the list's orders and subsector keys on small sets of hexes. The comparison functions are
 * tested by themselves, and for names SystemListIndex has to give the same order as sorting with
 * them. Missing names fall to the end and ties go to the coordinates, which compare sector,
 * subsector, column and row in turn. The keys collect the subsectors in use, one for each.
 */
#include "systems/subsector_key.h"
#include "systems/system_list_index.h"
#include "systems/system_order.h"
#include "systems/system_sort.h"

#include "system_list_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

using namespace kelvara;
using kelvara::test::at;
using kelvara::test::listHex;
using kelvara::test::listWorld;
using kelvara::test::systemNames;

namespace {

// The index gives positions into the vector it was built from, so they are looked up in the same
// one.
std::vector<HexData> inIndexOrder(const std::vector<HexData>& hexes, SystemSort sort)
{
    SystemListIndex index(hexes);
    std::vector<HexData> sorted;
    for (int position : index.order(sort))
        sorted.push_back(hexes[size_t(position)]);
    return sorted;
}

} // namespace

TEST(SystemSort, RawValuesAreTheMenuTextsAndOnlyExactTextsBuildAnOrder)
{
    EXPECT_EQ(rawValue(SystemSort::coordinates), "Coordinates");
    EXPECT_EQ(rawValue(SystemSort::name), "System Name");
    EXPECT_EQ(rawValue(SystemSort::mainWorld), "Main World");
    EXPECT_EQ(allSystemSorts[0], SystemSort::coordinates);
    EXPECT_EQ(allSystemSorts[2], SystemSort::mainWorld);
    for (SystemSort sort : allSystemSorts)
        EXPECT_EQ(systemSortFromRawValue(rawValue(sort)), sort);
    // Matching is exact, so a text that differs in case or has a blank in front gives nothing, not
    // a default order.
    for (const char* text : {"coordinates", "system name", "Main world", "", "Name", " Coordinates"})
        EXPECT_EQ(systemSortFromRawValue(QString::fromUtf8(text)), std::nullopt) << text;
}

TEST(CoordinateOrder, SectorsThenSubsectorsThenColumnsThenRows)
{
    constexpr qint64 big = std::numeric_limits<qint64>::max();
    constexpr qint64 small = std::numeric_limits<qint64>::min();
    struct Case {
        const char* what;
        GalacticCoordinates first;
        GalacticCoordinates second;
    };
    // Subsectors are 8 columns by 10 rows, four to a line: column 9, row 1 has index 1 and column
    // 1, row 11 has index 4, so the first wins despite its column.
    const Case cases[] = {
        {"subsector B before E although its column is larger", at(0, 0, 9, 1), at(0, 0, 1, 11)},
        {"in subsector A column 1 row 10 before column 2 row 1", at(0, 0, 1, 10), at(0, 0, 2, 1)},
        {"in subsector A column 2 row 5 before column 3 row 1", at(0, 0, 2, 5), at(0, 0, 3, 1)},
        {"sector X -1 first whatever its sector Y", at(-1, 5, 32, 40), at(0, -3, 1, 1)},
        {"sector Y 0 before sector Y 1", at(0, 0, 32, 40), at(0, 1, 1, 1)},
        {"sector (0, 1) before sector X 1", at(0, 1, 32, 40), at(1, -7, 1, 1)},
        {"column 0 counts as the first subsector column", at(0, 0, 0, 5), at(0, 0, 1, 1)},
        {"row 0 counts as the first subsector row", at(0, 0, 1, 0), at(0, 0, 1, 1)},
        {"a hex below the last row comes after subsector P", at(0, 0, 32, 40), at(0, 0, 1, 41)},
        // Without a limit at 16 the index of column 9 row 41 (17) is below that of column 1 row 51 (20).
        {"indices past P keep counting", at(0, 0, 9, 41), at(0, 0, 1, 51)},
        {"far rows do not overflow", at(0, 0, 1, 1), at(0, 0, small, big)},
        {"far columns do not overflow", at(0, 0, big, 1), at(0, 0, 1, big)},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(coordinateOrder(c.first, c.second)) << c.what;
        EXPECT_FALSE(coordinateOrder(c.second, c.first)) << c.what;
    }
    // Equal coordinates must not come before themselves, as the standard sort functions require.
    EXPECT_FALSE(coordinateOrder(at(2, -1, 5, 7), at(2, -1, 5, 7)));
    EXPECT_EQ(subsectorIndex(at(0, 0, 32, 40)), 15);
    // Row 51 is in the sixth band of ten rows, so 5 * 4 + 0 = 20, beyond the 15 of the last
    // subsector.
    EXPECT_EQ(subsectorIndex(at(0, 0, 1, 51)), 20);
    // Numbers below 1 count as the first subsector, and the smallest value must get there without
    // an overflowing subtraction.
    EXPECT_EQ(subsectorIndex(at(0, 0, small, small)), 0);
}

TEST(NameOrders, NamedFirstThenCollatedIgnoringCaseThenByCoordinates)
{
    const std::vector<HexData> hexes{
        listHex(at(0, 0, 1, 1), ""),       listHex(at(0, 0, 2, 1), "beta"),  listHex(at(0, 0, 3, 1), "Alpha"),
        listHex(at(0, 0, 4, 1), "Zeta"),   listHex(at(0, 0, 1, 2), "alpha"), listHex(at(-1, 0, 5, 5), ""),
        listHex(at(0, 0, 5, 1), "Ábaco"),
    };
    const QCollator collator = nameCollator();
    std::vector<HexData> sorted = hexes;
    // A stable sort keeps tied input in place. Alpha stands before alpha in the input, so the
    // opposite result comes from the comparison's own tie-break by coordinates.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&](const HexData& a, const HexData& b) { return systemNameOrder(a, b, collator); });
    // The collator puts "Ábaco" among the a's, where code points would put it after "Zeta"; "alpha"
    // and "Alpha" are the same name, so the hex at column 1 comes first.
    EXPECT_EQ(systemNames(sorted), (QStringList{"Ábaco", "alpha", "Alpha", "beta", "Zeta", "", ""}));
    EXPECT_EQ(sorted[5].coordinates, at(-1, 0, 5, 5));
    EXPECT_EQ(inIndexOrder(hexes, SystemSort::name), sorted);
}

TEST(NameOrders, MainWorldOrderCountsAMissingMainWorldAsUnnamed)
{
    const std::vector<HexData> hexes{
        listHex(at(0, 0, 3, 3), "no main world", {listWorld("Moon")}),
        listHex(at(0, 0, 1, 1), "unnamed main world", {listWorld("", true)}),
        listHex(at(0, 0, 2, 2), "Mora system", {listWorld("Mora", true)}),
        listHex(at(0, 0, 4, 4), "acre system", {listWorld("Other"), listWorld("acre", true)}),
    };
    const QCollator collator = nameCollator();
    std::vector<HexData> sorted = hexes;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&](const HexData& a, const HexData& b) { return mainWorldNameOrder(a, b, collator); });
    // Neither of the last two has a main world name, so coordinates decide: column 1 before column
    // 3, against the input order.
    EXPECT_EQ(systemNames(sorted),
              (QStringList{"acre system", "Mora system", "unnamed main world", "no main world"}));
    EXPECT_EQ(inIndexOrder(hexes, SystemSort::mainWorld), sorted);
}

TEST(SubsectorKeys, IdentityTextsLabelsAndOrder)
{
    EXPECT_EQ((SubsectorKey{0, -1, "C"}.id()), "0,-1,C");
    struct Case {
        SubsectorKey key;
        const char* label;
    };
    // Each sector number is written on its own: -1 is A, -2 is B and -3 is C, so sector 2, -3
    // reads 2C.
    const Case cases[] = {
        {{0, 0, "C"}, "00 · C"},
        {{-1, 0, "B"}, "A0 · B"},
        {{2, -3, "?"}, "2C · ?"},
        {{-2, -1, "P"}, "BA · P"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.key.label(), QString::fromUtf8(c.label));
    EXPECT_NE((SubsectorKey{0, 0, "A"}), (SubsectorKey{0, 0, "B"}));
    EXPECT_EQ(qHash(SubsectorKey{0, 0, "A"}), qHash(SubsectorKey{0, 0, "A"}));

    const std::vector<HexData> hexes{
        listHex(at(0, 0, 20, 3), "C one"), listHex(at(0, 0, 1, 1), "A"),     listHex(at(-1, 0, 9, 5), "B"),
        listHex(at(0, 0, 17, 10), "C two"), listHex(at(0, 0, 1, 45), "below"),
    };
    // Columns 17 and 20 are in the same subsector C, which is listed once. Row 45 is past the
    // sector's 40 rows, so that hex gets the question mark, which sorts before A as a character.
    const std::vector<SubsectorKey> expected{{-1, 0, "B"}, {0, 0, "?"}, {0, 0, "A"}, {0, 0, "C"}};
    EXPECT_EQ(subsectorKeys(hexes), expected);
    EXPECT_EQ(SystemListIndex(hexes).subsectorKeys(), expected);
    // The hex below the sector's last row is its own choice, listed first, yet sorts last.
    EXPECT_EQ(systemNames(inIndexOrder(hexes, SystemSort::coordinates)),
              (QStringList{"B", "A", "C two", "C one", "below"}));
}
