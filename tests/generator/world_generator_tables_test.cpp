/*
 * Pins down the lookup tables of the world generator: orbit offsets and orbits for each sum of two
 * dice, the number of satellites for a die, parent and zone, and the descriptive notes of giants.
 * The functions are called directly with a roll or size; only the satellite count draws a die,
 * which is scripted.
 */
#include "generator/gas_giant_world.h"
#include "generator/satellites.h"
#include "generator/world_generator.h"

#include "roll_script.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kelvara;
using namespace kelvara::testing;

TEST(WorldGeneratorTables, GasGiantOrbitOffsets)
{
    const std::vector<int> large{-3, -2, -1, 0, 1, 2, 3, 4, 5, 6, 7};
    const std::vector<int> small{-2, -1, 0, 1, 2, 3, 4, 5, 6, 7, 8};
    const std::vector<int> ice{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    for (int roll = 2; roll <= 12; ++roll) {
        // Two dice give 2 to 12, so roll 2 is entry 0. The columns amount to roll - 5 for large
        // giants, roll - 4 for small ones and roll - 1 for ice giants: a 7 gives 2, 3 and 6.
        const size_t i = size_t(roll - 2);
        EXPECT_EQ(gasGiantOrbitOffset(WorldType::largeGasGiant, roll), large[i]) << roll;
        EXPECT_EQ(gasGiantOrbitOffset(WorldType::smallGasGiant, roll), small[i]) << roll;
        EXPECT_EQ(gasGiantOrbitOffset(WorldType::iceGiant, roll), ice[i]) << roll;
        EXPECT_EQ(planetoidBeltOrbitOffset(roll), roll - 3);
    }
}

TEST(WorldGeneratorTables, OtherWorldOrbits)
{
    // From 7 downwards the orbits are even, 0 to 10, and from 8 upwards odd, 1 to 9, so each orbit
    // from 0 to 10 belongs to one roll. The second list is 19 - roll: 2 gives 17 and 12 gives 7.
    const std::vector<int> others{10, 8, 6, 4, 2, 0, 1, 3, 5, 7, 9};
    const std::vector<int> last{17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7};
    for (int roll = 2; roll <= 12; ++roll) {
        EXPECT_EQ(otherWorldOrbit(roll, false), others[size_t(roll - 2)]) << roll;
        EXPECT_EQ(otherWorldOrbit(roll, true), last[size_t(roll - 2)]) << roll;
    }
}

TEST(WorldGeneratorTables, SatelliteCountsByParentAndZone)
{
    struct Case {
        bool gasGiant;
        OrbitZone zone;
        int face;
        int count;
    };
    // The expected counts are the die less 1 for giants, less 5 in the inner, 4 in the habitable
    // and 3 in the outer zone, never below 0. An inner world thus needs a six for its single
    // satellite.
    const std::vector<Case> cases{
        {true, OrbitZone::inner, 6, 5},      {true, OrbitZone::outer, 1, 0},
        {true, OrbitZone::habitable, 3, 2},  {false, OrbitZone::inner, 6, 1},
        {false, OrbitZone::inner, 5, 0},     {false, OrbitZone::inner, 1, 0},
        {false, OrbitZone::habitable, 6, 2}, {false, OrbitZone::habitable, 4, 0},
        {false, OrbitZone::outer, 6, 3},     {false, OrbitZone::outer, 3, 0},
    };
    for (const Case& c : cases) {
        ScriptedRandomSource random{ScriptedRandomSource::die(c.face)};
        EXPECT_EQ(satelliteCount(random, c.gasGiant, c.zone), c.count)
            << (c.gasGiant ? "gas giant" : "world") << " zone " << int(c.zone) << " d6 " << c.face;
        EXPECT_TRUE(random.finished());
    }
}

TEST(WorldGeneratorTables, GasGiantNotes)
{
    // The type sets the opening words, the size sets diameter and gravity. Sizes 21, 27 and 31
    // also carry a comparison in brackets.
    EXPECT_EQ(gasGiantNotes(21, WorldType::smallGasGiant),
              QStringLiteral("Small Gas Giant (Neptune), 30,000 mi diameter, 1.2 G."));
    EXPECT_EQ(gasGiantNotes(27, WorldType::smallGasGiant),
              QStringLiteral("Small Gas Giant (Jupiter), 90,000 mi diameter, 2.5 G."));
    EXPECT_EQ(gasGiantNotes(31, WorldType::largeGasGiant),
              QStringLiteral("Large Gas Giant (8 Mj), 250,000 mi diameter, 2.6 G."));
    // These sizes have no comparison, so no opening bracket may appear, not even an empty pair.
    for (qint64 size : {22, 23, 24, 26})
        EXPECT_FALSE(gasGiantNotes(size, WorldType::iceGiant).contains(QLatin1Char('('))) << size;
    EXPECT_EQ(gasGiantNotes(22, WorldType::iceGiant),
              QStringLiteral("Ice Giant, 40,000 mi diameter, 1.2 G."));
}
