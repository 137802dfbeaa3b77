// The dice rules for the world profile of every world but the main world, and for world types.
#pragma once

#include "generator/orbit_zone.h"
#include "generator/tech_level_options.h"
#include "model/random_source.h"
#include "model/uwp.h"
#include "model/world_type.h"

#include <optional>

namespace kelvara {

// 2d6 - 2, where a 10 becomes d6 + 9: 0 to 15.
int randomWorldSize(RandomSource& random);
// 0 for size 0, else flux + size within 0 to 15.
int randomStandardAtmosphere(RandomSource& random, int size);
// 0 below size 2, else flux + atmosphere, 4 less unless the atmosphere is 2 to 9, within 0 to 10.
int randomHydrographics(RandomSource& random, int size, int atmosphere);
// The main world's form is 2d6 with a 12 becoming d4 + 11; the secondary form is 2d6 - 2, less 2
// for the atmospheres 2, 4, 7, 9, 11 and 12, less 1 without water, at least 0.
int randomPopulation(RandomSource& random, int atmosphere, int hydrographics, bool mainWorld);
// Government flux + population within 0 to 15, then law level flux + government within 0 to 18.
void rollGovernmentAndLawLevel(RandomSource& random, UWP& profile);
// Population minus d6: Y at 0 or less, H at 1 to 2, G at 3, F from 4.
Starport randomSecondaryStarport(RandomSource& random, qint64 population);

// The social codes, starport, tech level and density of a secondary world whose physical codes
// are fixed; a world whose population comes to 0 or less is uninhabited.
UWP completeSecondaryProfile(RandomSource& random, int size, int atmosphere, int hydrographics,
                             int populationModifier, qint64 populationCap,
                             const TechLevelOptions& techLevels, WorldType type);

// The profile of a secondary world of one of the types planet, bigWorld, worldlet, iceworld,
// innerWorld, stormWorld, radWorld and inferno (any other type is rolled as a planet). The
// rolled size is capped at sizeCap when there is one.
UWP secondaryWorldProfile(RandomSource& random, WorldType type, qint64 populationCap,
                          const TechLevelOptions& techLevels,
                          std::optional<int> sizeCap = std::nullopt);

// The type of a world that circles a star directly, by its orbit zone.
WorldType randomWorldType(RandomSource& random, OrbitZone zone);
// The type of a satellite, by the orbit zone of its parent.
WorldType randomSatelliteType(RandomSource& random, OrbitZone zone);

// A rolled bigWorld is named by its size: worldlet below 4, planet at 4 to 10; any world of
// size 0 is a planetoid belt.
WorldType correctedWorldType(WorldType rolled, qint64 size);

} // namespace kelvara
