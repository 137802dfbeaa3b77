#include "generator/satellites.h"

#include "generator/dice.h"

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

} // namespace kelvara
