/*
 * Compares two ways of searching systems: matchesSystemSearch, which looks at one hex at a time,
 * and SystemListIndex, which is built once from a list and also filters by subsector and sorts.
 * The index returns positions in the list it was made from, so the tests turn them back into hexes
 * with that same unchanged vector. Search text goes through trimmedSearchText before either is
 * asked in the table test.
 */
#include "systems/system_list_index.h"
#include "systems/system_search.h"

#include "system_list_fixtures.h"

#include <gtest/gtest.h>

using namespace kelvara;
using kelvara::test::at;
using kelvara::test::listHex;
using kelvara::test::listWorld;
using kelvara::test::systemNames;

TEST(SystemSearch, AddressWithLetterSystemNameAndWorldNamesButNoSatellites)
{
    WorldData host = listWorld("Capital", true);
    // Gives the search something it must not find: the "hidden" case below expects no hit although
    // the host world itself is searchable.
    host.satellites = {listWorld("Hidden Moon")};
    std::vector<HexData> hexes{
        listHex(at(0, 0, 1, 2), "Regina", {host, listWorld("Outpost")}),
        listHex(at(1, 0, 1, 2), "Other"),
        listHex(at(0, 0, 9, 15), "Éclair"),
        listHex(at(-1, 2, 32, 40), "Far"),
    };
    EXPECT_EQ(searchAddressText(hexes[0].coordinates), "00-0102 A");
    // The letters fit blocks of eight columns by ten rows, lettered row by row: column 9, row 15
    // lies in the second block across and the second down, so it has index 1 * 4 + 1 = 5, which is
    // F.
    EXPECT_EQ(searchAddressText(hexes[2].coordinates), "00-0915 F");
    EXPECT_EQ(searchAddressText(hexes[3].coordinates), "A2-3240 P");

    struct Case {
        const char* text;
        QStringList found;
    };
    const QStringList everything{"Regina", "Other", "Éclair", "Far"};
    const Case cases[] = {
        {"", everything},
        {"  \n\t ", everything},
        {"0102 a", {"Regina", "Other"}},
        {"00-0102 A", {"Regina"}},
        {"-0102", {"Regina", "Other"}},
        {"  regina \n", {"Regina"}},
        {"REGINA", {"Regina"}},
        {"capital", {"Regina"}},
        {"post", {"Regina"}},
        {"hidden", {}},
        {"ÉCLAIR", {"Éclair"}},
        {"a2-", {"Far"}},
        {"3240 p", {"Far"}},
        {"zzz", {}},
        // A text that holds the separator of the joined search texts still looks at each text alone.
        {"Regina\x1f" "Capital", {}},
        {"\x1f", {}},
        // Nor does a text that runs from one searched text into the next.
        {"ginacap", {}},
        {"0102 a regina", {}},
        {"capital outpost", {}},
    };
    SystemListIndex index(hexes);
    for (const Case& c : cases) {
        const QString text = trimmedSearchText(QString::fromUtf8(c.text));
        std::vector<HexData> bySearch;
        for (const HexData& hex : hexes)
            if (matchesSystemSearch(hex, text))
                bySearch.push_back(hex);
        EXPECT_EQ(systemNames(bySearch), c.found) << c.text;
        std::vector<HexData> byIndex;
        for (int position : index.filter(SystemSort::coordinates, std::nullopt, text))
            byIndex.push_back(hexes[size_t(position)]);
        // The plain search keeps the input order while the index sorts by coordinates, so the
        // expectation is sorted too. Comparing sectorX is enough for these hexes: "Far" at -1
        // comes first, "Other" at 1 last, and the stable sort leaves "Regina" before "Éclair" in
        // sector 0.
        std::vector<HexData> expected = bySearch;
        std::stable_sort(expected.begin(), expected.end(), [](const HexData& a, const HexData& b) {
            return a.coordinates.sectorX < b.coordinates.sectorX;
        });
        EXPECT_EQ(systemNames(byIndex), systemNames(expected)) << c.text;
    }
}

TEST(SystemSearch, SubsectorFilterAndSearchTogether)
{
    std::vector<HexData> hexes{
        listHex(at(0, 0, 1, 1), "Alpha"),
        listHex(at(0, 0, 9, 1), "Beta"),
        listHex(at(0, 0, 2, 2), "Alpine"),
        listHex(at(1, 0, 1, 1), "Alps"),
    };
    SystemListIndex index(hexes);
    auto names = [&](const std::optional<SubsectorKey>& key, const QString& text) {
        std::vector<HexData> kept;
        for (int position : index.filter(SystemSort::name, key, text))
            kept.push_back(hexes[size_t(position)]);
        return systemNames(kept);
    };
    // "Alps" has the same hex numbers as "Alpha" but lies in sector 1, so the key has to compare
    // the sector as well as the letter.
    EXPECT_EQ(names(SubsectorKey{0, 0, "A"}, QString()), (QStringList{"Alpha", "Alpine"}));
    EXPECT_EQ(names(SubsectorKey{0, 0, "A"}, "alps"), QStringList());
    EXPECT_EQ(names(std::nullopt, "alp"), (QStringList{"Alpha", "Alpine", "Alps"}));
    EXPECT_EQ(names(SubsectorKey{0, 0, "B"}, "e"), (QStringList{"Beta"}));
    // A subsector that holds no hex keeps nothing.
    EXPECT_EQ(names(SubsectorKey{0, 0, "P"}, QString()), QStringList());
}
