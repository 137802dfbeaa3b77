/*
 * Checks how a world's technology level comes about: one die plus modifiers from the profile gives
 * a number, and that number is turned into a level in the notation of the maximum and capped by
 * it. The modifier and the conversion are tested as tables without dice, then a single scripted
 * die runs through both. The level of uninhabited bodies follows the same choice of notation.
 */
#include "generator/tech_level_roll.h"

#include "roll_script.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kelvara;
using namespace kelvara::testing;

namespace {

// Five plain numbers follow the port, so their order matters: size, atmosphere, hydrographics,
// population, government. Swapped arguments would still compile.
UWP profile(Starport starport, qint64 size, qint64 atmosphere, qint64 hydrographics,
            qint64 population, qint64 government)
{
    UWP uwp;
    uwp.starport = starport;
    uwp.size = size;
    uwp.atmosphere = atmosphere;
    uwp.hydrographics = hydrographics;
    uwp.population = population;
    uwp.government = government;
    return uwp;
}

} // namespace

TEST(TechLevelRoll, ModifiersOfEveryProfileValue)
{
    // A profile without any modifier, changed one value per case.
    const UWP plain = profile(Starport::typeD, 5, 5, 5, 6, 2);
    struct Case {
        const char* what;
        UWP uwp;
        int modifier;
    };
    // Works on a copy, so one case cannot leak its change into the next.
    auto with = [&plain](auto change) {
        UWP uwp = plain;
        change(uwp);
        return uwp;
    };
    // The rows sit around the points where a modifier changes, such as atmosphere 3 and 4 or 9 and
    // 10. The last two change many fields at once to show that modifiers add up: -4 + 2 + 1 + 1 -
    // 2 = -2, and 6 + 2 + 1 + 2 + 4 + 1 = 16.
    const std::vector<Case> cases{
        {"plain", plain, 0},
        {"port A", with([](UWP& u) { u.starport = Starport::typeA; }), 6},
        {"port B", with([](UWP& u) { u.starport = Starport::typeB; }), 4},
        {"port C", with([](UWP& u) { u.starport = Starport::typeC; }), 2},
        {"port E", with([](UWP& u) { u.starport = Starport::typeE; }), 0},
        {"port X", with([](UWP& u) { u.starport = Starport::typeX; }), -4},
        {"port F", with([](UWP& u) { u.starport = Starport::typeF; }), 0},
        {"port Y", with([](UWP& u) { u.starport = Starport::typeY; }), 0},
        {"size 0", with([](UWP& u) { u.size = 0; }), 2},
        {"size 1", with([](UWP& u) { u.size = 1; }), 2},
        {"size 2", with([](UWP& u) { u.size = 2; }), 1},
        {"size 4", with([](UWP& u) { u.size = 4; }), 1},
        {"atmosphere 0", with([](UWP& u) { u.atmosphere = 0; }), 1},
        {"atmosphere 3", with([](UWP& u) { u.atmosphere = 3; }), 1},
        {"atmosphere 4", with([](UWP& u) { u.atmosphere = 4; }), 0},
        {"atmosphere 9", with([](UWP& u) { u.atmosphere = 9; }), 0},
        {"atmosphere 10", with([](UWP& u) { u.atmosphere = 10; }), 1},
        {"atmosphere 15", with([](UWP& u) { u.atmosphere = 15; }), 1},
        {"hydrographics 8", with([](UWP& u) { u.hydrographics = 8; }), 0},
        {"hydrographics 9", with([](UWP& u) { u.hydrographics = 9; }), 1},
        {"hydrographics 10", with([](UWP& u) { u.hydrographics = 10; }), 2},
        {"population 0", with([](UWP& u) { u.population = 0; }), 1},
        {"population 5", with([](UWP& u) { u.population = 5; }), 1},
        {"population 8", with([](UWP& u) { u.population = 8; }), 0},
        {"population 9", with([](UWP& u) { u.population = 9; }), 2},
        {"population 10", with([](UWP& u) { u.population = 10; }), 4},
        {"population 15", with([](UWP& u) { u.population = 15; }), 4},
        {"government 0", with([](UWP& u) { u.government = 0; }), 1},
        {"government 5", with([](UWP& u) { u.government = 5; }), 1},
        {"government 12", with([](UWP& u) { u.government = 12; }), 0},
        {"government 13", with([](UWP& u) { u.government = 13; }), -2},
        {"all low", profile(Starport::typeX, 0, 0, 0, 0, 13), -4 + 2 + 1 + 1 - 2},
        {"all high", profile(Starport::typeA, 1, 15, 10, 10, 5), 6 + 2 + 1 + 2 + 4 + 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(techLevelModifier(c.uwp), c.modifier) << c.what;
}

TEST(TechLevelRoll, NotationOfTheMaximumAndItsCap)
{
    using T = TechnologyLevel;
    struct Case {
        int roll;
        T maximum;
        T expected;
    };
    // In the first notation a roll is looked up in bands of unequal width: 3 and 9 both give tl2,
    // 10 alone gives tl3, and 11 to 15 give tl4. In the other the roll is the level itself, so 7
    // gives ttl7. Negative rolls end at level 0 in both. The cap comes last: 16 means tl5, which
    // becomes tl4 under a maximum of tl4.
    const std::vector<Case> cases{
        {-5, T::tl6, T::tl0}, {0, T::tl6, T::tl0},   {1, T::tl6, T::tl1},   {2, T::tl6, T::tl1},
        {3, T::tl6, T::tl2},  {9, T::tl6, T::tl2},   {10, T::tl6, T::tl3},  {11, T::tl6, T::tl4},
        {15, T::tl6, T::tl4}, {16, T::tl6, T::tl5},  {18, T::tl6, T::tl5},  {19, T::tl6, T::tl6},
        {30, T::tl6, T::tl6},
        {16, T::tl4, T::tl4},          // capped
        {16, T::tl4Plus, T::tl4Plus},  // capped at 4+, which is never rolled itself
        {11, T::tl4Plus, T::tl4},
        {10, T::tl2, T::tl2},
        {-1, T::ttl12, T::ttl0},  {0, T::ttl12, T::ttl0},  {7, T::ttl12, T::ttl7},
        {12, T::ttl12, T::ttl12}, {25, T::ttl12, T::ttl12}, {13, T::ttl22, T::ttl13},
        {30, T::ttl22, T::ttl22}, {5, T::ttl0, T::ttl0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(techLevelForRoll(c.roll, c.maximum), c.expected)
            << "roll " << c.roll << " under " << rawValue(c.maximum).toStdString();
}

// The maximum of ttl22 lies well above the sum, so the cap cannot hide an error in the addition.
TEST(TechLevelRoll, OneDiePlusTheModifiers)
{
    ScriptedRandomSource random{ScriptedRandomSource::die(4)};
    // 4 + 6 (port A) + 2 (size 1) + 4 (population 10) = 16
    EXPECT_EQ(rollTechLevel(random, profile(Starport::typeA, 1, 5, 5, 10, 2), TechnologyLevel::ttl22),
              TechnologyLevel::ttl16);
    // Exactly one die may be used. The other profile values, atmosphere 5, hydrographics 5 and
    // government 2, add nothing.
    EXPECT_TRUE(random.finished());
}

TEST(TechLevelRoll, UninhabitedLevelFollowsTheNotation)
{
    EXPECT_EQ(uninhabitedTechLevel(TechnologyLevel::ttl9), TechnologyLevel::ttl0);
    EXPECT_EQ(uninhabitedTechLevel(TechnologyLevel::tl2), TechnologyLevel::tl0);
    // 4+ belongs to the same notation as tl2, so it leads to tl0 as well.
    EXPECT_EQ(uninhabitedTechLevel(TechnologyLevel::tl4Plus), TechnologyLevel::tl0);
}
