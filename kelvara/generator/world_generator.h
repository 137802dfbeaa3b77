// Placing every body of a system around its stars: the main world, gas giants, belts, other worlds
// and their satellites, with the day and year of each.
#pragma once

#include "generator/tech_level_options.h"
#include "model/random_source.h"
#include "model/star.h"
#include "model/world_type.h"

#include <vector>

namespace kelvara {

// The orbit offset from the habitable zone that a roll of 2d6 (taken into 2 to 12) asks for a gas
// giant of the type: large -3 to +7, small -2 to +8, ice +1 to +11.
int gasGiantOrbitOffset(WorldType type, int roll);

// The orbit offset from the habitable zone that a roll of 2d6 asks for a planetoid belt.
int planetoidBeltOrbitOffset(int roll);

// The orbit number that a roll of 2d6 (2 to 12) asks for an other world; the last of them is
// sent outwards.
int otherWorldOrbit(int roll, bool last);

// The stars with every body of the system placed around them, in the order made: the main world in
// the first star's list (after the body it circles, when it is a satellite), then the gas giants,
// the planetoid belts and the other worlds, homed on the stars in turn and moved to the nearest
// free orbit up to 12 of their home star or the next star with room. Bodies beyond the room of
// all stars are left out, however many were asked for. Every body made here gets its satellites;
// every top-level world gets its day, year and tide lock. Stars without any world come back as
// they were given. populationCap is the most people a secondary world may have; techLevels set
// the tech levels of every world made here.
std::vector<Star> generateWorlds(RandomSource& random, std::vector<Star> stars,
                                 const WorldData& mainWorld, qint64 gasGiants,
                                 qint64 planetoidBelts, qint64 otherWorlds, qint64 populationCap,
                                 const TechLevelOptions& techLevels);

} // namespace kelvara
