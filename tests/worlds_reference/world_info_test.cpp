/*
 * Checks how a world becomes the titled lines of an information sheet, and how the world to show
 * is picked from a universe. The sheet tests start from one fully filled world, change a few
 * fields and compare the resulting texts. The row order is part of what is checked, since several
 * tests reach rows by index. The last test builds hexes with two stars and looks worlds up by
 * coordinates, where an empty optional means there is nothing to show.
 */
#include "worlds/world_info.h"
#include "worlds/world_info_row.h"

#include "model/zozuvuzez_universe.h"

#include <gtest/gtest.h>

using namespace kelvara;

namespace {

const UniverseFolder kNowhere(QStringLiteral("/nonexistent-documents"));

// Each call creates a new id, so two worlds from here differ even before a test changes them. A
// test that later compares worlds has to keep the one it put in.
WorldData mainWorld()
{
    WorldData world;
    world.id = QUuid::createUuid();
    world.name = QStringLiteral("Regina");
    world.mainWorld = true;
    world.type = WorldType::planet;
    world.prevalentRace = Race::vargr;
    UWP& uwp = world.uwp;
    uwp.starport = Starport::typeA;
    // Appears on the sheet as 12,800 km, which is 8 times 1,600.
    uwp.size = 8;
    uwp.density = 1.05;
    uwp.atmosphere = 6;
    uwp.hydrographics = 7;
    // Together with the multiplier below this gives the population line: 7 times 10 to the 9th is
    // shown as 7B.
    uwp.population = 9;
    uwp.populationMultiplier = 7;
    uwp.government = 2;
    uwp.lawLevel = 4;
    uwp.techLevel = TechnologyLevel::ttl12;
    // Added out of order: the sheet lists them in case order.
    uwp.bases = {Base::scoutBase, Base::navalBase};
    // Both lengths are in standard hours. 30 is shown as hours, while 9000 is 375 days of 24 hours
    // and comes out as 1.0 standard years.
    world.dayLength = 30;
    world.yearLength = 9000;
    world.tradeClasses = {TradeClass::highPopulation, TradeClass::rich, TradeClass::garden};
    return world;
}

// Flattens each row to one string so that a whole sheet can be compared at once. A row with two
// titles becomes two pairs joined by a bar. The titles set the number of pairs, and value(i)
// yields an empty string where a title has no value, so a row that is short of values still gives
// a text.
QStringList rowTexts(const WorldData& world)
{
    QStringList texts;
    for (const WorldInfoRow& row : worldInfoRows(world)) {
        QStringList pairs;
        for (qsizetype i = 0; i < row.titles.size(); ++i)
            pairs << row.titles.at(i) + QStringLiteral(": ") + row.values.value(i);
        texts << pairs.join(QStringLiteral(" | "));
    }
    return texts;
}

} // namespace

TEST(WorldInfoRows, SheetOfAMainWorld)
{
    const WorldData world = mainWorld();
    // The list fixes the order as well as the wording, and the row numbers 1, 3, 5 and 14 used
    // elsewhere rest on it.
    EXPECT_EQ(rowTexts(world), (QStringList{
                                   "Starport: Excellent",
                                   "Bases: K: Naval Base, S: Scout Base",
                                   "Size: 12,800 km (Earth)",
                                   "Density: 1.05",
                                   "Gravity: 1.05 G",
                                   "Day: 30 Std. hr | Year: 1.0 Std. years",
                                   "Atmosphere: Standard",
                                   "Pressure: 0.71-1.49",
                                   "Gear Required: –",
                                   "Hydrographics: Earth-like world (66%-75%)",
                                   "Population: 7B",
                                   "Government: Participating Democracy. Rule by popular vote.",
                                   "Law Level: Moderate Law. Prohibition of Laser, Beam.",
                                   "Tech Level: " + eraName(TechnologyLevel::ttl12),
                                   "Trade Classes: High Population, Rich, Garden World",
                               }));
    EXPECT_EQ(worldInfoRaceText(world), "PR: Vargr");

    const std::vector<WorldInfoRow> rows = worldInfoRows(world);
    // Must hold before the loop, because the index also decides which kind is expected.
    ASSERT_EQ(rows.size(), 15u);
    for (size_t i = 0; i < rows.size(); ++i) {
        // Row 3 is the density and row 5 holds day and year together, so it has the plural kind.
        // The other rows carry a single parameter.
        const auto kind = i == 3 ? WorldInfoRow::Kind::density
            : i == 5             ? WorldInfoRow::Kind::parameters
                                 : WorldInfoRow::Kind::parameter;
        EXPECT_EQ(rows[i].kind, kind) << i;
    }
}

// Empty lists do not remove their rows, so the indexes of the others stay the same. Bases gets the
// word None, while the trade classes line ends after its title.
TEST(WorldInfoRows, WorldWithoutBasesOrTradeClasses)
{
    WorldData world = mainWorld();
    world.uwp.bases.clear();
    world.tradeClasses.clear();
    const QStringList texts = rowTexts(world);
    EXPECT_EQ(texts[1], "Bases: None");
    EXPECT_EQ(texts[14], "Trade Classes: ");
}

TEST(WorldInfoRows, DayLineOfTideLockedWorlds)
{
    struct Case {
        bool tideLocked;
        qint64 day;
        qint64 year;
        QString dayText;
    };
    // A locked world whose day equals its year has no day or night. With another day length the
    // lock is added in brackets: 72 hours are 3 days. A length of 0 gives a dash. The fourth case
    // has equal lengths but no lock, so the length itself is shown: 4000 / 24 is 166.7, rounded to
    // 167.
    const Case cases[] = {
        {true, 4000, 4000, "Tide-locked (no day/night)"},
        {true, 72, 4000, "3 Std. days (tide-locked)"},
        {true, 0, 4000, "— (tide-locked)"},
        {false, 4000, 4000, "167 Std. days"},
        {false, 0, 0, "—"},
    };
    for (const Case& c : cases) {
        WorldData world = mainWorld();
        world.tideLocked = c.tideLocked;
        world.dayLength = c.day;
        world.yearLength = c.year;
        EXPECT_EQ(worldInfoDayText(world), c.dayText) << c.day << " " << c.year;
        // The sheet must carry the same day text as the function called alone, with the year
        // beside it in the same row.
        EXPECT_EQ(worldInfoRows(world)[5].values,
                  (QStringList{c.dayText, WorldData::lengthText(c.year)}));
    }
}

TEST(WorldInfoRows, BasesInCaseOrderWhateverTheirOrderOfAddition)
{
    UWP uwp;
    // Added as W, D, C and expected as C, D, W.
    uwp.bases = {Base::wayStation, Base::navalDepot, Base::corsairBase};
    EXPECT_EQ(worldInfoBasesText(uwp), "C: Corsair Base, D: Naval Depot, W: Way Station");
}

TEST(WorldInfoRows, DensityAsTheLocaleWritesANumber)
{
    struct Case {
        double density;
        QString text;
    };
    // Trailing zeros are dropped, so 1.0 gives 1, and the binary residue in 0.8899999999999999 is
    // rounded away to 0.89. The last case expects a comma between thousands and a point before the
    // decimals, so these texts hold for a locale that writes numbers that way.
    const Case cases[] = {
        {1.0, "1"}, {0.8899999999999999, "0.89"}, {1.15, "1.15"}, {0.2, "0.2"}, {0.0, "0"}, {1234.5, "1,234.5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(worldInfoDensityText(c.density), c.text) << c.density;
}

namespace {

// Builds a system with two stars, the primary first. Without the last argument the companion is
// still there but has no worlds, so a search has to cope with a star that has none.
HexData hexWith(const GalacticCoordinates& at, const QString& name, std::vector<WorldData> primaryWorlds,
                std::vector<WorldData> companionWorlds = {})
{
    HexData hex;
    hex.id = QUuid::createUuid();
    hex.coordinates = at;
    hex.starSystem.id = QUuid::createUuid();
    hex.starSystem.name = name;
    Star primary;
    primary.worlds = std::move(primaryWorlds);
    Star companion;
    companion.worlds = std::move(companionWorlds);
    hex.starSystem.stars = {primary, companion};
    // The two counts differ, so a mix-up between belts and gas giants would show in the test
    // below.
    hex.starSystem.planetoidBelts = 2;
    hex.starSystem.gasGiant = 11;
    return hex;
}

} // namespace

TEST(WorldInfo, FindsTheMainWorldOfTheHex)
{
    WorldData other = mainWorld();
    other.mainWorld = false;
    other.name = QStringLiteral("Outer");
    WorldData home = mainWorld();
    WorldData later = mainWorld();
    later.name = QStringLiteral("Second flagged");

    const GalacticCoordinates at{0, -1, 12, 34};
    const GalacticCoordinates unnamed{0, 0, 1, 1};
    const GalacticCoordinates noMainWorld{0, 0, 2, 2};
    ZozuvuzezUniverse universe(kNowhere);
    // The search has to pass the unflagged world of the primary star, go on to the companion and
    // stop at home, before the second flagged world. The second hex has the same coordinates and
    // must not be reached.
    universe.setData({
        hexWith(at, QStringLiteral("Regina"), {other}, {home, later}),
        hexWith(at, QStringLiteral("Shadowed duplicate"), {home}),
        hexWith(unnamed, QString(), {home}),
        hexWith(noMainWorld, QStringLiteral("Empty"), {other}),
    });

    const std::optional<WorldInfo> info = WorldInfo::find(universe, at);
    // The optional is dereferenced below, so the test ends here if nothing was found.
    ASSERT_TRUE(info.has_value());
    // The first flagged world in star order, of the first hex at the coordinates.
    EXPECT_EQ(info->world, home);
    EXPECT_EQ(info->belts, 2);
    EXPECT_EQ(info->gasGiants, 11);
    EXPECT_EQ(info->windowTitle(), "Regina");

    ASSERT_TRUE(WorldInfo::find(universe, unnamed).has_value());
    // A system without a name still has a world to show, and the title falls back to a general
    // one.
    EXPECT_EQ(WorldInfo::find(universe, unnamed)->windowTitle(), "World Info");

    // Four ways to find nothing: a hex without a flagged world, coordinates one step off with no
    // hex, no coordinates, and a universe without data.
    EXPECT_FALSE(WorldInfo::find(universe, noMainWorld).has_value());
    EXPECT_FALSE(WorldInfo::find(universe, GalacticCoordinates{0, -1, 12, 35}).has_value());
    EXPECT_FALSE(WorldInfo::find(universe, std::nullopt).has_value());
    EXPECT_FALSE(WorldInfo::find(ZozuvuzezUniverse(kNowhere), at).has_value());
}
