// The satellites of a parent body: how many, in which orbits, of which kind.
#pragma once

#include "generator/orbit_zone.h"
#include "generator/tech_level_options.h"
#include "model/orbits.h"
#include "model/random_source.h"
#include "model/world_data.h"

#include <vector>

namespace kelvara {

// d6 - 1 around a gas giant; else d6 - 5, d6 - 4 or d6 - 3 in the inner, habitable or outer zone;
// at least 0.
int satelliteCount(RandomSource& random, bool gasGiant, OrbitZone zone);

// The satellites of a parent in `sunOrbit`, in the order they were made: each prefers the close
// or the far orbits by 2d6 - 2, takes a free orbit there (or on the other side), gets a type by
// the parent's zone and a profile no larger than the parent's size less one.
std::vector<WorldData> generateSatellites(RandomSource& random, Orbits sunOrbit, qint64 hzOffset,
                                          OrbitZone zone, bool gasGiant, qint64 parentSize,
                                          qint64 populationCap,
                                          const TechLevelOptions& techLevels);

} // namespace kelvara
