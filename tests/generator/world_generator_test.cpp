/*
 * Feeds fixed dice to the gas giant, satellite, period and whole-system generators and compares
 * the worlds that come back. A test queues its rolls in the order in which the generator draws
 * them, runs it, and then asks finished() whether the whole script was used, so a changed draw
 * order shows up even where the resulting world happens to match. The whole-system tests hand a
 * ready-made star and main world to generateWorlds and script just the bodies under test, with
 * seeded numbers taking over afterwards. The last two tests use seeds alone and check properties
 * that hold for whatever is rolled, such as the number of worlds per star.
 */
#include "generator/day_and_year.h"
#include "generator/gas_giant_world.h"
#include "generator/satellites.h"
#include "generator/world_generator.h"

#include "roll_script.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

using namespace kelvara;
using namespace kelvara::testing;

namespace {

// A yellow main-sequence star of one solar mass: habitable zone in orbit 3, year 8766 hours there.
Star sunLikeStar()
{
    // The orbit tests below count from this star's habitable orbit 3: a world's expected hzOffset
    // is its own orbit minus 3, for example 9 - 3 = 6.
    Star star;
    star.id = QUuid::createUuid();
    star.name = QStringLiteral("A");
    star.spectralType = SpectralType::G;
    star.temperature = 2;
    star.luminosity = LuminosityClass::V;
    star.mass = 1.0;
    star.orbit = Orbits::starOrbitP;
    return star;
}

// Builds the main world that generateWorlds receives instead of rolling one. With the defaults it
// circles the star itself. With a satellite type such as closeSatelliteGG or farSatelliteP plus a
// satellite orbit, the generator also has to create a parent in the same sun orbit and list it
// ahead of this world.
WorldData mainWorldAt(Orbits orbit, WorldType type = WorldType::planet,
                      PlanetOrbits satelliteOrbit = PlanetOrbits::planetOrbit0)
{
    WorldData world;
    world.id = QUuid::createUuid();
    world.name = QStringLiteral("Home");
    world.mainWorld = true;
    world.type = type;
    world.sunOrbit = orbit;
    world.satelliteOrbit = satelliteOrbit;
    world.uwp.size = 6;
    world.uwp.atmosphere = 6;
    world.uwp.hydrographics = 6;
    world.uwp.population = 1;
    // In the same notation as the tl4 that the tests pass as tech level option.
    world.uwp.techLevel = TechnologyLevel::tl4;
    return world;
}

// Two dice are drawn for density after the other digits of a profile. No test in this file expects
// a fixed density from this pair, so the faces are filler, but leaving them out would shift the
// rolls that follow.
void appendDensity(ScriptedRandomSource& random)
{
    random.appendDice({3, 3});
}

// Keeps the order of star.worlds, which is the order of placement and not of distance. A test that
// cares about the set of orbits has to sort the result first.
std::vector<int> orbitNumbers(const Star& star)
{
    std::vector<int> orbits;
    for (const WorldData& world : star.worlds)
        orbits.push_back(rawValue(world.sunOrbit));
    return orbits;
}

} // namespace

// Runs the same dice under two maxima. The tech level of a giant is zero either way, but it must
// be the zero of the notation in which the maximum is given: ttl9 leads to ttl0, tl2 to tl0.
TEST(GasGiantWorld, FixedProfileInTheNotationOfTheMaximum)
{
    for (auto [maximum, level] : {std::pair{TechnologyLevel::ttl9, TechnologyLevel::ttl0},
                                  std::pair{TechnologyLevel::tl2, TechnologyLevel::tl0}}) {
        ScriptedRandomSource random;
        random.appendDice({6, 1});  // density 0.2 + 0.05
        const WorldData giant = gasGiantWorld(random, 21, WorldType::smallGasGiant,
                                              Orbits::starOrbit6, 3, maximum);
        EXPECT_TRUE(random.finished());
        EXPECT_FALSE(giant.id.isNull());
        EXPECT_EQ(giant.type, WorldType::smallGasGiant);
        EXPECT_EQ(giant.sunOrbit, Orbits::starOrbit6);
        EXPECT_EQ(giant.satelliteOrbit, PlanetOrbits::planetOrbit0);
        EXPECT_EQ(giant.hzOffset, 3);
        EXPECT_EQ(giant.uwp.starport, Starport::typeX);
        EXPECT_EQ(giant.uwp.size, 21);
        EXPECT_DOUBLE_EQ(giant.uwp.density, 0.25);
        // One sum stands for six digits: it is 0 when they are all 0, given that none is negative.
        EXPECT_EQ(giant.uwp.atmosphere + giant.uwp.hydrographics + giant.uwp.population
                      + giant.uwp.government + giant.uwp.lawLevel + giant.uwp.populationMultiplier,
                  0);
        EXPECT_EQ(giant.uwp.techLevel, level);
        EXPECT_TRUE(giant.uwp.bases.empty());
        EXPECT_EQ(giant.notes, QStringLiteral("Small Gas Giant (Neptune), 30,000 mi diameter, 1.2 G."));
        EXPECT_EQ(giant.prevalentRace, Race::human);
        EXPECT_EQ(giant.dayLength, 0);
        EXPECT_FALSE(giant.mainWorld);
        // Trade classes are derived from the finished profile and climate, so the expectation is
        // computed from the same giant and needs no fixed list.
        EXPECT_EQ(giant.tradeClasses, classify(giant.uwp, giant.climateCode(), false));
    }
}

TEST(Satellites, SatelliteOfASizeOneParentIsABelt)
{
    // One satellite (outer zone, d6 4 - 3), close side (0 + 0), flux 0 takes orbit G, type roll
    // 1 is an iceworld, its size roll 7 is capped to 0; uninhabited with a population roll of 2.
    ScriptedRandomSource random;
    random.appendDice({4});
    // append takes a bound and a result counted from 0, unlike appendDice, which takes die faces
    // counted from 1. {6, 0} is therefore the lowest of six results, and {6, 1} further down the
    // second.
    random.append({6, 0});
    random.append({6, 0});
    appendFlux(random, 0);
    random.append({6, 1});
    // A satellite must stay smaller than its parent, so the cap here is 1 - 1 = 0. At size 0 no
    // flux is drawn for atmosphere or water, which is why the population roll follows directly.
    appendTwoD6(random, 7);
    appendTwoD6(random, 2);
    appendDensity(random);
    const auto satellites = generateSatellites(random, Orbits::starOrbit7, 4, OrbitZone::outer,
                                               false, 1, 5, TechLevelOptions::rolled(TechnologyLevel::tl4));
    EXPECT_TRUE(random.finished());
    ASSERT_EQ(satellites.size(), 1u);
    const WorldData& moon = satellites.front();
    EXPECT_EQ(moon.type, WorldType::planetoidBelt);
    EXPECT_EQ(moon.uwp.size, 0);
    EXPECT_EQ(moon.uwp.atmosphere, 0);
    EXPECT_EQ(moon.uwp.starport, Starport::typeY);
    EXPECT_EQ(moon.satelliteOrbit, PlanetOrbits::planetOrbitG);
    // The satellite takes over the sun orbit and the habitable zone offset passed in for its
    // parent, 7 and 4.
    EXPECT_EQ(moon.sunOrbit, Orbits::starOrbit7);
    EXPECT_EQ(moon.hzOffset, 4);
}

TEST(Satellites, OrbitsOnTheFarSideAndBigWorldsNamedBySize)
{
    // Two satellites of a gas giant (d6 3 - 1). The first prefers the far side (5 + 1) at index
    // 10, orbit Y; the second, far again at index 10, finds Y taken and takes O. Both are bigWorld
    // picks in the habitable zone; sizes 11 and 9 (capped from 2d6 + 7 at parent size 12 - 1).
    ScriptedRandomSource random;
    random.appendDice({3});
    // Queues what one uninhabited bigWorld moon draws after its orbit. Population 0 ends the
    // social digits, so density comes straight after it.
    auto appendBigWorldWithoutPeople = [&random](int twoDice) {
        random.append({6, 2});  // bigWorld
        appendTwoD6(random, twoDice);
        appendFlux(random, 0);  // atmosphere = size
        appendFlux(random, 0);
        appendTwoD6(random, 2); // population 0
        appendDensity(random);
    };
    // The side of the parent is decided by the sum of two draws: 5 + 1 = 6 here and 3 + 3 = 6 for
    // the second moon both mean far, while 0 + 0 in the previous test means close.
    random.append({6, 5});
    random.append({6, 1});
    appendFlux(random, 5);
    appendBigWorldWithoutPeople(12);
    random.append({6, 3});
    random.append({6, 3});
    // The same flux as for the first moon, to force the collision on orbit Y.
    appendFlux(random, 5);
    appendBigWorldWithoutPeople(2);
    const auto satellites = generateSatellites(random, Orbits::starOrbit4, 1, OrbitZone::habitable,
                                               true, 12, 0, TechLevelOptions::fixed(TechnologyLevel::tl4));
    EXPECT_TRUE(random.finished());
    ASSERT_EQ(satellites.size(), 2u);
    EXPECT_EQ(satellites[0].satelliteOrbit, PlanetOrbits::planetOrbitY);
    // 12 + 7 = 19 is cut to the cap of 11, whereas the second moon's 2 + 7 = 9 stays below it.
    EXPECT_EQ(satellites[0].uwp.size, 11);
    EXPECT_EQ(satellites[0].type, WorldType::bigWorld);
    EXPECT_EQ(satellites[1].satelliteOrbit, PlanetOrbits::planetOrbitO);
    EXPECT_EQ(satellites[1].uwp.size, 9);
    // Rolled as a bigWorld like the first moon, but the final type follows the size: 9 is a
    // planet, 11 remains a bigWorld.
    EXPECT_EQ(satellites[1].type, WorldType::planet);
}

TEST(DayAndYear, SatellitePeriodByTheParentsClass)
{
    WorldData giant;
    giant.type = WorldType::largeGasGiant;
    giant.uwp.size = 27;
    giant.uwp.density = 0.25;
    // 90,000 miles across and about 323 Earth masses.
    const double diameter = 90000 * 1.609344;
    // Compares the two overloads instead of fixed hours. This pins down which diameter the giant's
    // size code 27 is turned into, 90,000 miles or about 144,841 km, and that the mass is taken
    // from mass().
    EXPECT_EQ(satellitePeriodHours(giant, PlanetOrbits::planetOrbitB),
              satellitePeriodHours(diameter, giant.mass(), PlanetOrbits::planetOrbitB));
    WorldData rock;
    rock.type = WorldType::planet;
    rock.uwp.size = 8;
    rock.uwp.density = 1.0;
    EXPECT_EQ(satellitePeriodHours(rock, PlanetOrbits::planetOrbitA), 32);
    rock.uwp.size = 0;
    // Size 0 gives the period 0 instead of a real duration, so callers have to rule it out before
    // they calculate with the result.
    EXPECT_EQ(satellitePeriodHours(rock, PlanetOrbits::planetOrbitA), 0);
}

TEST(WorldGenerator, GasGiantsByCounterAndNearestFreeOrbit)
{
    // The main world takes orbit 3. The first giant (size 24, small) wants 3 + 0 and gets 2, the
    // inner side first; the second (size 30, large) wants 3 + 2; the third (size 22, the second
    // non-large) is an ice giant and wants 3 + 6.
    ScriptThenSeeded random(1);
    ScriptedRandomSource& script = random.script();
    script.appendDice({1});  // no satellites for the main world
    // Sizes of giants are 2d6 + 19, so the helper works backwards: 24 needs a 5, 30 an 11 and 22 a
    // 3. The orbit roll is read by the kind of giant: the same 7 means 2 orbits out for the large
    // giant and 6 for the ice giant.
    auto appendGiant = [&script](int size, int orbitRoll) {
        appendTwoD6(script, size - 19);
        appendTwoD6(script, orbitRoll);
        appendDensity(script);
        // A giant has d6 - 1 satellites, so a 1 gives none and the script can go on with the next
        // giant.
        script.appendDice({1});  // no satellites
    };
    appendGiant(24, 4);
    appendGiant(30, 7);
    appendGiant(22, 7);
    const auto stars = generateWorlds(random, {sunLikeStar()}, mainWorldAt(Orbits::starOrbit3), 3,
                                      0, 0, 0, TechLevelOptions::rolled(TechnologyLevel::tl4));
    // A fatal check, because with rolls left over the positions and types below would belong to
    // other dice.
    ASSERT_TRUE(script.finished());
    ASSERT_EQ(stars.size(), 1u);
    const auto& worlds = stars[0].worlds;
    ASSERT_EQ(worlds.size(), 4u);
    EXPECT_TRUE(worlds[0].mainWorld);
    // Orbits 2 and 4 are equally near to the occupied orbit 3, and the inner one wins. The others
    // find 3 + 2 = 5 and 3 + 6 = 9 free.
    EXPECT_EQ(orbitNumbers(stars[0]), (std::vector<int>{3, 2, 5, 9}));
    EXPECT_EQ(worlds[1].type, WorldType::smallGasGiant);
    EXPECT_EQ(worlds[2].type, WorldType::largeGasGiant);
    EXPECT_EQ(worlds[3].type, WorldType::iceGiant);
    EXPECT_EQ(worlds[1].hzOffset, -1);
    EXPECT_EQ(worlds[3].hzOffset, 6);
    EXPECT_TRUE(worlds[0].satellites.empty());
    // Every top-level world has its year from the star.
    for (const WorldData& world : worlds)
        EXPECT_EQ(world.yearLength, stars[0].orbitalPeriodHours(world.sunOrbit));
}

TEST(WorldGenerator, LastOtherWorldIsSentOutToOrbitTwelve)
{
    ScriptThenSeeded random(2);
    ScriptedRandomSource& script = random.script();
    script.appendDice({1});  // no satellites for the main world
    // 17 lies beyond orbit 12, the outermost one in which worlds are placed, so the search starts
    // at 12 and finds it free.
    appendTwoD6(script, 2);  // the last list: 17, searched from 12
    script.append({6, 0});   // outer zone: worldlet
    // A worldlet takes its size from a three-sided die, here showing 2.
    appendDie(script, 3, 2);
    appendFlux(script, 0);
    appendFlux(script, 0);
    // 2 - 2 = 0 people, so no government, law level, starport or tech level roll comes before
    // density, and the starport is Y.
    appendTwoD6(script, 2);  // no people
    appendDensity(script);
    script.appendDice({1});  // no satellites
    const auto stars = generateWorlds(random, {sunLikeStar()}, mainWorldAt(Orbits::starOrbit3), 0,
                                      0, 1, 0, TechLevelOptions::rolled(TechnologyLevel::tl4));
    ASSERT_TRUE(script.finished());
    ASSERT_EQ(stars[0].worlds.size(), 2u);
    const WorldData& world = stars[0].worlds[1];
    EXPECT_EQ(world.sunOrbit, Orbits::starOrbit12);
    EXPECT_EQ(world.type, WorldType::worldlet);
    EXPECT_EQ(world.uwp.size, 2);
    EXPECT_EQ(world.hzOffset, 9);
    EXPECT_EQ(world.uwp.starport, Starport::typeY);
}

TEST(WorldGenerator, SatelliteMainWorldOfAGasGiant)
{
    ScriptThenSeeded random(3);
    ScriptedRandomSource& script = random.script();
    // 2 + 19 = 21, the smallest giant that this roll can give.
    appendTwoD6(script, 2);  // parent of size 21
    appendDensity(script);
    const WorldData main = mainWorldAt(Orbits::starOrbit4, WorldType::closeSatelliteGG,
                                       PlanetOrbits::planetOrbitB);
    const auto stars = generateWorlds(random, {sunLikeStar()}, main, 0, 0, 0, 0,
                                      TechLevelOptions::rolled(TechnologyLevel::tl4));
    ASSERT_TRUE(script.finished());
    const auto& worlds = stars[0].worlds;
    ASSERT_EQ(worlds.size(), 2u);
    const WorldData& parent = worlds[0];
    EXPECT_EQ(parent.type, WorldType::smallGasGiant);
    EXPECT_EQ(parent.uwp.size, 21);
    EXPECT_EQ(parent.sunOrbit, Orbits::starOrbit4);
    EXPECT_EQ(parent.hzOffset, 1);
    EXPECT_TRUE(parent.satellites.empty());
    // The main world is not nested in its parent's satellites. It follows the parent as an entry
    // of its own and keeps the id it came with.
    EXPECT_EQ(worlds[1].id, main.id);
    EXPECT_TRUE(worlds[1].satellites.empty());
    // Orbit B is near: locked to the giant, with the synodic day of its orbit against the year.
    const qint64 year = stars[0].orbitalPeriodHours(Orbits::starOrbit4);
    // Worked out from the returned parent, since the period depends on its rolled density as well
    // as its size.
    const qint64 period = satellitePeriodHours(parent, PlanetOrbits::planetOrbitB);
    // The synodic period needs a real orbit, and 0 is the answer for a body without one.
    ASSERT_GT(period, 0);
    EXPECT_EQ(worlds[1].yearLength, year);
    EXPECT_TRUE(worlds[1].tideLocked);
    EXPECT_EQ(worlds[1].dayLength, synodicPeriod(period, year));
}

TEST(WorldGenerator, SatelliteMainWorldOfAPlanet)
{
    ScriptThenSeeded random(4);
    ScriptedRandomSource& script = random.script();
    // 3 + 7 = 10 is the largest size that still counts as a planet; at 11 the parent would be a
    // bigWorld.
    appendTwoD6(script, 3);  // bigWorld size 10: a planet
    appendFlux(script, 0);
    appendFlux(script, 0);
    appendTwoD6(script, 2);  // no people
    appendDensity(script);
    const WorldData main = mainWorldAt(Orbits::starOrbit2, WorldType::farSatelliteP,
                                       PlanetOrbits::planetOrbitT);
    const auto stars = generateWorlds(random, {sunLikeStar()}, main, 0, 0, 0, 0,
                                      TechLevelOptions::rolled(TechnologyLevel::tl4));
    ASSERT_TRUE(script.finished());
    const auto& worlds = stars[0].worlds;
    ASSERT_EQ(worlds.size(), 2u);
    EXPECT_EQ(worlds[0].type, WorldType::planet);
    EXPECT_EQ(worlds[0].uwp.size, 10);
    EXPECT_EQ(worlds[0].sunOrbit, Orbits::starOrbit2);
    // The parent circles the star itself. Orbit T belongs to the main world that was passed in.
    EXPECT_EQ(worlds[0].satelliteOrbit, PlanetOrbits::planetOrbit0);
    EXPECT_EQ(worlds[1].id, main.id);
}

TEST(WorldGenerator, BodiesTakeTurnsOverTheStars)
{
    // One gas giant and two belts over two stars: the giant goes to the first star, the belts to
    // the second and then the first; the other world continues with the second.
    for (quint64 seed = 0; seed < 20; ++seed) {
        auto random = seededRandomSource(seed);
        Star companion = sunLikeStar();
        // Outside orbits 0 to 12, the range in which worlds are placed.
        companion.orbit = Orbits::starOrbit16;
        const auto stars = generateWorlds(random, {sunLikeStar(), companion},
                                          mainWorldAt(Orbits::starOrbit3), 1, 2, 1, 0,
                                          TechLevelOptions::rolled(TechnologyLevel::tl4));
        // Main world, giant and one belt make 3; the other belt and the other world make 2.
        ASSERT_EQ(stars[0].worlds.size(), 3u);
        ASSERT_EQ(stars[1].worlds.size(), 2u);
        EXPECT_TRUE(stars[0].worlds[0].mainWorld);
        EXPECT_TRUE(isGasGiant(stars[0].worlds[1].type));
        EXPECT_EQ(stars[0].worlds[2].type, WorldType::planetoidBelt);
        EXPECT_EQ(stars[1].worlds[0].type, WorldType::planetoidBelt);
        // The type of the other world varies with the seed, so the test merely rules out a giant.
        EXPECT_FALSE(isGasGiant(stars[1].worlds[1].type));
    }
}

TEST(WorldGenerator, FullStarsStopThePlacementWhateverTheCount)
{
    // The loop value serves as number of stars and as seed.
    for (size_t starCount : {1u, 2u}) {
        auto random = seededRandomSource(starCount);
        std::vector<Star> stars(starCount, sunLikeStar());
        // With a million million bodies of three kinds requested, placement has to end when the
        // orbits run out. A loop over the full counts would not finish in any useful time.
        const auto result = generateWorlds(random, stars, mainWorldAt(Orbits::starOrbit3),
                                           1'000'000'000'000, 1'000'000'000'000,
                                           1'000'000'000'000, 0,
                                           TechLevelOptions::rolled(TechnologyLevel::tl4));
        for (const Star& star : result) {
            // Orbits 0 to 12, each once.
            std::vector<int> orbits = orbitNumbers(star);
            std::sort(orbits.begin(), orbits.end());
            // 13 orbits, 0 to 12. Comparing the sorted list with this one catches gaps, duplicates
            // and orbits out of range at once, and the main world's orbit 3 is among them.
            std::vector<int> all(13);
            std::iota(all.begin(), all.end(), 0);
            EXPECT_EQ(orbits, all) << starCount << " stars";
        }
    }
}
