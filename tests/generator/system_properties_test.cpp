/*
 * Rolls a thousand systems, completes each of them again around its main world, and holds both
 * results against one set of rules. The rules cover orbits, satellites, technology levels, the
 * count of worlds and the main world, and end with a round trip through JSON text. Exact values
 * are not checked, only what must be true whatever the dice say. The seed decides both the dice
 * and the options, so a failing seed named in the output can be run again.
 */
#include "generator/orbit_zone.h"
#include "generator/system_generator.h"
#include "model/star_system.h"

#include "support/seeded_random_source.h"
#include "support/json_text.h"

#include <gtest/gtest.h>

#include <QJsonDocument>

#include <set>
#include <string>

using namespace kelvara;

namespace {

bool isSatelliteKind(WorldType type)
{
    return type == WorldType::closeSatelliteGG || type == WorldType::farSatelliteGG
        || type == WorldType::closeSatelliteP || type == WorldType::farSatelliteP;
}

// The most satellites a parent can have by its kind and zone.
int satelliteLimit(const WorldData& parent, int habitableZone)
{
    // These limits are what a six gives in the satellite roll: 5 for a giant, otherwise 1, 2 or 3
    // from the inner to the outer zone. A giant's zone does not matter.
    if (isGasGiant(parent.type))
        return 5;
    switch (orbitZone(rawValue(parent.sunOrbit), habitableZone)) {
    case OrbitZone::inner: return 1;
    case OrbitZone::habitable: return 2;
    case OrbitZone::outer: return 3;
    }
    return 0;
}

bool levelWithin(TechnologyLevel level, TechnologyLevel maximum)
{
    // Both parts are needed: ttl9 under a maximum of tl6 already fails on the notation, whatever
    // the order of the two values says.
    return usesTravellerNotation(level) == usesTravellerNotation(maximum) && !(maximum < level);
}

// Everything that must hold for a generated system; failures name the system's seed.
void checkSystem(const StarSystem& system, TechnologyLevel maximum, const std::string& where)
{
    SCOPED_TRACE(where);
    ASSERT_FALSE(system.stars.empty());
    qint64 topLevel = 0;
    int mainWorlds = 0;
    for (const Star& star : system.stars) {
        topLevel += qint64(star.worlds.size());
        const int habitableZone = rawValue(star.habitableZoneOrbit());
        // A multiset keeps duplicates, so an orbit used twice has a count of 2 below. A plain set
        // would hide it.
        std::multiset<int> orbits;
        for (const WorldData& world : star.worlds) {
            // Only top-level worlds are counted, so a main world that is a satellite must stand in
            // the star's list beside its parent, not among the parent's moons.
            if (world.mainWorld) {
                ++mainWorlds;
                EXPECT_GE(rawValue(world.sunOrbit), 0);
                EXPECT_LE(rawValue(world.sunOrbit), 20);
            } else {
                EXPECT_EQ(world.satelliteOrbit, PlanetOrbits::planetOrbit0);
                // The body a satellite main world circles shares its orbit, which may lie beyond 12.
                const bool parentOfMain = system.mainWorld()
                    && isSatelliteKind(system.mainWorld()->type)
                    && world.sunOrbit == system.mainWorld()->sunOrbit;
                EXPECT_GE(rawValue(world.sunOrbit), 0);
                if (!parentOfMain) {
                    EXPECT_LE(rawValue(world.sunOrbit), 12);
                }
                EXPECT_TRUE(levelWithin(world.uwp.techLevel, maximum));
                // The offset is counted from the star's habitable zone: with the zone at 3, a
                // world in orbit 5 has offset 2 and one in orbit 1 has -2.
                EXPECT_EQ(world.hzOffset, rawValue(world.sunOrbit) - habitableZone);
            }
            // Leaves out just one world, a main world that is a satellite. It shares its parent's
            // orbit by design and would otherwise count as a clash.
            if (!isSatelliteKind(world.type) || !world.mainWorld)
                orbits.insert(rawValue(world.sunOrbit));
            EXPECT_EQ(world.yearLength, star.orbitalPeriodHours(world.sunOrbit));

            EXPECT_LE(int(world.satellites.size()), satelliteLimit(world, habitableZone));
            if (isSatelliteKind(world.type)) {
                EXPECT_TRUE(world.satellites.empty());
            }
            std::set<PlanetOrbits> satelliteOrbits;
            for (const WorldData& moon : world.satellites) {
                // The insert reports false for an orbit already taken, so this is the check that
                // no two moons of a parent share one.
                EXPECT_TRUE(satelliteOrbits.insert(moon.satelliteOrbit).second);
                EXPECT_NE(moon.satelliteOrbit, PlanetOrbits::planetOrbit0);
                EXPECT_NE(moon.satelliteOrbit, PlanetOrbits::planetOrbitA);
                EXPECT_NE(moon.satelliteOrbit, PlanetOrbits::planetOrbitM);
                EXPECT_NE(moon.satelliteOrbit, PlanetOrbits::planetOrbitN);
                EXPECT_NE(moon.satelliteOrbit, PlanetOrbits::planetOrbitZ);
                // A moon is at least one size smaller than its parent: size 7 allows up to 6. The
                // lower bound of 0 lets parents of size 0 have moons of size 0.
                EXPECT_LE(moon.uwp.size, std::max<qint64>(world.uwp.size - 1, 0));
                EXPECT_EQ(moon.sunOrbit, world.sunOrbit);
                EXPECT_TRUE(moon.satellites.empty());
                EXPECT_EQ(moon.dayLength, 0);
                EXPECT_TRUE(levelWithin(moon.uwp.techLevel, maximum));
            }
        }
        for (int orbit : orbits)
            EXPECT_EQ(orbits.count(orbit), 1u) << "orbit " << orbit << " used twice";
    }
    EXPECT_EQ(mainWorlds, 1);
    // The stored total covers top-level worlds of all stars, without moons.
    EXPECT_EQ(system.totalNumberOfWorlds, topLevel);

    // Going through bytes, not just objects, also proves that numbers and strings survive being
    // written and parsed.
    const QByteArray saved = QJsonDocument(test::toJsonObject(system)).toJson();
    EXPECT_EQ(test::fromQJson<StarSystem>(QJsonDocument::fromJson(saved).object()), system);
}

} // namespace

TEST(SystemProperties, ThousandRolledSystems)
{
    const std::vector<TechnologyLevel> maxima{TechnologyLevel::tl4, TechnologyLevel::tl6,
                                              TechnologyLevel::ttl12, TechnologyLevel::ttl22};
    for (quint64 seed = 0; seed < 1000; ++seed) {
        auto random = seededRandomSource(seed);
        const TechnologyLevel maximum = maxima[seed % maxima.size()];
        // Seed 5, for example, gives maximum tl6 (5 % 4 = 1), a rolled level (5 % 3 = 2) and a
        // companion (5 is odd). The mix of options repeats every 12 seeds.
        const TechLevelOptions techLevels{.maxTechLevel = maximum, .randomTechLevel = seed % 3 != 0};
        const StarSystem system = randomStarSystem(random, std::nullopt, seed % 2 == 1, techLevels);
        checkSystem(system, maximum, "rolled system " + std::to_string(seed));
        // A failed assertion inside the helper only leaves the helper, so the loop has to stop by
        // itself. Stopping here also guarantees that there is a main world to dereference below.
        if (::testing::Test::HasFailure())
            return;

        // Completed anew around its main world, capped by the main world's level.
        const StarSystem completed = completeSystemAroundMainWorld(random, system);
        checkSystem(completed, system.mainWorld()->uwp.techLevel,
                    "completed system " + std::to_string(seed));
        EXPECT_EQ(completed.mainWorld()->id, system.mainWorld()->id);
        if (::testing::Test::HasFailure())
            return;
    }
}
