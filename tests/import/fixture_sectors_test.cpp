// The three recorded sectors, parsed and converted: worlds, routes across sector edges, borders.
#include "import/import_merge.h"

#include "applied_steps.h"

#include "model/zozuvuzez_universe.h"

#include "import_fixture.h"
#include "support/seeded_random_source.h"
#include "support/temp_home.h"

#include <gtest/gtest.h>

using namespace kelvara;
using namespace kelvara::travellermap;
using namespace kelvara::test;

namespace {

TEST(FixtureSectors, EveryRowGivesAWorld)
{
    SystemRandomSource random = seededRandomSource(1);
    const AllegianceNames allegiances = fixtureAllegiances();
    // The counts are unsigned to match the size_t counter in the comparison below.
    for (const auto& [sector, count] : {std::pair{spinwardMarches, 439u}, std::pair{deneb, 386u},
                                        std::pair{trojanReach, 327u}}) {
        size_t worlds = 0;
        for (const SectorRow& row : fixtureRows(sector)) {
            const auto world = importedWorld(row, sector.sectorX, sector.sectorY, allegiances, random);
            // A row that gives no world stops the test and names its sector and hex, since the
            // total alone would not tell which row was lost.
            ASSERT_TRUE(world.has_value()) << sector.slug << ' ' << row.value(QStringLiteral("Hex")).toStdString();
            // The sector part of the coordinates comes from the arguments, not from the row, whose
            // Hex gives only the place within the sector.
            EXPECT_EQ(world->coordinates.sectorX, sector.sectorX);
            EXPECT_EQ(world->coordinates.sectorY, sector.sectorY);
            ++worlds;
        }
        EXPECT_EQ(worlds, count) << sector.slug;
    }
}

TEST(FixtureSectors, NamedWorlds)
{
    using TC = TradeClass;
    const struct {
        FixtureSector sector;
        const char* hex;
        const char* name;
        // The text after the profile lists the bases: NS for Mora's naval and scout bases, N for a
        // naval base alone, and a dash for none.
        const char* profile;
        std::set<Base> bases;
        // The travel zone shows up twice: as a tag here and as a trade class below. Andor's red
        // zone brings forbidden, and the amber zones of Reno and Deneb bring puzzle.
        std::vector<WorldTag> zone;
        // This is a vector, so the order of the classes is compared too, unlike the bases, which
        // are a set.
        std::vector<TradeClass> classes;
        Race race;
        // Null leaves the notes unchecked, as for Aftye.
        const char* notes;
    } cases[] = {
        {spinwardMarches, "3124", "Mora", "AA99AC7-F NS", {Base::imperialNavalBase, Base::scoutBase}, {},
         {TC::highPopulation, TC::industrial, TC::sectorCapital, TC::highTechnology}, Race::human,
         "Allegiance: Third Imperium, Domain of Deneb (ImDd)"},
        {spinwardMarches, "0215", "Rushu", "E766674-4 \u2014", {}, {},
         {TC::agricultural, TC::nonIndustrial, TC::garden, TC::rich, TC::lowTechnology}, Race::vargr,
         "Allegiance: Client state, Zhodani Consulate (CsZh)"},
        {spinwardMarches, "0236", "Andor", "C695735-9 \u2014", {}, {WorldTag::redZone},
         {TC::agricultural, TC::ancientSite, TC::preIndustrial, TC::forbidden}, Race::droyne,
         "Allegiance: Third Imperium, Domain of Deneb (ImDd)"},
        {spinwardMarches, "0102", "Reno", "C4207B9-A \u2014", {}, {WorldTag::amberZone},
         {TC::desert, TC::hellworld, TC::nonAgricultural, TC::poor, TC::preIndustrial, TC::puzzle}, Race::zhodani,
         "Allegiance: Zhodani Consulate, Iadr Nsobl Province (ZhIN)"},
        {deneb, "1925", "Deneb", "B537ADD-C N", {Base::imperialNavalBase}, {WorldTag::amberZone},
         {TC::highPopulation, TC::ancientSite, TC::sectorCapital, TC::puzzle, TC::highTechnology}, Race::human,
         "Allegiance: Third Imperium, Domain of Deneb (ImDd)"},
        {trojanReach, "3215", "Tobia", "A544A55-F N", {Base::imperialNavalBase}, {},
         {TC::highPopulation, TC::industrial, TC::sectorCapital, TC::highTechnology}, Race::human,
         "Allegiance: Third Imperium, Domain of Deneb (ImDd)"},
        {trojanReach, "0122", "Aftye", "A560343-D \u2014", {}, {}, {TC::desert, TC::lowPopulation, TC::highTechnology},
         Race::aslan, nullptr},
    };
    SystemRandomSource random = seededRandomSource(2);
    const AllegianceNames allegiances = fixtureAllegiances();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<ImportedWorld> found;
        // Only the row with the wanted hex is converted, so the other rows draw nothing from the
        // random source.
        for (const SectorRow& row : fixtureRows(c.sector))
            if (row.value(QStringLiteral("Hex")) == QString::fromUtf8(c.hex))
                found = importedWorld(row, c.sector.sectorX, c.sector.sectorY, allegiances, random);
        ASSERT_TRUE(found.has_value());
        // An imported hex keeps its world as the first one of its first star.
        const WorldData& world = found->hexData.starSystem.stars.front().worlds.front();
        EXPECT_EQ(world.name, QString::fromUtf8(c.name));
        EXPECT_EQ(world.uwp.code(), QString::fromUtf8(c.profile));
        EXPECT_EQ(world.uwp.bases, c.bases);
        EXPECT_EQ(world.worldTags, c.zone);
        EXPECT_EQ(world.tradeClasses, c.classes);
        EXPECT_EQ(world.prevalentRace, c.race);
        if (c.notes) {
            EXPECT_EQ(found->hexData.notes, QString::fromUtf8(c.notes));
        }
    }
}

TEST(FixtureSectors, RoutesAcrossSectorEdgesAndDoubledRoutes)
{
    test::TempHome home;
    // All three sectors merge into this one universe, because a route counts as known only if an
    // earlier merge has added it. Spinward Marches brings 127 routes to an empty universe, as the
    // last test shows, but 124 here: the three that cross into Deneb are already present.
    ZozuvuzezUniverse universe(home.folder());
    SystemRandomSource random = seededRandomSource(3);
    const AllegianceNames allegiances = fixtureAllegiances();
    ImportFactionResolver resolver(universe, allegiances);

    // Deneb lists 2520–2521 twice; Trojan Reach has two doubled routes.
    EXPECT_EQ(mergeRoutes(universe, fixturePlan(deneb, allegiances, random).routes, resolver), QStringLiteral("65 routes"));
    // Spinward Marches' 3209 → Deneb 0208 is Deneb's 0208 → Spinward 3209 reversed; two more
    // routes cross that edge.
    EXPECT_EQ(mergeRoutes(universe, fixturePlan(spinwardMarches, allegiances, random).routes, resolver),
              QStringLiteral("124 routes"));
    EXPECT_EQ(mergeRoutes(universe, fixturePlan(trojanReach, allegiances, random).routes, resolver),
              QStringLiteral("92 routes"));

    // Counts the rutters between two places in either direction, so a reversed copy that slipped
    // through would give 2 instead of 1.
    const auto joining = [&](const GalacticCoordinates& a, const GalacticCoordinates& b) {
        return std::count_if(universe.rutters().begin(), universe.rutters().end(), [&](const Rutter& rutter) {
            return (rutter.start == a && rutter.end == b) || (rutter.start == b && rutter.end == a);
        });
    };
    // These pairs cover a route listed by both neighbouring sectors, one that crosses from row 40
    // into row 2 of the sector below, and one that a single sector lists twice.
    EXPECT_EQ(joining({-4, 1, 32, 9}, {-3, 1, 2, 8}), 1);
    EXPECT_EQ(joining({-4, 1, 21, 40}, {-4, 0, 21, 2}), 1);
    EXPECT_EQ(joining({-3, 1, 25, 20}, {-3, 1, 25, 21}), 1);
    // The service sends no widths, and most routes no allegiance.
    for (const Rutter& rutter : universe.rutters()) {
        EXPECT_FALSE(rutter.mainTradeRoute);
        EXPECT_EQ(rutter.age, RutterAge::lessThanOne);
    }
}

TEST(FixtureSectors, Borders)
{
    SystemRandomSource random = seededRandomSource(4);
    const AllegianceNames allegiances = fixtureAllegiances();

    // The one-hex border 0930 encloses nothing.
    const auto spinward = fixturePlan(spinwardMarches, allegiances, random).regions;
    EXPECT_EQ(spinward.size(), 6u);
    for (const ImportedRegion& region : spinward)
        EXPECT_NE(region.labelCoordinates, (GalacticCoordinates{-4, 1, 9, 30}));

    // Deneb's VDzF border stands on the corner of four sectors, most of it outside Deneb.
    const auto denebRegions = fixturePlan(deneb, allegiances, random).regions;
    // The next line indexes the second region, so a wrong count must stop the test here.
    ASSERT_EQ(denebRegions.size(), 3u);
    const ImportedRegion& corner = denebRegions[1];
    EXPECT_EQ(corner.allegiance, QStringLiteral("VDzF"));
    EXPECT_EQ(corner.colorHint, QStringLiteral("OliveDrab"));
    EXPECT_EQ(corner.cells.size(), 4);
    qsizetype outside = 0;
    for (const HexCube& cell : corner.cells) {
        // Turns the cube cell back into a global column and row. Subtracting x & 1 makes the
        // column even, so the halving is exact for negative columns too: x = 5, z = 2 gives row 2
        // + 4 / 2 = 4, and x = -3, z = 2 gives row 2 - 4 / 2 = 0.
        const auto hex = GalacticCoordinates::fromGlobal(cell.x, cell.z + (cell.x - (cell.x & 1)) / 2);
        // A cell is outside as soon as either sector coordinate differs, so the diagonal neighbour
        // counts as well.
        if (hex.sectorX != deneb.sectorX || hex.sectorY != deneb.sectorY)
            ++outside;
    }
    // With four cells the half is 2, so at least three must lie outside. Clipping the region to
    // its own sector would fail this.
    EXPECT_GT(outside, corner.cells.size() / 2);
}

TEST(FixtureSectors, ImportingASectorTwiceAddsNothing)
{
    test::TempHome home;
    ZozuvuzezUniverse universe(home.folder());
    SystemRandomSource random = seededRandomSource(5);
    const AllegianceNames allegiances = fixtureAllegiances();
    const ImportOptions options;

    FixtureImport plan = fixturePlan(spinwardMarches, allegiances, random);
    const QString first = applyImport(universe, options, plan.worlds, plan.routes, plan.regions, plan.labels,
                                      allegiances, random);
    // Eight codes of worlds, one more of routes, and the trade-routes faction.
    EXPECT_EQ(first, QStringLiteral("439 worlds, 127 routes, 6 regions, 16 labels; created 10 factions."));
    // This is a copy, so the second import cannot change what it is compared with.
    const auto regionsAfterFirst = universe.regions();
    const size_t factions = universe.factions().size();

    // The plan is built anew with the same random source carrying on, not started again from its
    // seed. Existing content must therefore be recognised by what it is, not by equal random
    // draws.
    plan = fixturePlan(spinwardMarches, allegiances, random);
    // Only worlds report how many were skipped. The message also has no part about created
    // factions, since the resolver finds those of the first import.
    EXPECT_EQ(applyImport(universe, options, plan.worlds, plan.routes, plan.regions, plan.labels, allegiances, random),
              QStringLiteral("0 worlds (439 existing skipped), 0 routes, 0 regions, 0 labels."));
    EXPECT_EQ(universe.factions().size(), factions);
    EXPECT_EQ(universe.regions().size(), regionsAfterFirst.size());
    EXPECT_EQ(universe.data().size(), 439u);
}

} // namespace
