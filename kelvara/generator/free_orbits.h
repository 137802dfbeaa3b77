// The search for a free orbit around a star and around a parent body.
#pragma once

#include "model/orbits.h"
#include "model/planet_orbits.h"

#include <optional>
#include <set>
#include <span>

namespace kelvara {

// The orbit with a number, which is taken into -1 to 20.
Orbits starOrbit(int number);

// The orbit numbers (0 to 20) already taken around one star.
using UsedStarOrbits = std::set<int>;
using UsedSatelliteOrbits = std::set<PlanetOrbits>;

// The free orbit nearest to `near` within 0 to maxOrbit (maxOrbit itself clamped to 0 to 20; a
// wanted orbit beyond the range starts at its end). At equal distance the inner orbit wins.
// None when every orbit of the range is used.
std::optional<int> freeStarOrbit(int near, const UsedStarOrbits& used, int maxOrbit);

// The preferred entry at `index` when it is free, else the first free preferred entry in list
// order, else the first free fallback entry; none when both lists are used up.
std::optional<PlanetOrbits> freeSatelliteOrbit(int index, std::span<const PlanetOrbits> preferred,
                                               std::span<const PlanetOrbits> fallback,
                                               const UsedSatelliteOrbits& used);

// Where a satellite may circle its parent: the close orbits B to L and the far orbits O to Y.
std::span<const PlanetOrbits> closeSatelliteOrbits();
std::span<const PlanetOrbits> farSatelliteOrbits();

} // namespace kelvara
