/*
 * Pins down how a free orbit is chosen when others are used. Star orbits are searched by distance
 * from a wanted number, satellite orbits by their place in two lists. The functions take no random
 * source, so plain inputs and expected values are enough.
 */
#include "generator/free_orbits.h"
#include "generator/orbit_zone.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kelvara;

TEST(FreeStarOrbit, FindsTheNearestFreeOrbitInnerSideFirst)
{
    // With 3 to 7 used and 5 wanted, distances 0, 1 and 2 are all taken; at distance 3 the inner
    // orbit 2 is tried before 8.
    struct Case {
        int near;
        UsedStarOrbits used;
        int maxOrbit;
        std::optional<int> expected;
    };
    const std::vector<Case> cases{
        {5, {}, 12, 5},
        {5, {5}, 12, 4},                    // equal distance: the inner orbit wins
        {5, {4, 5}, 12, 6},
        {5, {3, 4, 5, 6}, 12, 7},
        {5, {3, 4, 5, 6, 7}, 12, 2},
        {15, {}, 12, 12},                   // beyond the range: starts at its end
        {15, {12}, 12, 11},
        {-3, {}, 12, 0},                    // below the range: starts at 0
        {0, {0}, 12, 1},
        {12, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 12, std::nullopt},
        {3, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 12, 12},
        {0, {0}, 0, std::nullopt},
        {25, {}, 30, 20},                   // the maximum itself never exceeds 20
    };
    for (const Case& c : cases)
        EXPECT_EQ(freeStarOrbit(c.near, c.used, c.maxOrbit), c.expected) << "near " << c.near;
}

TEST(FreeSatelliteOrbit, PrefersTheIndexThenThePreferredListThenTheFallback)
{
    const auto close = closeSatelliteOrbits();
    const auto far = farSatelliteOrbits();
    ASSERT_EQ(close.size(), 11u);
    ASSERT_EQ(far.size(), 11u);
    EXPECT_EQ(close.front(), PlanetOrbits::planetOrbitB);
    EXPECT_EQ(close.back(), PlanetOrbits::planetOrbitL);
    EXPECT_EQ(far.front(), PlanetOrbits::planetOrbitO);
    EXPECT_EQ(far.back(), PlanetOrbits::planetOrbitY);

    // The index counts from zero, so 5 is G. Once G is used, the search goes to the front of the
    // preferred list and gives B, not the neighbour H.
    EXPECT_EQ(freeSatelliteOrbit(5, close, far, {}), PlanetOrbits::planetOrbitG);
    EXPECT_EQ(freeSatelliteOrbit(5, close, far, {PlanetOrbits::planetOrbitG}),
              PlanetOrbits::planetOrbitB);
    EXPECT_EQ(freeSatelliteOrbit(0, far, close, {PlanetOrbits::planetOrbitO}),
              PlanetOrbits::planetOrbitP);

    // With the preferred list used up, the fallback list is read from its front, whatever the
    // index.
    UsedSatelliteOrbits used(close.begin(), close.end());
    EXPECT_EQ(freeSatelliteOrbit(3, close, far, used), PlanetOrbits::planetOrbitO);
    used.insert(far.begin(), far.end());
    EXPECT_EQ(freeSatelliteOrbit(3, close, far, used), std::nullopt);
}

TEST(OrbitZone, SplitsTwoOrbitsAroundTheHabitableZone)
{
    // Orbits within one step of the habitable number count as habitable; two steps away is already
    // inner or outer.
    EXPECT_EQ(orbitZone(1, 3), OrbitZone::inner);
    EXPECT_EQ(orbitZone(2, 3), OrbitZone::habitable);
    EXPECT_EQ(orbitZone(4, 3), OrbitZone::habitable);
    EXPECT_EQ(orbitZone(5, 3), OrbitZone::outer);
    EXPECT_EQ(orbitZone(-1, 0), OrbitZone::habitable);
}

TEST(StarOrbit, TakesTheNumberIntoRange)
{
    EXPECT_EQ(starOrbit(-5), Orbits::starOrbitP);
    EXPECT_EQ(starOrbit(7), Orbits::starOrbit7);
    EXPECT_EQ(starOrbit(25), Orbits::starOrbit20);
}
