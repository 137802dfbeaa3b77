/*
 * Checks how dice become the digits of a world's profile: first the single rules for size,
 * atmosphere, water, population and starport, then complete profiles by world type, and at the end
 * the type tables and the correction of a type by size. A profile is rolled in a fixed order, with
 * later digits building on earlier ones: size, atmosphere, hydrographics, population, then
 * government, law level, starport, tech level and multiplier if anyone lives there, and finally
 * density. The scripts follow that order, and some types or sizes skip steps. Where finished() is
 * checked, a roll that should have been skipped or added is noticed.
 */
#include "generator/world_profile_rules.h"

#include "roll_script.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kelvara;
using namespace kelvara::testing;

namespace {

// The arguments follow the order of the profile, with density after size and the multiplier last.
// Most are plain integers, so two swapped ones still compile. Fields not named here keep the
// defaults of UWP.
UWP expectedProfile(Starport starport, qint64 size, double density, qint64 atmosphere,
                    qint64 hydrographics, qint64 population, qint64 government, qint64 lawLevel,
                    TechnologyLevel techLevel, qint64 multiplier)
{
    UWP uwp;
    uwp.starport = starport;
    uwp.size = size;
    uwp.density = density;
    uwp.atmosphere = atmosphere;
    uwp.hydrographics = hydrographics;
    uwp.population = population;
    uwp.government = government;
    uwp.lawLevel = lawLevel;
    uwp.techLevel = techLevel;
    uwp.populationMultiplier = multiplier;
    return uwp;
}

// Densities are compared as doubles, the rest of the profile exactly.
void expectSameProfile(const UWP& actual, UWP expected)
{
    EXPECT_DOUBLE_EQ(actual.density, expected.density);
    // EXPECT_DOUBLE_EQ above allows for rounding, but the equality below does not. Copying the
    // actual density into expected, which is a copy for this purpose, takes the difference out of
    // that second comparison.
    expected.density = actual.density;
    EXPECT_EQ(actual, expected);
}

} // namespace

// Size is 2d6 - 2, but a 10 is replaced by 9 plus another die. That stretches the range to 15: 12
// with a 1 stays at 10, and 12 with a 6 becomes 15.
TEST(WorldProfileRules, WorldSizeRerollsATen)
{
    struct Case {
        int sum;
        std::optional<int> extraDie;
        int size;
    };
    const std::vector<Case> cases{{2, {}, 0}, {7, {}, 5}, {11, {}, 9}, {12, 1, 10}, {12, 6, 15}};
    for (const Case& c : cases) {
        ScriptedRandomSource random;
        appendTwoD6(random, c.sum);
        // The extra die is queued just for the sums of 12. For 2, 7 and 11 an attempt to draw
        // again would run past the end of the script.
        if (c.extraDie)
            random.append(ScriptedRandomSource::die(*c.extraDie));
        EXPECT_EQ(randomWorldSize(random), c.size) << "2d6 " << c.sum;
        EXPECT_TRUE(random.finished());
    }
}

TEST(WorldProfileRules, StandardAtmosphereAndHydrographics)
{
    // An empty script shows that these cases draw nothing: size 0 has no atmosphere, and sizes 0
    // and 1 have no water, even under atmosphere 7.
    ScriptedRandomSource none;
    EXPECT_EQ(randomStandardAtmosphere(none, 0), 0);
    EXPECT_EQ(randomHydrographics(none, 1, 7), 0);
    EXPECT_EQ(randomHydrographics(none, 0, 0), 0);
    EXPECT_TRUE(none.finished());

    struct Case {
        int size;
        int atmosphere;
        int flux;
        int hydrographics;
    };
    // Water is atmosphere plus flux, as in 5 + 2 = 7. For atmosphere 1 with flux 5 the deduction
    // gives 1 + 5 - 4 = 2. Size 2 is the first that rolls at all, 7 + 3 = 10.
    const std::vector<Case> cases{
        {5, 5, 2, 7}, {5, 2, 0, 2}, {5, 9, 0, 9},
        {5, 1, 5, 2},     // outside 2 to 9: 4 less
        {5, 10, 5, 10},   // 15 - 4, at most 10
        {5, 0, -5, 0},    // at least 0
        {2, 7, 3, 10},
    };
    for (const Case& c : cases) {
        ScriptedRandomSource random;
        appendFlux(random, c.flux);
        EXPECT_EQ(randomHydrographics(random, c.size, c.atmosphere), c.hydrographics)
            << "atmosphere " << c.atmosphere << " flux " << c.flux;
    }

    // Size, flux and result. The sum is held between 0 and 15: 1 - 5 = -4 becomes 0, and 12 + 5 =
    // 17 becomes 15.
    const std::vector<std::array<int, 3>> atmospheres{{1, -5, 0}, {8, 0, 8}, {12, 5, 15}, {3, 2, 5}};
    for (const auto& [size, flux, atmosphere] : atmospheres) {
        ScriptedRandomSource random;
        appendFlux(random, flux);
        EXPECT_EQ(randomStandardAtmosphere(random, size), atmosphere) << "size " << size;
    }
}

TEST(WorldProfileRules, Population)
{
    struct Case {
        int atmosphere;
        int hydrographics;
        int sum;
        int population;
    };
    // Starts from 2d6 - 2. Atmospheres 2, 4, 7, 9, 11 and 12 cost 2 here, while 6 and 8 cost
    // nothing, and a world without water loses 1 more. Atmosphere 11 without water gives 12 - 2 -
    // 2 - 1 = 7; the last case gives 4 - 2 - 2 - 1 = -1, raised to 0.
    const std::vector<Case> secondary{
        {6, 5, 12, 10}, {4, 5, 12, 8}, {6, 0, 12, 9}, {11, 0, 12, 7},
        {2, 3, 7, 3},   {7, 3, 7, 3},  {9, 3, 7, 3},  {12, 3, 7, 3}, {8, 3, 7, 5},
        {4, 0, 4, 0},   // below 0 becomes 0
    };
    for (const Case& c : secondary) {
        ScriptedRandomSource random;
        appendTwoD6(random, c.sum);
        EXPECT_EQ(randomPopulation(random, c.atmosphere, c.hydrographics, false), c.population)
            << "atmosphere " << c.atmosphere << " hydrographics " << c.hydrographics;
    }

    // A main world follows another rule. Its sum counts as it stands, so 11 stays 11 although
    // atmosphere 4 and the lack of water would cost a secondary world 3. A 12 is replaced by 11
    // plus a four-sided die: 11 + 1 = 12 and 11 + 4 = 15.
    ScriptedRandomSource main;
    appendTwoD6(main, 11);
    appendTwoD6(main, 12);
    appendDie(main, 4, 1);
    appendTwoD6(main, 12);
    appendDie(main, 4, 4);
    EXPECT_EQ(randomPopulation(main, 4, 0, true), 11);
    EXPECT_EQ(randomPopulation(main, 4, 0, true), 12);
    EXPECT_EQ(randomPopulation(main, 4, 0, true), 15);
    EXPECT_TRUE(main.finished());
}

TEST(WorldProfileRules, SecondaryStarportByPopulationLessADie)
{
    struct Case {
        qint64 population;
        int die;
        Starport starport;
    };
    // The difference decides: 0 or less is Y, 1 and 2 are H, 3 is G and 4 is F. So population 9
    // gets F with a 5 but G with a 6, and population 7 with a 6 drops to H.
    const std::vector<Case> cases{
        {0, 1, Starport::typeY}, {1, 1, Starport::typeY}, {2, 1, Starport::typeH},
        {3, 1, Starport::typeH}, {4, 1, Starport::typeG}, {5, 1, Starport::typeF},
        {9, 5, Starport::typeF}, {9, 6, Starport::typeG}, {7, 6, Starport::typeH},
    };
    for (const Case& c : cases) {
        ScriptedRandomSource random{ScriptedRandomSource::die(c.die)};
        EXPECT_EQ(randomSecondaryStarport(random, c.population), c.starport)
            << "population " << c.population << " die " << c.die;
    }
}

TEST(WorldProfileRules, IceworldWithPopulationRollFiveIsUninhabited)
{
    ScriptedRandomSource random;
    appendTwoD6(random, 8);   // size 6
    appendFlux(random, 0);    // atmosphere 6
    appendFlux(random, 0);    // hydrographics 6
    // 5 - 6 = -1 is raised to 0. With nobody there the next draw is density, and the tech level is
    // the zero of the Traveller-style maximum.
    appendTwoD6(random, 7);   // population 5, less 6
    random.appendDice({3, 3}); // density 0.5
    const UWP uwp = secondaryWorldProfile(random, WorldType::iceworld, 10,
                                          TechLevelOptions::rolled(TechnologyLevel::ttl12));
    EXPECT_TRUE(random.finished());
    expectSameProfile(uwp, expectedProfile(Starport::typeY, 6, 0.5, 6, 6, 0, 0, 0, TechnologyLevel::ttl0, 0));
}

TEST(WorldProfileRules, InnerWorldLosesWaterAndPopulation)
{
    ScriptedRandomSource random;
    appendTwoD6(random, 8);   // size 6
    appendFlux(random, 0);    // atmosphere 6
    appendFlux(random, 5);    // hydrographics 11 -> 10, less 4
    // The type's deduction comes before the cap: 10 - 4 = 6 and then 3. The other way round, 3 - 4
    // would leave the world empty.
    appendTwoD6(random, 12);  // population 10, less 4, capped at 3
    // Government starts from population and law level from government: 3 + 3 = 6, then 6 - 1 = 5.
    appendFlux(random, 3);    // government 6
    appendFlux(random, -1);   // law level 5
    random.appendDice({1});   // starport 3 - 1: H
    // This die is drawn because the options ask for a rolled tech level. With fixed options, as in
    // the capped storm world below, there is none.
    random.appendDice({4});   // tech level 4 + 1 (population 3)
    appendDie(random, 9, 7);  // multiplier
    random.appendDice({4, 2}); // density 1.04
    const UWP uwp = secondaryWorldProfile(random, WorldType::innerWorld, 3,
                                          TechLevelOptions::rolled(TechnologyLevel::ttl12));
    EXPECT_TRUE(random.finished());
    expectSameProfile(uwp, expectedProfile(Starport::typeH, 6, 1.04, 6, 6, 3, 6, 5, TechnologyLevel::ttl5, 7));
}

TEST(WorldProfileRules, StormWorldRaisesItsAtmosphere)
{
    ScriptedRandomSource random;
    // For a storm world the sum itself is the size, without the 2 that an iceworld or inner world
    // loses.
    appendTwoD6(random, 11);  // size 11
    appendFlux(random, 5);    // atmosphere 16 -> 15, plus 4, at most 15
    appendFlux(random, 0);    // hydrographics 15 - 4 -> 10, less 4
    appendTwoD6(random, 2);   // population 0, less 4
    random.appendDice({3, 3});
    const UWP uwp = secondaryWorldProfile(random, WorldType::stormWorld, 10,
                                          TechLevelOptions::rolled(TechnologyLevel::tl4));
    EXPECT_TRUE(random.finished());
    expectSameProfile(uwp, expectedProfile(Starport::typeY, 11, 1.0, 15, 6, 0, 0, 0, TechnologyLevel::tl0, 0));
}

TEST(WorldProfileRules, StormWorldCappedToSizeZeroKeepsAnAtmosphereOfFour)
{
    ScriptedRandomSource random;
    appendTwoD6(random, 6);   // size 6, capped to 0: no atmosphere or hydrographics roll
    // The storm world's 4 extra points of atmosphere are added even at size 0, and before
    // population is worked out, which is why atmosphere 4 costs 2 here. 10 - 2 - 1 - 4 = 3 is then
    // cut to the population cap of 2.
    appendTwoD6(random, 12);  // population 10, less 2 (atmosphere 4), less 1 (dry), less 4
    appendFlux(random, 0);    // government 2
    appendFlux(random, 1);    // law level 3
    random.appendDice({1});   // starport 2 - 1: H
    appendDie(random, 9, 1);
    random.appendDice({3, 3});
    // The last argument caps size and the third one population; the tests above leave the size cap
    // out.
    const UWP uwp = secondaryWorldProfile(random, WorldType::stormWorld, 2,
                                          TechLevelOptions::fixed(TechnologyLevel::tl4), 0);
    EXPECT_TRUE(random.finished());
    expectSameProfile(uwp, expectedProfile(Starport::typeH, 0, 1.0, 4, 0, 2, 2, 3, TechnologyLevel::tl4, 1));
}

TEST(WorldProfileRules, RadWorldsAndInfernosAreUninhabited)
{
    // A rad world draws no population at all, unlike an iceworld, whose roll is made and then
    // reduced. Its size is the plain sum of the two dice.
    ScriptedRandomSource rad;
    appendTwoD6(rad, 4);      // size 4
    appendFlux(rad, 1);       // atmosphere 5
    appendFlux(rad, 0);       // hydrographics 5
    rad.appendDice({3, 3});   // density 1.05
    expectSameProfile(secondaryWorldProfile(rad, WorldType::radWorld, 10,
                                            TechLevelOptions::rolled(TechnologyLevel::ttl9)),
              expectedProfile(Starport::typeY, 4, 1.05, 5, 5, 0, 0, 0, TechnologyLevel::ttl0, 0));
    EXPECT_TRUE(rad.finished());

    // An inferno needs one die for its size and none for atmosphere, water or population.
    // Atmosphere 11 and water 0 are fixed.
    ScriptedRandomSource inferno;
    inferno.appendDice({3});     // size 9
    inferno.appendDice({6, 1});  // density 1.1
    expectSameProfile(secondaryWorldProfile(inferno, WorldType::inferno, 10,
                                            TechLevelOptions::rolled(TechnologyLevel::tl6)),
              expectedProfile(Starport::typeY, 9, 1.1, 11, 0, 0, 0, 0, TechnologyLevel::tl0, 0));
    EXPECT_TRUE(inferno.finished());

    // The size cap of 0 takes the fixed atmosphere 11 away too, in contrast to the capped storm
    // world, which keeps 4.
    ScriptedRandomSource capped;
    capped.appendDice({3});
    capped.appendDice({3, 3});
    expectSameProfile(secondaryWorldProfile(capped, WorldType::inferno, 10,
                                            TechLevelOptions::rolled(TechnologyLevel::tl6), 0),
              expectedProfile(Starport::typeY, 0, 1.0, 0, 0, 0, 0, 0, TechnologyLevel::tl0, 0));
}

TEST(WorldProfileRules, SizeRulesByTypeAndCap)
{
    struct Case {
        WorldType type;
        std::vector<int> dice;
        std::optional<int> sizeCap;
        qint64 size;
    };
    // Each world's population comes out 0 (population cap 0), so the script ends with density.
    const std::vector<Case> cases{
        {WorldType::bigWorld, {6, 6}, std::nullopt, 19},
        {WorldType::bigWorld, {1, 1}, 4, 4},
        {WorldType::worldlet, {}, std::nullopt, 2},
        {WorldType::planet, {3, 3}, 9, 4},
        {WorldType::planet, {3, 3}, 3, 3},
    };
    for (const Case& c : cases) {
        ScriptedRandomSource random;
        // A worldlet rolls one three-sided die, so its dice list is empty and must not be indexed.
        if (c.type == WorldType::worldlet)
            appendDie(random, 3, 2);
        else
            random.appendDice(std::initializer_list<int>{c.dice[0], c.dice[1]});
        // Both flux rolls are used because the sizes in the table are at least 2. A case of size 0
        // or 1 would draw fewer and leave the script unfinished.
        appendFlux(random, 0);            // atmosphere
        appendFlux(random, 0);            // hydrographics
        appendTwoD6(random, 7);           // population, capped at 0
        random.appendDice({3, 3});        // density
        const UWP uwp = secondaryWorldProfile(random, c.type, 0,
                                              TechLevelOptions::rolled(TechnologyLevel::tl4), c.sizeCap);
        EXPECT_EQ(uwp.size, c.size) << rawValue(c.type).toStdString();
        EXPECT_EQ(uwp.population, 0);
        EXPECT_EQ(uwp.starport, Starport::typeY);
        EXPECT_TRUE(random.finished());
    }
}

TEST(WorldProfileRules, WorldTypesByZone)
{
    using W = WorldType;
    // The index is the die face minus 1. Inner and habitable zones share one table; the two outer
    // tables differ in the fourth entry, an iceworld for a world of its own and a stormWorld for a
    // satellite.
    const std::vector<W> otherOuter{W::worldlet, W::iceworld, W::bigWorld, W::iceworld, W::radWorld, W::iceworld};
    const std::vector<W> inner{W::inferno, W::innerWorld, W::bigWorld, W::stormWorld, W::radWorld, W::planet};
    const std::vector<W> satelliteOuter{W::worldlet, W::iceworld, W::bigWorld, W::stormWorld, W::radWorld, W::iceworld};
    for (quint64 r = 0; r < 6; ++r) {
        // Six equal draws, one for each of the six calls below.
        ScriptedRandomSource random{{6, r}, {6, r}, {6, r}, {6, r}, {6, r}, {6, r}};
        EXPECT_EQ(randomWorldType(random, OrbitZone::outer), otherOuter[r]);
        EXPECT_EQ(randomWorldType(random, OrbitZone::inner), inner[r]);
        EXPECT_EQ(randomWorldType(random, OrbitZone::habitable), inner[r]);
        EXPECT_EQ(randomSatelliteType(random, OrbitZone::outer), satelliteOuter[r]);
        EXPECT_EQ(randomSatelliteType(random, OrbitZone::inner), inner[r]);
        EXPECT_EQ(randomSatelliteType(random, OrbitZone::habitable), inner[r]);
    }
}

TEST(WorldProfileRules, TypeCorrectionBySize)
{
    using W = WorldType;
    struct Case {
        W rolled;
        qint64 size;
        W type;
    };
    // Size 0 turns a bigWorld or an iceworld into a belt. Above that a bigWorld is renamed by
    // size, with the steps between 3 and 4 and between 10 and 11, whereas the iceworld of size 3
    // and the radWorld of size 2 keep their type.
    const std::vector<Case> cases{
        {W::bigWorld, 0, W::planetoidBelt}, {W::bigWorld, 3, W::worldlet},
        {W::bigWorld, 4, W::planet},        {W::bigWorld, 10, W::planet},
        {W::bigWorld, 11, W::bigWorld},     {W::iceworld, 0, W::planetoidBelt},
        {W::iceworld, 3, W::iceworld},      {W::radWorld, 2, W::radWorld},
    };
    for (const Case& c : cases)
        EXPECT_EQ(correctedWorldType(c.rolled, c.size), c.type)
            << rawValue(c.rolled).toStdString() << " size " << c.size;
}

TEST(WorldProfileRules, PopulationCapZeroLeavesEveryWorldUninhabited)
{
    ScriptedRandomSource random;
    appendTwoD6(random, 12);    // population 10, capped at 0
    random.appendDice({3, 3});
    // Size, atmosphere and water are handed in as finished digits, so what remains to be drawn is
    // population and density.
    const UWP uwp = completeSecondaryProfile(random, 0, 0, 0, 0, 0,
                                             TechLevelOptions::rolled(TechnologyLevel::ttl9),
                                             WorldType::planetoidBelt);
    EXPECT_TRUE(random.finished());
    expectSameProfile(uwp, expectedProfile(Starport::typeY, 0, 0.5, 0, 0, 0, 0, 0, TechnologyLevel::ttl0, 0));
}
