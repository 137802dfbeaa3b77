/*
 * Checks the rolling of stars and whole systems, and the rebuilding of a system around a main
 * world it already has. Where exact results matter, a scripted source supplies the dice in the
 * order the generator draws them. Where only rules matter, a seeded source rolls freely and the
 * tests compare counts, caps and identities. Helpers build input stars, worlds and systems with
 * fixed, recognisable values, so that a test can tell what was kept from what was rolled. A script
 * is tied to the drawing order: a new or moved roll in the generator shifts every value after it.
 */
#include "generator/system_generator.h"

#include "generator/star_rules.h"
#include "model/star_system.h"

#include "roll_script.h"

#include <gtest/gtest.h>

#include <QJsonDocument>

#include <vector>

using namespace kelvara;
using namespace kelvara::testing;

namespace {

// Subclass 4 and mass 0.9 are the marks by which tests recognise the given star after a swap. The
// orbit defaults to the primary's, so companions must pass their own.
Star givenStar(SpectralType type, LuminosityClass luminosity, Orbits orbit = Orbits::starOrbitP)
{
    Star star;
    star.id = QUuid::createUuid();
    star.name = QStringLiteral("Given");
    star.spectralType = type;
    star.temperature = 4;
    star.luminosity = luminosity;
    star.mass = 0.9;
    star.orbit = orbit;
    return star;
}

// Builds a world with a full profile, a tag and a note, so that a loss of any of them during
// completion shows up. The year length is not set here, which lets a test see that completion
// fills it in.
WorldData world(const QString& name, Orbits orbit, bool main = false)
{
    WorldData w;
    w.id = QUuid::createUuid();
    w.name = name;
    w.mainWorld = main;
    w.sunOrbit = orbit;
    w.uwp.size = 7;
    w.uwp.atmosphere = 6;
    w.uwp.hydrographics = 5;
    w.uwp.population = 8;
    w.uwp.starport = Starport::typeB;
    w.uwp.techLevel = TechnologyLevel::ttl9;
    w.worldTags = {WorldTag::amberZone};
    w.notes = QStringLiteral("Kept");
    return w;
}

// The three counts are requests to the completion step and need not match the worlds the stars
// hold. Two flags are set so that a test can see them survive.
StarSystem systemWith(std::vector<Star> stars, qint64 gasGiants, qint64 belts, qint64 total)
{
    StarSystem system;
    system.id = QUuid::createUuid();
    system.name = QStringLiteral("Kelvar");
    system.stars = std::move(stars);
    system.gasGiant = gasGiants;
    system.planetoidBelts = belts;
    system.totalNumberOfWorlds = total;
    system.sathar = true;
    system.surveyed = true;
    return system;
}

// The result points into the given system, so it is valid only while that system lives and its
// star and world vectors stay unchanged. An unknown id gives null, which tests use to show that a
// world was dropped.
const WorldData* findWorld(const StarSystem& system, const QUuid& id)
{
    const auto indices = system.worldIndices(id);
    return indices ? &system.stars[indices->star].worlds[indices->world] : nullptr;
}

} // namespace

// The script fixes the drawing order: type, subclass, luminosity, mass. A star rolled alone gets
// an id and the orbit it was asked for, but no name and no worlds.
TEST(RandomStar, DrawsTypeSubclassLuminosityAndMass)
{
    ScriptedRandomSource random;
    appendFlux(random, -1);                 // G
    random.append({10, 7});                 // subclass 7
    appendFlux(random, 0);                  // V
    // With 2^53 + 1 possible values the highest is 2^53, which reaches the upper end of the range
    // itself. For a G star of class V that end is 1.04.
    random.append({(quint64(1) << 53) + 1, quint64(1) << 53});  // the top of the mass range
    const Star star = randomStar(random, Orbits::starOrbit17);
    EXPECT_TRUE(random.finished());
    EXPECT_FALSE(star.id.isNull());
    EXPECT_TRUE(star.name.isEmpty());
    EXPECT_EQ(star.spectralType, SpectralType::G);
    EXPECT_EQ(star.temperature, 7);
    EXPECT_EQ(star.luminosity, LuminosityClass::V);
    EXPECT_DOUBLE_EQ(star.mass, 1.04);
    EXPECT_EQ(star.orbit, Orbits::starOrbit17);
    EXPECT_TRUE(star.worlds.empty());
}

// Without a companion the given star keeps its id and even a companion's orbit. Only its name
// changes, from "Given" to "A".
TEST(RandomStarSystem, SingleGivenStarKeepsItsOrbitAndGetsNameA)
{
    auto random = seededRandomSource(7);
    const Star star = givenStar(SpectralType::K, LuminosityClass::V, Orbits::starOrbit5);
    const StarSystem system =
        randomStarSystem(random, star, false, TechLevelOptions::fixed(TechnologyLevel::tl4Plus));
    ASSERT_EQ(system.stars.size(), 1u);
    EXPECT_EQ(system.stars[0].id, star.id);
    EXPECT_EQ(system.stars[0].name, QStringLiteral("A"));
    EXPECT_EQ(system.stars[0].orbit, Orbits::starOrbit5);
    ASSERT_NE(system.mainWorld(), nullptr);
    // A roll never yields 4+, so finding it here shows that a fixed level reaches the main world
    // without passing through the roll.
    EXPECT_EQ(system.mainWorld()->uwp.techLevel, TechnologyLevel::tl4Plus);
    EXPECT_TRUE(system.name.isEmpty());
    EXPECT_TRUE(system.zozuvuzezs);
    EXPECT_FALSE(system.sathar || system.other || system.surveyed);
}

// A companion of an earlier spectral type than the given star takes first place. Here a K2 is
// rolled beside the given M4, so the K star becomes A in the primary's orbit and the M star
// becomes B in orbit 17, the orbit rolled for the companion.
TEST(RandomStarSystem, EarlierCompanionBecomesThePrimary)
{
    ScriptThenSeeded random(8);
    ScriptedRandomSource& script = random.script();
    script.appendDice({3});      // companion in orbit 17
    appendFlux(script, 0);       // K
    script.append({10, 2});
    appendFlux(script, 0);       // V
    // A draw of 0 is the bottom of the mass range, 0.45 for a K star of class V. That differs from
    // the given 0.9, so the masses show which star ended up where.
    script.append({(quint64(1) << 53) + 1, 0});
    const Star given = givenStar(SpectralType::M, LuminosityClass::V);
    const StarSystem system =
        randomStarSystem(random, given, true, TechLevelOptions::rolled(TechnologyLevel::tl4));
    ASSERT_EQ(system.stars.size(), 2u);
    const Star& a = system.stars[0];
    const Star& b = system.stars[1];
    EXPECT_EQ(a.name, QStringLiteral("A"));
    EXPECT_EQ(a.spectralType, SpectralType::K);
    EXPECT_EQ(a.temperature, 2);
    EXPECT_DOUBLE_EQ(a.mass, 0.45);
    EXPECT_EQ(a.orbit, Orbits::starOrbitP);
    EXPECT_EQ(b.name, QStringLiteral("B"));
    EXPECT_EQ(b.spectralType, SpectralType::M);
    EXPECT_EQ(b.temperature, 4);
    EXPECT_DOUBLE_EQ(b.mass, 0.9);
    EXPECT_EQ(b.orbit, Orbits::starOrbit17);
    // The given star's values move to second place, but its id does not go with them.
    EXPECT_NE(b.id, given.id);
    EXPECT_FALSE(a.id.isNull());
    EXPECT_NE(a.id, b.id);
    // The main world circles the new primary.
    ASSERT_TRUE(system.mainWorldIndices());
    EXPECT_EQ(system.mainWorldIndices()->star, 0u);
}

// Only the spectral letter decides a swap. The companion's G0 is hotter than the given G4, yet
// both are G, so the given star stays first and keeps its id.
TEST(RandomStarSystem, SameSpectralTypesAreNotSwapped)
{
    ScriptThenSeeded random(9);
    ScriptedRandomSource& script = random.script();
    script.appendDice({6});      // orbit 20
    appendFlux(script, -1);      // G
    script.append({10, 0});      // G0, hotter than the given G4
    appendFlux(script, 0);
    script.append({(quint64(1) << 53) + 1, 0});
    const Star given = givenStar(SpectralType::G, LuminosityClass::V);
    const StarSystem system =
        randomStarSystem(random, given, true, TechLevelOptions::rolled(TechnologyLevel::tl4));
    ASSERT_EQ(system.stars.size(), 2u);
    EXPECT_EQ(system.stars[0].id, given.id);
    EXPECT_EQ(system.stars[1].temperature, 0);
    EXPECT_EQ(system.stars[1].orbit, Orbits::starOrbit20);
    EXPECT_EQ(system.stars[1].name, QStringLiteral("B"));
}

// Size 0 means different things by kind: a planet turns into a belt, while a satellite keeps its
// type and its orbit around the parent. Both cases share all dice except those that settle the
// kind.
TEST(RandomStarSystem, MainWorldOfSizeZero)
{
    struct Case {
        const char* what;
        // The planet case uses two dice, both for the flux. The satellite case uses six: 1 and 4
        // for the flux, 1 and 2 for a and b, then 6 and 6 for the orbit flux, which leads to orbit
        // G.
        std::vector<int> kindDice;  // flux, dice a and b, orbit flux
        WorldType type;
        PlanetOrbits satelliteOrbit;
    };
    const std::vector<Case> cases{
        {"a planet becomes a belt", {6, 6}, WorldType::asteroidBelt, PlanetOrbits::planetOrbit0},
        {"a satellite stays one", {1, 4, 1, 2, 6, 6}, WorldType::closeSatelliteGG,
         PlanetOrbits::planetOrbitG},
    };
    for (const Case& c : cases) {
        ScriptThenSeeded random(10);
        ScriptedRandomSource& script = random.script();
        appendTwoD6(script, 10);    // port E
        appendFlux(script, 0);      // offset 0
        for (int face : c.kindDice)
            script.appendDice({face});
        appendTwoD6(script, 2);     // no gas giants
        script.appendDice({1});     // no belts
        // No dice follow for atmosphere and hydrographics: at size 0 both are 0 without a roll, so
        // the next scripted value already belongs to the population.
        appendTwoD6(script, 2);     // size 0
        appendTwoD6(script, 7);     // population 7
        // A nine-sided draw of 4 gives the population multiplier. The two zero fluxes after it set
        // government to population + 0 = 7 and law level to government + 0 = 7.
        appendDie(script, 9, 4);
        appendFlux(script, 0);
        appendFlux(script, 0);
        appendTwoD6(script, 2);     // two other worlds
        script.appendDice({6, 1});  // density mean + spread
        const StarSystem system = randomStarSystem(
            random, givenStar(SpectralType::G, LuminosityClass::V), false,
            TechLevelOptions::fixed(TechnologyLevel::ttl7));
        // No scripted value may be left over, otherwise the checks below would compare results
        // built from the wrong dice. The remaining bodies of the system are rolled from the seeded
        // source.
        ASSERT_TRUE(script.finished()) << c.what;
        const WorldData* main = system.mainWorld();
        ASSERT_NE(main, nullptr);
        EXPECT_EQ(main->type, c.type) << c.what;
        EXPECT_EQ(main->satelliteOrbit, c.satelliteOrbit) << c.what;
        // Offset 0 puts the world right in the habitable zone, which is orbit 3 for this G4 star
        // of class V.
        EXPECT_EQ(main->sunOrbit, Orbits::starOrbit3) << c.what;
        EXPECT_EQ(main->hzOffset, 0);
        EXPECT_EQ(main->uwp.starport, Starport::typeE);
        EXPECT_EQ(main->uwp.size, 0);
        EXPECT_EQ(main->uwp.atmosphere, 0);
        EXPECT_EQ(main->uwp.hydrographics, 0);
        EXPECT_EQ(main->uwp.population, 7);
        EXPECT_EQ(main->uwp.populationMultiplier, 4);
        EXPECT_EQ(main->uwp.government, 7);
        EXPECT_EQ(main->uwp.lawLevel, 7);
        EXPECT_EQ(main->uwp.techLevel, TechnologyLevel::ttl7);
        // The same two density dice give 1.05 for the belt and 1.0 for the satellite, because the
        // mean depends on the kind of world while the spread of 0.1 is shared.
        const double density = c.type == WorldType::asteroidBelt ? 0.95 + 0.1 : 0.9 + 0.1;
        EXPECT_DOUBLE_EQ(main->uwp.density, density) << c.what;
        EXPECT_TRUE(main->name.isEmpty());
        EXPECT_EQ(main->prevalentRace, Race::human);
        EXPECT_EQ(main->tradeClasses, classify(main->uwp, main->climateCode(), false));
        EXPECT_EQ(system.gasGiant, 0);
        EXPECT_EQ(system.planetoidBelts, 0);
    }
}

// Completion needs a world to build around. Without one it must add nothing, even though the
// counts ask for 2 giants, 1 belt and 8 worlds in total, and this holds both with no stars and
// with stars that are empty.
TEST(CompleteSystem, SystemsWithoutWorldsComeBackUnchanged)
{
    auto random = seededRandomSource(11);
    const StarSystem empty = systemWith({}, 2, 1, 8);
    EXPECT_EQ(completeSystemAroundMainWorld(random, empty), empty);
    const StarSystem starsOnly = systemWith({givenStar(SpectralType::G, LuminosityClass::V),
                                             givenStar(SpectralType::M, LuminosityClass::V,
                                                       Orbits::starOrbit16)},
                                            2, 1, 8);
    EXPECT_EQ(completeSystemAroundMainWorld(random, starsOnly), starsOnly);
}

TEST(CompleteSystem, MainWorldAloneKeepsItsProfileAndIdentity)
{
    auto random = seededRandomSource(12);
    Star star = givenStar(SpectralType::G, LuminosityClass::V);
    star.worlds = {world(QStringLiteral("Home"), Orbits::starOrbit3, true),
                   world(QStringLiteral("Old"), Orbits::starOrbit6)};
    // A total of 1 counts the main world itself, so with no giants and no belts nothing else is
    // made. "Old" in orbit 6 is not the main world and is dropped rather than kept as filler.
    const StarSystem input = systemWith({star}, 0, 0, 1);
    const StarSystem result = completeSystemAroundMainWorld(random, input);
    ASSERT_EQ(result.stars.size(), 1u);
    ASSERT_EQ(result.stars[0].worlds.size(), 1u);
    const WorldData& main = result.stars[0].worlds[0];
    const WorldData& before = input.stars[0].worlds[0];
    EXPECT_EQ(main.id, before.id);
    EXPECT_EQ(main.name, before.name);
    EXPECT_EQ(main.uwp, before.uwp);
    EXPECT_EQ(main.worldTags, before.worldTags);
    EXPECT_EQ(main.notes, before.notes);
    // The year length is the one value expected to be worked out anew, from the star and the
    // orbit. The profile, tags and notes must come through untouched.
    EXPECT_EQ(main.yearLength, result.stars[0].orbitalPeriodHours(Orbits::starOrbit3));
    EXPECT_EQ(result.totalNumberOfWorlds, 1);
    EXPECT_EQ(result.id, input.id);
    EXPECT_EQ(result.name, input.name);
    EXPECT_TRUE(result.sathar && result.surveyed);
}

// The flag outranks position: "Capital" on the second star wins over "First", which comes earlier
// in the system but has no flag and is removed.
TEST(CompleteSystem, FlaggedMainWorldOnACompanionIsKept)
{
    auto random = seededRandomSource(13);
    Star primary = givenStar(SpectralType::G, LuminosityClass::V);
    primary.worlds = {world(QStringLiteral("First"), Orbits::starOrbit2)};
    Star companion = givenStar(SpectralType::M, LuminosityClass::V, Orbits::starOrbit16);
    companion.worlds = {world(QStringLiteral("Capital"), Orbits::starOrbit4, true)};
    const StarSystem input = systemWith({primary, companion}, 1, 0, 2);
    const StarSystem result = completeSystemAroundMainWorld(random, input);
    const WorldData* main = result.mainWorld();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->id, companion.worlds[0].id);
    EXPECT_EQ(main->name, QStringLiteral("Capital"));
    EXPECT_EQ(findWorld(result, primary.worlds[0].id), nullptr);
}

// With no flag set, the first world found in star order is taken.
TEST(CompleteSystem, FirstWorldIsTheMainWorldWhenNoneIsFlagged)
{
    auto random = seededRandomSource(14);
    Star primary = givenStar(SpectralType::G, LuminosityClass::V);
    Star companion = givenStar(SpectralType::M, LuminosityClass::V, Orbits::starOrbit16);
    companion.worlds = {world(QStringLiteral("Only"), Orbits::starOrbit1)};
    StarSystem input = systemWith({primary, companion}, 0, 0, 1);
    StarSystem result = completeSystemAroundMainWorld(random, input);
    ASSERT_EQ(result.totalNumberOfWorlds, 1);
    // The chosen world came from the companion but ends up at the first star, as the only world of
    // the system.
    EXPECT_EQ(result.stars[0].worlds[0].id, companion.worlds[0].id);

    // Now both stars hold an unflagged world. The one at the first star comes earlier, so it is
    // chosen and "Only" disappears.
    input.stars[0].worlds = {world(QStringLiteral("First"), Orbits::starOrbit2)};
    result = completeSystemAroundMainWorld(random, input);
    ASSERT_EQ(result.totalNumberOfWorlds, 1);
    EXPECT_EQ(result.stars[0].worlds[0].id, input.stars[0].worlds[0].id);
}

TEST(CompleteSystem, CountsAndCapsOfTheOtherWorlds)
{
    // Totals below the giants and belts give no other worlds, not a negative count.
    for (quint64 seed = 0; seed < 20; ++seed) {
        auto random = seededRandomSource(100 + seed);
        Star star = givenStar(SpectralType::G, LuminosityClass::V);
        WorldData home = world(QStringLiteral("Home"), Orbits::starOrbit3, true);
        // Other bodies may have at most the main world's population less one, so 1 here leaves 0
        // for all of them.
        home.uwp.population = 1;
        star.worlds = {home};
        // The total of 0 is below the giant and the belt asked for, yet both are still made. The
        // result is 1 main world + 1 giant + 1 belt = 3, in that order, which the indices below
        // rely on.
        const StarSystem result = completeSystemAroundMainWorld(random, systemWith({star}, 1, 1, 0));
        ASSERT_EQ(result.totalNumberOfWorlds, 3);
        const auto& worlds = result.stars[0].worlds;
        EXPECT_TRUE(isGasGiant(worlds[1].type));
        EXPECT_EQ(worlds[1].uwp.techLevel, TechnologyLevel::ttl0);
        EXPECT_EQ(worlds[2].type, WorldType::planetoidBelt);
        // Population cap 0: nobody lives anywhere else.
        for (const WorldData& w : worlds) {
            // Moons hang below their parent and are not in the star's list, so they are gathered
            // with it to put each body through the same checks.
            std::vector<const WorldData*> bodies{&w};
            for (const WorldData& moon : w.satellites)
                bodies.push_back(&moon);
            for (const WorldData* body : bodies) {
                if (body->mainWorld)
                    continue;
                EXPECT_EQ(body->uwp.population, 0);
                EXPECT_EQ(body->uwp.techLevel, TechnologyLevel::ttl0);
                // Giants are left out of the starport check, while the population and level checks
                // above do cover them.
                if (!isGasGiant(body->type)) {
                    EXPECT_EQ(body->uwp.starport, Starport::typeY);
                }
            }
        }
    }
}

// Bodies made by one run are replaceable input to the next. Only the main world carries over, so
// repeated completion does not pile up worlds.
TEST(CompleteSystem, RunningTwiceReplacesTheFirstRunsBodies)
{
    auto random = seededRandomSource(15);
    Star star = givenStar(SpectralType::G, LuminosityClass::V);
    star.worlds = {world(QStringLiteral("Home"), Orbits::starOrbit3, true)};
    const StarSystem first = completeSystemAroundMainWorld(random, systemWith({star}, 2, 1, 10));
    const StarSystem second = completeSystemAroundMainWorld(random, first);
    EXPECT_EQ(second.mainWorld()->id, star.worlds[0].id);
    for (const WorldData& w : first.allWorlds()) {
        if (!w.mainWorld) {
            EXPECT_EQ(findWorld(second, w.id), nullptr);
        }
    }
    // An upper bound, not an exact count: the second run may not exceed the total first asked for.
    EXPECT_LE(second.totalNumberOfWorlds, 10);
}

// The main world's level fixes both the ceiling and the notation for everything else in the
// system. Giants always get level 0 of that notation, ttl0 beside ttl9 and tl0 beside tl2.
TEST(CompleteSystem, SecondaryLevelsFollowTheMainWorldsLevelAndNotation)
{
    struct Case {
        TechnologyLevel mainLevel;
        TechnologyLevel giantLevel;
    };
    const Case cases[] = {
        {TechnologyLevel::ttl9, TechnologyLevel::ttl0},
        {TechnologyLevel::tl2, TechnologyLevel::tl0},
    };
    for (const Case& c : cases) {
        for (quint64 seed = 0; seed < 20; ++seed) {
            auto random = seededRandomSource(300 + seed);
            Star star = givenStar(SpectralType::G, LuminosityClass::V);
            WorldData home = world(QStringLiteral("Home"), Orbits::starOrbit3, true);
            // Population 10 allows up to 9 elsewhere, so that inhabited secondary worlds can occur
            // and their levels have something to be capped.
            home.uwp.population = 10;
            home.uwp.techLevel = c.mainLevel;
            star.worlds = {home};
            const StarSystem result =
                completeSystemAroundMainWorld(random, systemWith({star}, 3, 2, 12));
            for (const WorldData& w : result.allWorlds()) {
                std::vector<const WorldData*> bodies{&w};
                for (const WorldData& moon : w.satellites)
                    bodies.push_back(&moon);
                for (const WorldData* body : bodies) {
                    if (isGasGiant(body->type)) {
                        EXPECT_EQ(body->uwp.techLevel, c.giantLevel);
                        continue;
                    }
                    // The notation is compared before the level, since an upper limit only means
                    // something between levels of the same notation.
                    EXPECT_EQ(usesTravellerNotation(body->uwp.techLevel),
                              usesTravellerNotation(c.mainLevel));
                    EXPECT_LE(body->uwp.techLevel, c.mainLevel);
                    EXPECT_LE(body->uwp.population, body->mainWorld ? 10 : 9);
                }
            }
        }
    }
}

// A main world that is a satellite needs a body to circle. Completion creates a giant in the same
// star orbit and lists it just before the main world, while the main world itself gets no moons
// and is tide locked.
TEST(CompleteSystem, SatelliteMainWorldGetsAParentAndNoMoons)
{
    auto random = seededRandomSource(16);
    Star star = givenStar(SpectralType::G, LuminosityClass::V);
    WorldData home = world(QStringLiteral("Moon"), Orbits::starOrbit3, true);
    home.type = WorldType::closeSatelliteGG;
    home.satelliteOrbit = PlanetOrbits::planetOrbitC;
    star.worlds = {home};
    const StarSystem result = completeSystemAroundMainWorld(random, systemWith({star}, 0, 0, 1));
    ASSERT_EQ(result.stars[0].worlds.size(), 2u);
    const WorldData& parent = result.stars[0].worlds[0];
    const WorldData& main = result.stars[0].worlds[1];
    EXPECT_TRUE(isGasGiant(parent.type));
    EXPECT_EQ(parent.sunOrbit, Orbits::starOrbit3);
    EXPECT_EQ(main.id, home.id);
    EXPECT_TRUE(main.satellites.empty());
    EXPECT_TRUE(main.tideLocked);
    // The parent comes on top of the request: a total of 1 with no giants still ends with 2
    // worlds.
    EXPECT_EQ(result.totalNumberOfWorlds, 2);
}
