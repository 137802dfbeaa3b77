// A whole star system from dice, and the other bodies of a system completed around its main world.
#pragma once

#include "generator/tech_level_options.h"
#include "model/random_source.h"
#include "model/star.h"
#include "model/star_system.h"

#include <optional>

namespace kelvara {

// A new system around `star` (rolled in orbit P when none is given), with a far companion when
// `binary`; the earlier spectral type becomes the primary. The main world is rolled in full, then
// every other body is placed around the stars; techLevels set the tech levels of every world.
StarSystem randomStarSystem(RandomSource& random, const std::optional<Star>& star, bool binary,
                            const TechLevelOptions& techLevels);

// The system with all its bodies rolled anew around its main world, which keeps its identity and
// profile and moves to the first star: the first world flagged as main world over all stars,
// else the first world of all. Gas giants and belts follow the system's counts, the other worlds
// fill up its total of worlds; secondary worlds have fewer people and no later tech level than
// the main world. A system without any world comes back unchanged.
StarSystem completeSystemAroundMainWorld(RandomSource& random, const StarSystem& system);

} // namespace kelvara
