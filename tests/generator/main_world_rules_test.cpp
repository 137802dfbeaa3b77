/*
 * Feeds scripted dice into the main world rules and compares the results with expected values. A
 * script must match the draws in bound and order, and finished() then fails if a rule drew fewer
 * dice than planned. The tests thus fix the sequence of draws as well as the outcomes, so a rule
 * that draws in another order can break them even if its odds are unchanged.
 */
#include "generator/main_world_rules.h"

#include "roll_script.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kelvara;
using namespace kelvara::testing;

TEST(MainWorldRules, StarportAndBases)
{
    const auto N = Base::imperialNavalBase;
    const auto S = Base::scoutBase;
    struct Case {
        std::vector<int> rolls;  // 2d6 sums: the port, then each base roll
        StarportAndBases result;
    };
    // A base is present when its roll is at or below a limit: at port A, 6 gives N and 7 does not,
    // 4 gives S and 5 does not. Ports A and B roll for N and then S, C and D roll for S alone, and
    // E and X roll for neither, so their scripts hold one sum.
    const std::vector<Case> cases{
        {{2, 6, 4}, {Starport::typeA, {N, S}}},
        {{4, 7, 5}, {Starport::typeA, {}}},
        {{3, 7, 4}, {Starport::typeA, {S}}},
        {{5, 5, 6}, {Starport::typeB, {N}}},
        {{6, 6, 5}, {Starport::typeB, {S}}},
        {{7, 6}, {Starport::typeC, {S}}},
        {{8, 7}, {Starport::typeC, {}}},
        {{9, 7}, {Starport::typeD, {S}}},
        {{9, 8}, {Starport::typeD, {}}},
        {{10}, {Starport::typeE, {}}},
        {{11}, {Starport::typeE, {}}},
        {{12}, {Starport::typeX, {}}},
    };
    for (const Case& c : cases) {
        ScriptedRandomSource random;
        for (int roll : c.rolls)
            appendTwoD6(random, roll);
        EXPECT_EQ(randomStarportAndBases(random), c.result) << "port roll " << c.rolls.front();
        EXPECT_TRUE(random.finished());
    }
}

TEST(MainWorldRules, HabitableZoneOffsetShiftsForHotAndCoolPrimaries)
{
    using S = SpectralType;
    struct Case {
        SpectralType primary;
        int flux;
        int offset;
    };
    // The rows fit an index of flux + 7, plus 2 for M and minus 2 for O and B, with 12 as the
    // upper limit. Index 0 gives -2, 1 to 3 give -1, 4 to 8 give 0, 9 to 11 give 1, and 12 gives
    // 2. G with flux 2 is at index 9, so its offset is 1.
    const std::vector<Case> cases{
        {S::G, -5, -1}, {S::G, -4, -1}, {S::G, -3, 0}, {S::G, 1, 0}, {S::G, 2, 1},
        {S::G, 4, 1},   {S::G, 5, 2},   {S::A, 5, 2},  {S::K, -5, -1},
        {S::M, -5, 0},  // index 2 + 2
        {S::M, 0, 1},   // index 7 + 2
        {S::M, 3, 2},   // index 10 + 2
        {S::M, 5, 2},   // index 12, not 14
        {S::O, -5, -2}, // index 0
        {S::B, -4, -1}, // index 1
        {S::B, -1, 0},  // index 4
        {S::O, 5, 1},   // index 10
    };
    for (const Case& c : cases) {
        ScriptedRandomSource random;
        appendFlux(random, c.flux);
        EXPECT_EQ(randomHabitableZoneOffset(random, c.primary), c.offset)
            << rawValue(c.primary).toStdString() << " flux " << c.flux;
        EXPECT_TRUE(random.finished());
    }
}

TEST(MainWorldRules, MainWorldOrbitStaysWithinZeroToTwenty)
{
    // The sum is held to the range, so 1 - 2 gives orbit 0. A negative sum does not become
    // starOrbitP here, as it does in starOrbit().
    EXPECT_EQ(mainWorldOrbit(3, 0), Orbits::starOrbit3);
    EXPECT_EQ(mainWorldOrbit(3, 2), Orbits::starOrbit5);
    EXPECT_EQ(mainWorldOrbit(0, -2), Orbits::starOrbit0);
    EXPECT_EQ(mainWorldOrbit(1, -2), Orbits::starOrbit0);
    EXPECT_EQ(mainWorldOrbit(20, 2), Orbits::starOrbit20);
}

TEST(MainWorldRules, SatelliteKind)
{
    using P = PlanetOrbits;
    struct Case {
        int flux;
        std::vector<int> dice;  // a and b
        std::optional<int> orbitFlux;
        SatelliteKind kind;
    };
    // Flux -5 and -4 give a far satellite, -3 a close one, and the higher values a planet, which
    // draws nothing more. If the first die is not above the second, the GG type results, otherwise
    // the P type. The orbit flux plus 5 is an index into the eleven orbits: flux 1 is index 6,
    // which is H among the close ones.
    const std::vector<Case> cases{
        {-5, {3, 3}, -5, {WorldType::farSatelliteGG, P::planetOrbitO}},
        {-4, {4, 3}, 5, {WorldType::farSatelliteP, P::planetOrbitY}},
        {-4, {1, 6}, 0, {WorldType::farSatelliteGG, P::planetOrbitT}},
        {-3, {2, 2}, -5, {WorldType::closeSatelliteGG, P::planetOrbitB}},
        {-3, {6, 1}, 5, {WorldType::closeSatelliteP, P::planetOrbitL}},
        {-3, {5, 6}, 1, {WorldType::closeSatelliteGG, P::planetOrbitH}},
        {-2, {}, {}, {WorldType::planet, P::planetOrbit0}},
        {0, {}, {}, {WorldType::planet, P::planetOrbit0}},
        {5, {}, {}, {WorldType::planet, P::planetOrbit0}},
    };
    for (const Case& c : cases) {
        ScriptedRandomSource random;
        appendFlux(random, c.flux);
        for (int face : c.dice)
            random.appendDice({face});
        if (c.orbitFlux)
            appendFlux(random, *c.orbitFlux);
        EXPECT_EQ(randomSatelliteKind(random), c.kind) << "flux " << c.flux;
        EXPECT_TRUE(random.finished());
    }
}

TEST(MainWorldRules, GasGiantAndBeltCounts)
{
    // The counts fit half the roll, rounded down, minus 2 and not below 0: 9 gives 4 - 2 = 2.
    const std::vector<std::pair<int, int>> giants{{2, 0}, {5, 0}, {6, 1}, {7, 1}, {9, 2}, {11, 3}, {12, 4}};
    for (auto [roll, count] : giants) {
        ScriptedRandomSource random;
        appendTwoD6(random, roll);
        EXPECT_EQ(randomGasGiantCount(random), count) << "2d6 " << roll;
        EXPECT_TRUE(random.finished());
    }
    // The counts fit the face minus 3, not below 0.
    const std::vector<std::pair<int, int>> belts{{1, 0}, {3, 0}, {4, 1}, {6, 3}};
    for (auto [face, count] : belts) {
        ScriptedRandomSource random{ScriptedRandomSource::die(face)};
        EXPECT_EQ(randomPlanetoidBeltCount(random), count) << "d6 " << face;
        EXPECT_TRUE(random.finished());
    }
}

TEST(MainWorldRules, MainWorldProfileInOrderOfDraws)
{
    const StarportAndBases port{Starport::typeB, {Base::scoutBase}};

    // Size 7, atmosphere 7 + 1, hydrographics 8 - 2, population 12 -> d4 3 = 14, multiplier 5,
    // government 14 + 1 = 15, law level 15 + 5 = 20 -> 18, tech d6 4 + modifiers.
    ScriptedRandomSource random;
    // Size is the 2d6 sum minus 2, while population starts from the sum itself. Swapping the two
    // flux pairs after the size would still pass the bound checks, as all are d6 draws, but would
    // give atmosphere 7 - 2 = 5.
    appendTwoD6(random, 9);
    appendFlux(random, 1);
    appendFlux(random, -2);
    appendTwoD6(random, 12);
    appendDie(random, 4, 3);
    appendDie(random, 9, 5);
    appendFlux(random, 1);
    appendFlux(random, 5);
    appendDie(random, 6, 4);
    const UWP uwp = randomMainWorldProfile(random, port, TechLevelOptions::rolled(TechnologyLevel::ttl12));
    EXPECT_TRUE(random.finished());
    EXPECT_EQ(uwp.starport, Starport::typeB);
    EXPECT_EQ(uwp.bases, port.bases);
    EXPECT_EQ(uwp.size, 7);
    EXPECT_EQ(uwp.atmosphere, 8);
    EXPECT_EQ(uwp.hydrographics, 6);
    EXPECT_EQ(uwp.population, 14);
    EXPECT_EQ(uwp.populationMultiplier, 5);
    EXPECT_EQ(uwp.government, 15);
    EXPECT_EQ(uwp.lawLevel, 18);
    // 4 + port B 4 + population 10 or more 4 = 12.
    EXPECT_EQ(uwp.techLevel, TechnologyLevel::ttl12);
    EXPECT_TRUE(uwp.tags.empty());
}

TEST(MainWorldRules, MainWorldOfSizeZeroWithAFixedTechLevel)
{
    // Size 0 draws neither atmosphere nor hydrographics; a fixed tech level draws nothing.
    ScriptedRandomSource random;
    // The draws are size, population, multiplier, government and law level. Government would be 2
    // - 5 = -3 and is held at 0, and law level adds its flux of 0 to that.
    appendTwoD6(random, 2);
    appendTwoD6(random, 2);
    appendDie(random, 9, 1);
    appendFlux(random, -5);
    appendFlux(random, 0);
    const UWP uwp = randomMainWorldProfile(random, {Starport::typeX, {}},
                                           TechLevelOptions::fixed(TechnologyLevel::tl4Plus));
    EXPECT_TRUE(random.finished());
    EXPECT_EQ(uwp.size, 0);
    EXPECT_EQ(uwp.atmosphere, 0);
    EXPECT_EQ(uwp.hydrographics, 0);
    EXPECT_EQ(uwp.population, 2);
    EXPECT_EQ(uwp.populationMultiplier, 1);
    EXPECT_EQ(uwp.government, 0);
    EXPECT_EQ(uwp.lawLevel, 0);
    EXPECT_EQ(uwp.techLevel, TechnologyLevel::tl4Plus);
}
