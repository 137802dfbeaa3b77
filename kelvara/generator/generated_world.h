// A fresh world record as the generator makes it, around a profile it has rolled.
#pragma once

#include "model/world_data.h"

namespace kelvara {

// A new identifier, no name, not the main world, no satellites, day and year 0, not locked, human,
// no factions or tags, empty notes and image, and the trade classes that its profile and climate
// give.
WorldData generatedWorld(WorldType type, Orbits sunOrbit, PlanetOrbits satelliteOrbit,
                         qint64 hzOffset, const UWP& uwp);

} // namespace kelvara
