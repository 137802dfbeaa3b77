/*
 * Covers the list of worlds in a system: their order, the population totals, the section titles,
 * the height of the list and the texts of its rows. Helpers build stars and worlds by hand, and
 * SystemWorlds::of turns a system into one section per star with its rows, in a full or a compact
 * form chosen by its second argument. Order matters for the later tests, which pick rows by
 * position after sorting, not by their place in the input.
 */
#include "systems/system_worlds.h"

#include <gtest/gtest.h>

using namespace kelvara;

namespace {

WorldData world(const QString& name, Orbits orbit, PlanetOrbits satelliteOrbit = PlanetOrbits::planetOrbit0)
{
    WorldData w;
    w.id = QUuid::createUuid();
    w.name = name;
    w.sunOrbit = orbit;
    w.satelliteOrbit = satelliteOrbit;
    return w;
}

// Takes the world by value and returns the changed copy, so calls can be nested around world()
// inside the lists.
WorldData peopled(WorldData w, qint64 population, qint64 multiplier)
{
    w.uwp.population = population;
    w.uwp.populationMultiplier = multiplier;
    return w;
}

// The temperature is fixed at 2, which is where the 2 in the codes "G2-V" and "M2-V.o17" comes
// from.
Star star(SpectralType type, LuminosityClass luminosity, Orbits orbit, std::vector<WorldData> worlds)
{
    Star s;
    s.id = QUuid::createUuid();
    s.spectralType = type;
    s.temperature = 2;
    s.luminosity = luminosity;
    s.orbit = orbit;
    s.worlds = std::move(worlds);
    return s;
}

QStringList names(const std::vector<WorldData>& worlds)
{
    QStringList result;
    for (const WorldData& w : worlds)
        result << w.name;
    return result;
}

} // namespace

TEST(SystemWorlds, SatelliteOrderSortsByOrbitThenSatelliteOrbitStably)
{
    const Star s = star(SpectralType::G, LuminosityClass::V, Orbits::starOrbitP,
                        {world("4", Orbits::starOrbit4), world("3B", Orbits::starOrbit3, PlanetOrbits::planetOrbitB),
                         world("3A", Orbits::starOrbit3, PlanetOrbits::planetOrbitA), world("3", Orbits::starOrbit3),
                         world("P", Orbits::starOrbitP), world("3A'", Orbits::starOrbit3, PlanetOrbits::planetOrbitA),
                         world("0", Orbits::starOrbit0), world("3Z", Orbits::starOrbit3, PlanetOrbits::planetOrbitZ)});
    // Orbit P comes before orbit 0. Within orbit 3 the body without a satellite letter leads, then
    // A, B and Z, and the two worlds at 3A keep the order in which they were given.
    EXPECT_EQ(names(worldsInSatelliteOrder(s)), (QStringList{"P", "0", "3", "3A", "3A'", "3B", "3Z", "4"}));
}

TEST(SystemWorlds, PopulationSummaryCountsInhabitedWorldsOfTheStarsOnly)
{
    WorldData withMoon = peopled(world("Host", Orbits::starOrbit2), 6, 3);
    // Nine billion people on a moon would swamp the total if satellites were counted, and would
    // add a fifth inhabited world.
    withMoon.satellites = {peopled(world("Hidden moon", Orbits::starOrbit2, PlanetOrbits::planetOrbitA), 9, 9)};
    StarSystem system;
    system.stars = {star(SpectralType::G, LuminosityClass::V, Orbits::starOrbitP,
                         {withMoon, peopled(world("One", Orbits::starOrbit3), 6, 0),
                          peopled(world("Also one", Orbits::starOrbit4), 6, 1),
                          peopled(world("Empty", Orbits::starOrbit5), 0, 7)}),
                    star(SpectralType::M, LuminosityClass::V, Orbits::starOrbit15,
                         {peopled(world("Far", Orbits::starOrbit1), 3, 2)})};
    // Host, One, Also one and Far count. "Empty" has a multiplier of 7 but a population of 0, so
    // it is uninhabited, though it is still one of the five bodies counted below.
    EXPECT_EQ(inhabitedWorldCount(system), 4);
    // Each world adds its multiplier times ten to the power of its population digit, so 3 and 6
    // give 3,000,000. A multiplier of 0 counts as 1, which is why "One" adds a full million. The
    // sum of 5,002,000 is then shown as "5M".
    EXPECT_EQ(totalPopulation(system), 3'000'000 + 1'000'000 + 1'000'000 + 2'000);
    EXPECT_EQ(populationSummaryText(system, false), "4 inhabited, total population: 5M");
    EXPECT_EQ(populationSummaryText(system, true), "4 w/pop, T: 5M");
    EXPECT_EQ(SystemWorlds::of(system, false).bodiesText, "5 bodies:");

    // Totals past 64 bits stay at the largest value instead of wrapping.
    StarSystem huge;
    // Each world has 9 * 10^18 people, which just fits into a signed 64-bit number; it is adding
    // the two that goes past the limit.
    huge.stars = {star(SpectralType::G, LuminosityClass::V, Orbits::starOrbitP,
                       {peopled(world("a", Orbits::starOrbit1), 18, 9), peopled(world("b", Orbits::starOrbit2), 18, 9)})};
    EXPECT_EQ(totalPopulation(huge), std::numeric_limits<qint64>::max());

    const StarSystem empty;
    EXPECT_EQ(SystemWorlds::of(empty, false).bodiesText, "0 bodies:");
    EXPECT_EQ(populationSummaryText(empty, false), "0 inhabited, total population: 0");
    EXPECT_EQ(worldListHeight(empty, 900), 2);
}

TEST(SystemWorlds, SectionsAreTitledOnlyWithCompanionsAndTheListHeightCountsThem)
{
    StarSystem system;
    system.stars = {star(SpectralType::G, LuminosityClass::V, Orbits::starOrbitP,
                         {world("a", Orbits::starOrbit1), world("b", Orbits::starOrbit2)})};
    SystemWorlds single = SystemWorlds::of(system, false);
    ASSERT_EQ(single.sections.size(), 1u);
    EXPECT_EQ(single.sections[0].title, "");
    // Each line is 18 high and the list adds 2 in all, so two worlds give 38. An empty system is
    // left with the 2.
    EXPECT_EQ(worldListHeight(system, 900), 18 * 2 + 2);

    // A second star also changes the first section: the primary gets a title as well, where it had
    // an empty one on its own.
    system.stars.push_back(star(SpectralType::M, LuminosityClass::V, Orbits::starOrbit17, {world("c", Orbits::starOrbit0)}));
    SystemWorlds binary = SystemWorlds::of(system, false);
    ASSERT_EQ(binary.sections.size(), 2u);
    EXPECT_EQ(binary.sections[0].title, "Primary — G2-V");
    EXPECT_EQ(binary.sections[1].title, "Companion — M2-V.o17");
    EXPECT_EQ(binary.sections[1].rows.size(), 1u);
    // Two title lines and three worlds make five lines of 18, plus 2, which is 92.
    EXPECT_EQ(worldListHeight(system, 900), 18 * 2 + 18 * 3 + 2);

    std::vector<WorldData> many;
    for (int i = 0; i < 60; ++i)
        many.push_back(world("w", Orbits::starOrbit3));
    StarSystem crowded;
    crowded.stars = {star(SpectralType::G, LuminosityClass::V, Orbits::starOrbitP, many)};
    // Sixty worlds need 18 * 60 + 2 = 1082. The second argument is an upper limit, so 900 cuts the
    // height and 100000 leaves it alone.
    EXPECT_EQ(worldListHeight(crowded, 900), 900);
    EXPECT_EQ(worldListHeight(crowded, 100000), 18 * 60 + 2);
}

TEST(SystemWorlds, RowsShowOrbitNameAndPopulation)
{
    WorldData main = peopled(world("", Orbits::starOrbit3), 6, 3);
    main.mainWorld = true;
    WorldData named = peopled(world("Named", Orbits::starOrbit3), 0, 0);
    named.mainWorld = true;  // a second world flagged as main world is drawn as one as well
    WorldData satellite = world("", Orbits::starOrbit3, PlanetOrbits::planetOrbitB);
    satellite.uwp.size = 4;
    WorldData inner = world("Cinder", Orbits::starOrbitP);
    inner.uwp.size = 3;
    WorldData typeNamed = world("", Orbits::starOrbit5);
    typeNamed.uwp.size = 5;
    // Set after the size, so that the name equals the type text the row works out later. Such a
    // name counts as no name of its own and is not drawn bold.
    typeNamed.name = typeNamed.typeDisplayName();

    StarSystem system;
    // The input order differs from the expected one on purpose: "Cinder" is fourth here and first
    // in the rows. The two bodies at orbit 3 without a satellite letter tie, so the main world
    // stays ahead of "Named".
    system.stars = {star(SpectralType::G, LuminosityClass::V, Orbits::starOrbitP, {main, named, satellite, inner, typeNamed})};
    const std::vector<SystemWorldRow> rows = SystemWorlds::of(system, false).sections[0].rows;
    ASSERT_EQ(rows.size(), 5u);
    // Orbit P first, then orbit 3 with its satellite after the bodies of satellite orbit "0".
    EXPECT_EQ(rows[0].world.name, "Cinder");
    EXPECT_EQ(rows[0].orbitText, "-1");
    EXPECT_FALSE(rows[0].satellite);
    EXPECT_EQ(rows[0].nameText, "Cinder");
    EXPECT_TRUE(rows[0].nameBold);
    EXPECT_EQ(rows[0].populationText, "");

    EXPECT_EQ(rows[1].orbitText, "3");
    // A main world without a name is shown as "MW" and in bold, whereas the other nameless bodies
    // fall back to their type text in normal weight.
    EXPECT_EQ(rows[1].nameText, "MW");
    EXPECT_TRUE(rows[1].nameBold);
    EXPECT_EQ(rows[1].populationText, "3M");
    EXPECT_EQ(rows[2].nameText, "Named");

    EXPECT_TRUE(rows[3].satellite);
    // A satellite shows an arrow and its own letter in place of the orbit number, since it shares
    // orbit 3 with the rows above it.
    EXPECT_EQ(rows[3].orbitText, "↳B");
    EXPECT_EQ(rows[3].nameText, satellite.typeDisplayName());
    EXPECT_FALSE(rows[3].nameBold);

    EXPECT_EQ(rows[4].nameText, typeNamed.typeDisplayName());
    EXPECT_FALSE(rows[4].nameBold);
}

TEST(SystemWorlds, ProfileLinesArePaddedToTheLongestLineOrShortenedToTheCode)
{
    WorldData plain = world("a", Orbits::starOrbit1);
    WorldData traded = peopled(world("b", Orbits::starOrbit2), 9, 3);
    traded.uwp.size = 8;
    traded.uwp.atmosphere = 6;
    traded.uwp.hydrographics = 7;
    traded.uwp.techLevel = TechnologyLevel::ttl12;
    traded.tradeClasses = {TradeClass::highPopulation, TradeClass::industrial};
    traded.dayLength = 24;
    traded.yearLength = 8766;
    StarSystem system;
    system.planetoidBelts = 1;
    system.gasGiant = 2;
    system.stars = {star(SpectralType::G, LuminosityClass::V, Orbits::starOrbitP, {plain, traded})};

    // The arguments are the system's belts and gas giants, in that order. With the world's
    // multiplier of 3 in front they make the " 312 " looked for below.
    const QString longest = traded.profileLine(1, 2);
    EXPECT_TRUE(longest.startsWith(traded.uwp.code() + " 312 "));
    EXPECT_TRUE(longest.endsWith("[" + traded.tradeClassCodes() + "]"));
    // The width is the length of the longest full line in characters, and 0 when there are no
    // worlds to measure.
    EXPECT_EQ(profileWidth(system), longest.size());
    EXPECT_EQ(profileWidth(StarSystem{}), 0);

    const auto rows = SystemWorlds::of(system, false).sections[0].rows;
    EXPECT_EQ(rows[1].profileText, longest);
    EXPECT_EQ(rows[0].profileText.size(), longest.size());
    // Padding adds only blanks around the text, so trimming gives back the unpadded line. Equal
    // lengths keep the rows aligned.
    EXPECT_EQ(rows[0].profileText.trimmed(), plain.profileLine(1, 2));

    // The compact form holds the bare code: belts, giants, day, year and trade classes are gone,
    // and the lines are not padded to the full width.
    const auto compactRows = SystemWorlds::of(system, true).sections[0].rows;
    EXPECT_EQ(compactRows[0].profileText, plain.uwp.code());
    EXPECT_EQ(compactRows[1].profileText, traded.uwp.code());
}
