/*
 * Checks the texts a world shows to a reader, from single names and time lengths up to the full
 * Markdown summary. The early tests cover the small pieces: type and display names, lengths, the
 * compact day and year text and the profile line. The summary tests then expect these pieces
 * joined in a fixed order of lines, so a change to one piece can fail several tests. Length and
 * density texts follow the default QLocale, which is shared by the whole process, so a test that
 * changes it must put it back.
 */
#include "model/hex_data.h"

#include <gtest/gtest.h>

#include <QLocale>

using namespace kelvara;

namespace {

WorldData typed(WorldType type, qint64 size, const char* name = "")
{
    WorldData w;
    w.type = type;
    w.uwp.size = size;
    w.name = QString::fromUtf8(name);
    return w;
}

// Fixes the size at 5 and leaves the name empty, so the cases differ only in type, lengths and
// lock flag.
WorldData withDays(WorldType type, qint64 day, qint64 year, bool tideLocked)
{
    WorldData w = typed(type, 5);
    w.dayLength = day;
    w.yearLength = year;
    w.tideLocked = tideLocked;
    return w;
}

} // namespace

TEST(WorldTexts, TypeAndDisplayNames)
{
    struct Case { WorldType type; qint64 size; const char* typeName; };
    // Size 0 gives "Asteroid Belt" even for a gas giant, so size is decided before type. Elsewhere
    // the words are in title case with the remaining letters lowered, which is why GG reads "Gg".
    // The additions in brackets depend on size: a large gas giant has one at 27 but none at 22.
    const Case cases[] = {
        {WorldType::planet, 8, "Planet"},
        {WorldType::planet, 0, "Asteroid Belt"},
        {WorldType::largeGasGiant, 0, "Asteroid Belt"},
        {WorldType::radWorld, 4, "Radworld"},
        {WorldType::iceworld, 4, "Iceworld"},
        {WorldType::closeSatelliteGG, 2, "Close Satellite Orbiting A Gg"},
        {WorldType::planetoidBelt, 1, "Planetoid Belt"},
        {WorldType::largeGasGiant, 27, "Large Gas Giant (Jupiter)"},
        {WorldType::largeGasGiant, 22, "Large Gas Giant"},
        {WorldType::smallGasGiant, 21, "Small Gas Giant (Neptune)"},
        {WorldType::iceGiant, 40, "Ice Giant (>10 Mj)"},
        {WorldType::iceGiant, 5, "Ice Giant"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(typed(c.type, c.size).typeDisplayName(), c.typeName) << c.typeName;
        // An empty name falls back to the type name, and a name of its own, such as "Mora",
        // replaces it.
        EXPECT_EQ(typed(c.type, c.size).displayName(), c.typeName) << c.typeName;
        EXPECT_EQ(typed(c.type, c.size, c.typeName).displayName(), c.typeName) << c.typeName;
        EXPECT_EQ(typed(c.type, c.size, "Mora").displayName(), "Mora") << c.typeName;
    }
    // Only the exact type name gives way to it.
    EXPECT_EQ(typed(WorldType::planet, 8, "planet").displayName(), "planet");
}

TEST(WorldTexts, LengthTextsAcrossTheirThresholds)
{
    struct Case { qint64 hours; const char* longText; const char* shortText; };
    // The rows sit on both sides of each change of unit: hours up to 47, days from 48, years from
    // 8760, and whole years from 100. Years start at 365 days of 24 hours but are divided by 8766,
    // so 8760 hours is 0.9993 and still reads 1.0. The choice between one decimal and none is made
    // before rounding, so 876599 hours reads 100.0 and 876600 reads 100.
    const Case cases[] = {
        {std::numeric_limits<qint64>::min(), "—", "—"},
        {-5, "—", "—"},
        {0, "—", "—"},
        {1, "1 Std. hr", "1h"},
        {47, "47 Std. hr", "47h"},
        {48, "2 Std. days", "2d"},
        {60, "3 Std. days", "3d"},       // 2.5 days round away from zero
        {8759, "365 Std. days", "365d"}, // 364.96 days
        {8760, "1.0 Std. years", "1.0y"},
        {8766, "1.0 Std. years", "1.0y"},
        {13149, "1.5 Std. years", "1.5y"},
        {876599, "100.0 Std. years", "100.0y"}, // 99.99989 years, below 100
        {876600, "100 Std. years", "100y"},
        {8766000000, "1,000,000 Std. years", "1000000y"},
        {std::numeric_limits<qint64>::max(), "1,052,175,682,963,128 Std. years",
         "1052175682963128y"},
    };
    for (const Case& c : cases) {
        // The long text expects a default locale with a decimal point and comma groups. The short
        // text has no groups, even for a million years.
        EXPECT_EQ(WorldData::lengthText(c.hours), QString::fromUtf8(c.longText)) << c.hours;
        EXPECT_EQ(WorldData::shortLengthText(c.hours), QString::fromUtf8(c.shortText)) << c.hours;
    }

    // A default-constructed QLocale copies the current default, so it must be taken before
    // setDefault. The checks up to the restore use EXPECT, because a failing ASSERT would return
    // early and leave the German locale set for later tests.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(WorldData::lengthText(13149), "1,5 Std. years");
    EXPECT_EQ(WorldData::lengthText(8766000000), "1.000.000 Std. years");
    EXPECT_EQ(WorldData::shortLengthText(8766000000), "1000000y");
    QLocale::setDefault(previous);
}

TEST(WorldTexts, CompactDayYearText)
{
    struct Case { WorldData world; const char* text; };
    // A locked world reads "Tz" when day and year are equal, 8766 with 8766 or 0 with 0; otherwise
    // it keeps its day length and gains "(L)". Both belt types drop the day part altogether. A
    // year of 100 hours is 4.17 days and reads 4d.
    const Case cases[] = {
        {withDays(WorldType::planet, 24, 8760, false), "D:24h\\Y:1.0y"},
        {withDays(WorldType::planet, 8766, 8766, true), "D:Tz\\Y:1.0y"},
        {withDays(WorldType::planet, 48, 8766, true), "D:2d(L)\\Y:1.0y"},
        {withDays(WorldType::planet, 0, 0, true), "D:Tz\\Y:—"},
        {withDays(WorldType::innerWorld, 0, 100, false), "D:—\\Y:4d"},
        {withDays(WorldType::planetoidBelt, 24, 8766, false), "Y:1.0y"},
        {withDays(WorldType::asteroidBelt, 24, 8766, true), "Y:1.0y"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.world.compactDayYearText(), QString::fromUtf8(c.text)) << c.text;
}

TEST(WorldTexts, TradeClassCodesAndProfileLine)
{
    WorldData w = withDays(WorldType::planet, 24, 8766, false);
    EXPECT_EQ(w.tradeClassCodes(), "");
    w.uwp.starport = Starport::typeA;
    w.uwp.size = 8;
    w.uwp.atmosphere = 6;
    w.uwp.hydrographics = 7;
    w.uwp.population = 10;
    w.uwp.government = 6;
    w.uwp.lawLevel = 9;
    w.uwp.techLevel = TechnologyLevel::ttl15;
    w.uwp.populationMultiplier = 3;

    StarSystem system;
    system.planetoidBelts = 1;
    system.gasGiant = 2;
    // After the dash marking no bases, 312 is population multiplier 3, one belt and two gas
    // giants. The last two come from the system, the first from the world. The brackets stay even
    // without trade classes.
    EXPECT_EQ(system.profileLine(w), "A867A69-F — 312 D:24h\\Y:1.0y []");

    w.tradeClasses = {TradeClass::highPopulation, TradeClass::industrial, TradeClass::garden};
    EXPECT_EQ(w.tradeClassCodes(), "Hi In Ga");
    // Ten gas giants must still fit one character, so the group becomes 30A, just as population 10
    // is written A.
    system.gasGiant = 10;
    system.planetoidBelts = 0;
    EXPECT_EQ(system.profileLine(w), "A867A69-F — 30A D:24h\\Y:1.0y [Hi In Ga]");
}

namespace {

HexData summaryHex()
{
    HexData hex;
    hex.coordinates = {-1, 2, 5, 17};
    return hex;
}

WorldData mainWorld()
{
    WorldData w;
    w.name = QStringLiteral("Regina");
    w.mainWorld = true;
    w.type = WorldType::planet;
    w.uwp.starport = Starport::typeA;
    w.uwp.size = 8;
    w.uwp.density = 1.05;
    w.uwp.atmosphere = 6;
    w.uwp.hydrographics = 7;
    w.uwp.population = 9;
    w.uwp.government = 6;
    w.uwp.lawLevel = 9;
    w.uwp.techLevel = TechnologyLevel::ttl12;
    // Listed scout first on purpose for the checks: the summary shows the naval base first, as
    // "KS" and "K: ..., S: ...", so its order does not follow this list.
    w.uwp.bases = {Base::scoutBase, Base::navalBase};
    w.uwp.populationMultiplier = 7;
    w.dayLength = 48;
    w.yearLength = 8766;
    w.tideLocked = true;
    w.prevalentRace = Race::vargr;
    w.worldTags = {WorldTag::abandonedColony, WorldTag::area51, WorldTag::gov0};
    w.tradeClasses = {TradeClass::highPopulation, TradeClass::rich};
    w.notes = QStringLiteral("First line\nSecond line");
    return w;
}

Faction faction(const char* name, const char* shortName)
{
    Faction f;
    // A new random identifier per call, which is harmless here because the summary prints only the
    // name and the short name.
    f.id = QUuid::createUuid();
    f.name = QString::fromUtf8(name);
    f.shortName = QString::fromUtf8(shortName);
    return f;
}

} // namespace

TEST(WorldTexts, MarkdownSummaryOfAMainWorldWithTagsAndFactions)
{
    const WorldData w = mainWorld();
    // The first two arguments are the belts and the gas giants: with multiplier 7 they give "71B",
    // where B stands for 11.
    const QString summary = w.markdownSummary(
        1, 11, {faction("Imperium", "Im"), faction("Free Traders", "FT")}, summaryHex());
    const QStringList lines = summary.split(QLatin1Char('\n'));
    const QStringList expected{
        "### `REGINA`",
        "**HEX**:\t`A2-0517 Subsector E`",
        "**UWP**:\t`A867969-C KS 71B D:2d(L)\\Y:1.0y [Hi Ri]`",
        "**Prevalent Race**: " + description(Race::vargr),
        "**Starport**: " + w.uwp.starportQuality(),
        "**Bases**: K: " + name(Base::navalBase) + ", S: " + name(Base::scoutBase),
        "**Size**: " + UWP::sizeDescription(8),
        QString::fromUtf8("**Density**: 1.05 ρ⊕"),
        "**Gravity**: 1.05 G",
        "**Day length**: 2 Std. days (tide-locked)",
        "**Year length**: 1.0 Std. years",
        "**Atmosphere**: " + UWP::atmosphereDescription(6),
        "**Pressure**: " + w.uwp.atmospherePressureText(),
        "**Gear Required**: " + w.uwp.atmosphereGearText(),
        "**Hydrographics**: " + UWP::hydrographicsDescription(7),
        "**Population**: " + w.uwp.populationText(),
        "**Government**: " + w.uwp.governmentDescription(),
        "**Law Level**: " + UWP::lawLevelDescription(9),
        "**Tech Level**: " + eraName(TechnologyLevel::ttl12),
        "**Trade Classes**: " + name(TradeClass::highPopulation) + ", " + name(TradeClass::rich),
        "**World Tags**: Abandoned Colony, Area 51, No Government",
        "**Factions**: Imperium (Im), Free Traders (FT)",
        "**Notes**:",
        "First line",
        "Second line",
        "",
        "---",
        "",
    };
    EXPECT_EQ(lines, expected);
    EXPECT_TRUE(summary.endsWith("\n\n---\n"));
    // The texts taken from the profile are the ones their own tables give, never empty.
    for (const QString& line : lines.mid(3, 17))
        EXPECT_FALSE(line.endsWith(": ")) << line.toStdString();
}

TEST(WorldTexts, MarkdownSummaryWithoutOptionalLines)
{
    WorldData w = mainWorld();
    w.name.clear();
    w.uwp.population = 8;
    w.uwp.bases.clear();
    w.worldTags.clear();
    w.tradeClasses.clear();
    w.notes.clear();
    w.tideLocked = false;
    w.uwp.density = 1.0;
    const QStringList lines =
        w.markdownSummary(0, 0, {}, summaryHex()).split(QLatin1Char('\n'));
    // Five fewer lines than the full summary: tags, factions and the three lines of notes are
    // gone. ASSERT stops the test here, before the indexes below could run past a shorter list.
    ASSERT_EQ(lines.size(), 23);
    // The type name is used as it is, while a world's own name is put in capitals, as in "REGINA".
    EXPECT_EQ(lines[0], "### `Planet`");
    EXPECT_EQ(lines[2], "**UWP**:\t`A867869-C — 700 D:2d\\Y:1.0y []`");
    EXPECT_EQ(lines[5], "**Bases**: None");
    EXPECT_EQ(lines[7], QString::fromUtf8("**Density**: 1 ρ⊕"));
    // A drawn density carries the binary noise of its sum; the text shows the number a reader
    // expects, grouped like any other number of the locale.
    const struct {
        double density;
        const char* text;
    } densities[] = {
        {0.95 + 0.1 * -3 / 5.0, "**Density**: 0.89 ρ⊕"},
        {0.2 + 0.05 * -5 / 5.0, "**Density**: 0.15 ρ⊕"},
        {1.0 / 3.0, "**Density**: 0.333333 ρ⊕"},
        {1234.5, "**Density**: 1,234.5 ρ⊕"},
    };
    // The first value is 0.95 - 0.06, the second 0.2 - 0.05, and a third is cut to six decimals.
    for (const auto& c : densities) {
        w.uwp.density = c.density;
        EXPECT_EQ(w.markdownSummary(0, 0, {}, summaryHex()).split(QLatin1Char('\n'))[7],
                  QString::fromUtf8(c.text));
    }
    w.uwp.density = 1.0;
    // The list was built before the loop above, so it still describes the world with density 1.0.
    EXPECT_EQ(lines[9], "**Day length**: 2 Std. days");
    // Unlike tags, factions and notes, the trade class line stays when it has nothing to show.
    EXPECT_EQ(lines[19], "**Trade Classes**: ");
    EXPECT_EQ(lines.mid(20), (QStringList{"", "---", ""}));

    w.tideLocked = true;
    // With day and year both 8766 the text names no length at all; the 48 hour day in the full
    // summary kept its length and only gained "(tide-locked)".
    w.dayLength = w.yearLength;
    EXPECT_EQ(w.markdownSummary(0, 0, {}, summaryHex()).split(QLatin1Char('\n'))[9],
              "**Day length**: Tide-locked (no day/night)");
}
