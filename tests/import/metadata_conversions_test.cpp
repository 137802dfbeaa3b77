// Routes, map labels, subsector names and the sector name from the sector metadata.
#include "import/metadata_conversions.h"

#include <gtest/gtest.h>

using namespace kelvara;
using namespace kelvara::travellermap;

namespace {

// Converts hand-built metadata records, with no JSON involved, and compares the results with
// coordinates, sizes and colours written out in tables. The conversions receive the same sector
// position X, Y, so an expected coordinate leaves that sector only where an offset or a
// rolled-over hex moves it. A record that cannot be placed is dropped without an error, which is
// why the tests assert the number of results before they index into them.
constexpr qint64 X = -4;
// X and Y differ in size and sign, so swapping them or losing a sign would give a wrong
// coordinate.
constexpr qint64 Y = 1;

// Offsets left out mean that both ends lie in the sector itself. Allegiance and width start empty,
// and the tests that need them set them afterwards.
MetaRoute route(const char* start, const char* end, qint64 sox = 0, qint64 soy = 0, qint64 eox = 0, qint64 eoy = 0)
{
    return MetaRoute{QString::fromUtf8(start), QString::fromUtf8(end), sox, soy, eox, eoy, QString(), std::nullopt};
}

TEST(Routes, EndsWithOffsetsAndRollOver)
{
    // Empty ends mean the route is dropped. Metadata counts Y offsets downwards while the universe
    // counts them upwards, so offset +1 from Y = 1 leads to Y = 0. Rolling over comes on top of an
    // offset: "0000" with X offset -1 starts in sector -5, and column 0 then becomes column 32 of
    // sector -6, while row 0 becomes row 40 of Y = 2.
    const struct {
        const char* what;
        MetaRoute route;
        std::optional<std::pair<GalacticCoordinates, GalacticCoordinates>> ends;
    } cases[] = {
        {"inside the sector", route("1910", "2010"), std::pair{GalacticCoordinates{X, Y, 19, 10}, GalacticCoordinates{X, Y, 20, 10}}},
        {"X offset +1", route("1910", "0140", 0, 0, 1, 0),
         std::pair{GalacticCoordinates{X, Y, 19, 10}, GalacticCoordinates{X + 1, Y, 1, 40}}},
        {"Y offset +1 is the sector below", route("1910", "0501", 0, 0, 0, 1),
         std::pair{GalacticCoordinates{X, Y, 19, 10}, GalacticCoordinates{X, Y - 1, 5, 1}}},
        {"Y offset -1 is the sector above", route("0501", "1910", 0, -1),
         std::pair{GalacticCoordinates{X, Y + 1, 5, 1}, GalacticCoordinates{X, Y, 19, 10}}},
        {"column 33 rolls over", route("3301", "0101"),
         std::pair{GalacticCoordinates{X + 1, Y, 1, 1}, GalacticCoordinates{X, Y, 1, 1}}},
        {"row 0 rolls over", route("0100", "0101"),
         std::pair{GalacticCoordinates{X, Y + 1, 1, 40}, GalacticCoordinates{X, Y, 1, 1}}},
        {"column 0 with X offset -1", route("0000", "0101", -1, 0),
         std::pair{GalacticCoordinates{X - 2, Y + 1, 32, 40}, GalacticCoordinates{X, Y, 1, 1}}},
        {"three-character start", route("191", "2010"), std::nullopt},
        {"letters", route("19AA", "2010"), std::nullopt},
        {"end beyond a million sectors", route("0101", "0101", 0, 0, 1'000'005, 0), std::nullopt},
        {"offset held at 2^53", route("0101", "0101", 0, qint64(1) << 53), std::nullopt},
        {"the largest offsets", route("0101", "0101", std::numeric_limits<qint64>::min(), 0,
                                      std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min()),
         std::nullopt},
    };
    for (const auto& c : cases) {
        // Each route is converted alone, so a dropped one cannot be hidden by a neighbour.
        const auto converted = routes({c.route}, X, Y);
        ASSERT_EQ(converted.size(), c.ends ? 1u : 0u) << c.what;
        if (c.ends) {
            EXPECT_EQ(converted[0].start, c.ends->first) << c.what;
            EXPECT_EQ(converted[0].end, c.ends->second) << c.what;
        }
    }
}

TEST(Routes, PlaceholderAllegiancesAreNoAllegiance)
{
    const struct {
        const char* given;
        const char* kept;
    } cases[] = {{"--", ""}, {"??", ""}, {"", ""}, {"ZhCo", "ZhCo"}, {" --", " --"}, {"-", "-"}};
    for (const auto& c : cases) {
        MetaRoute input = route("0101", "0102");
        input.allegiance = QString::fromUtf8(c.given);
        const auto converted = routes({input}, X, Y);
        // The route itself survives; only its allegiance is emptied.
        ASSERT_EQ(converted.size(), 1u) << c.given;
        EXPECT_EQ(converted[0].allegiance, QString::fromUtf8(c.kept)) << c.given;
    }
}

TEST(Routes, WidthAboveOneIsAMainTradeRoute)
{
    // Five equal routes, of which the fourth gets a three-character start and is dropped, so
    // input[4] comes out as converted[3].
    std::vector<MetaRoute> input(5, route("0101", "0102"));
    input[0].width = 2.0;
    input[1].width = 1.0;
    input[2].width = std::nullopt;
    input[3].start = QStringLiteral("010");
    // The limit is strict: 1.01 makes a main route, while 1.0 and an absent width do not.
    input[4].width = 1.01;
    input[4].allegiance = QStringLiteral("ImDd");
    const auto converted = routes(input, X, Y);
    ASSERT_EQ(converted.size(), 4u);
    EXPECT_TRUE(converted[0].mainTradeRoute);
    EXPECT_FALSE(converted[1].mainTradeRoute);
    EXPECT_FALSE(converted[2].mainTradeRoute);
    EXPECT_TRUE(converted[3].mainTradeRoute);
    EXPECT_EQ(converted[3].allegiance, QStringLiteral("ImDd"));
}

TEST(Labels, SizesColoursAndPositions)
{
    // Seven labels go in and five come out: the one without text and the one with the
    // three-character hex are dropped.
    const std::vector<MetaLabel> input{
        {QStringLiteral("Outrim Void"), QStringLiteral("1512"), QStringLiteral("#FFCC00"), QStringLiteral("Small")},
        {QStringLiteral("B"), QStringLiteral("0000"), QStringLiteral("red"), QStringLiteral("SMALL")},
        {QStringLiteral("C"), QStringLiteral("0101"), QString(), QStringLiteral("large")},
        {QStringLiteral("D"), QStringLiteral("0101"), QString(), QStringLiteral("medium")},
        {QStringLiteral(" E "), QStringLiteral("0101"), QString(), QString()},
        {QString(), QStringLiteral("0101"), QString(), QString()},
        {QStringLiteral("F"), QStringLiteral("101"), QString(), QString()},
    };
    const auto made = labels(input, X, Y);
    ASSERT_EQ(made.size(), 5u);
    // Small gives 14 and large 28 whatever the case of the letters; medium and an empty size both
    // give 18.
    const std::vector<double> sizes{14, 14, 28, 18, 18};
    for (size_t i = 0; i < made.size(); ++i) {
        EXPECT_EQ(made[i].size, sizes[i]) << i;
        EXPECT_EQ(made[i].angle, 0.0);
        EXPECT_TRUE(made[i].category.isEmpty());
        EXPECT_FALSE(made[i].id.isNull());
    }
    EXPECT_EQ(made[0].text, QStringLiteral("Outrim Void"));
    EXPECT_EQ(made[0].position, (GalacticCoordinates{X, Y, 15, 12}));
    EXPECT_EQ(made[0].color, nearestFactionColor(QStringLiteral("#FFCC00")));
    // A label at "0000" stays at column 0, row 0 of its own sector, unlike a route end, which
    // rolls over.
    EXPECT_EQ(made[1].position, (GalacticCoordinates{X, Y, 0, 0}));
    EXPECT_EQ(made[1].color, FactionColor::red);
    EXPECT_EQ(made[2].color, FactionColor::white);
    // Label text keeps its outer spaces, whereas subsector names lose theirs.
    EXPECT_EQ(made[4].text, QStringLiteral(" E "));
    EXPECT_NE(made[0].id, made[1].id);
}

TEST(SubsectorLabels, NearTheMiddleOfEachLetter)
{
    // The letters A to P fill a grid of four by four, each cell 8 columns by 10 rows, and the
    // label sits 4 columns and 5 rows into its cell. P is the sixteenth, so 3 * 8 + 4 = 28 and 3 *
    // 10 + 5 = 35. Only the first letter of the index counts, in either case. Spaces and tabs are
    // trimmed from the name, line breaks are not.
    const struct {
        const char* name;
        const char* index;
        std::optional<std::pair<qint64, qint64>> place;
        const char* text;
    } cases[] = {
        {"Cronor", "A", std::pair{4, 5}, "Cronor"},
        {"Regina", "c", std::pair{20, 5}, "Regina"},
        {"Five Sisters", "P", std::pair{28, 35}, "Five Sisters"},
        {" \tJewell\t ", "Bx", std::pair{12, 5}, "Jewell"},
        {"Q", "Q", std::nullopt, ""},
        {"Empty index", "", std::nullopt, ""},
        {"   ", "A", std::nullopt, ""},
        {"\nLine\n", "A", std::pair{4, 5}, "\nLine\n"},
    };
    for (const auto& c : cases) {
        const auto made = subsectorLabels({{QString::fromUtf8(c.name), QString::fromUtf8(c.index)}}, X, Y);
        ASSERT_EQ(made.size(), c.place ? 1u : 0u) << c.name;
        if (!c.place)
            continue;
        EXPECT_EQ(made[0].text, QString::fromUtf8(c.text));
        EXPECT_EQ(made[0].position, (GalacticCoordinates{X, Y, c.place->first, c.place->second})) << c.name;
        EXPECT_EQ(made[0].size, 20);
        EXPECT_EQ(made[0].color, FactionColor::grey);
        EXPECT_EQ(made[0].angle, 0.0);
        EXPECT_EQ(made[0].category, QStringLiteral("Subsector Name"));
    }
}

TEST(SectorName, FirstNonEmptyName)
{
    // An empty name is passed over, and the chosen one is returned with its spaces.
    EXPECT_EQ(sectorName({{QString()}, {QStringLiteral(" Deneb ")}, {QStringLiteral("Other")}}), QStringLiteral(" Deneb "));
    EXPECT_EQ(sectorName({}), QString());
    EXPECT_EQ(sectorName({{QString()}}), QString());
}

} // namespace
