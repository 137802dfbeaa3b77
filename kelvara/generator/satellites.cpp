/*
 * Rolls the moons of one parent and gives each an orbit that no sibling holds. The count is
 * settled first; then each moon draws its side, position, type and profile in turn. The set of
 * used orbits lives for one call, so different parents do not compete.
 */
#include "generator/satellites.h"

#include "generator/dice.h"
#include "generator/free_orbits.h"
#include "generator/generated_world.h"
#include "generator/world_profile_rules.h"

#include <algorithm>

namespace kelvara {

int satelliteCount(RandomSource& random, bool gasGiant, OrbitZone zone)
{
    int less = 3;
    if (gasGiant)
        less = 1;
    else if (zone == OrbitZone::inner)
        less = 5;
    else if (zone == OrbitZone::habitable)
        less = 4;
    return std::max(dice::d6(random) - less, 0);
}

std::vector<WorldData> generateSatellites(RandomSource& random, Orbits sunOrbit, qint64 hzOffset,
                                          OrbitZone zone, bool gasGiant, qint64 parentSize,
                                          qint64 populationCap,
                                          const TechLevelOptions& techLevels)
{
    const int count = satelliteCount(random, gasGiant, zone);
    // A parent of size 8 allows moons up to 7; size 1 or less gives a cap of 0.
    const int sizeCap = int(std::clamp<qint64>(parentSize - 1, 0, 1000));
    UsedSatelliteOrbits used;
    std::vector<WorldData> satellites;
    for (int i = 0; i < count; ++i) {
        // True for 2d6 of 7 or less, 21 chances in 36.
        const bool close = dice::twoD6(random) - 2 <= 5;
        const int index = dice::flux(random) + 5;
        const auto orbit = close
            ? freeSatelliteOrbit(index, closeSatelliteOrbits(), farSatelliteOrbits(), used)
            : freeSatelliteOrbit(index, farSatelliteOrbits(), closeSatelliteOrbits(), used);
        // At most five moons share the 22 orbits of both lists, so one is found; the check guards
        // the dereference.
        if (!orbit)
            continue;
        used.insert(*orbit);
        const WorldType rolled = randomSatelliteType(random, zone);
        const UWP profile = secondaryWorldProfile(random, rolled, populationCap, techLevels, sizeCap);
        // The correction needs the rolled size, so it waits until the profile exists.
        satellites.push_back(generatedWorld(correctedWorldType(rolled, profile.size), sunOrbit,
                                            *orbit, hzOffset, profile));
    }
    return satellites;
}

} // namespace kelvara
