// The satellites of a parent body: how many, in which orbits, of which kind.
#pragma once

#include "generator/orbit_zone.h"
#include "model/random_source.h"

namespace kelvara {

// d6 - 1 around a gas giant; else d6 - 5, d6 - 4 or d6 - 3 in the inner, habitable or outer zone;
// at least 0.
int satelliteCount(RandomSource& random, bool gasGiant, OrbitZone zone);

} // namespace kelvara
