// Placing every body of a system around its stars: the main world, gas giants, belts, other worlds
// and their satellites, with the day and year of each.
#pragma once

#include "model/world_type.h"

namespace kelvara {

// The orbit offset from the habitable zone that a roll of 2d6 (taken into 2 to 12) asks for a gas
// giant of the type: large -3 to +7, small -2 to +8, ice +1 to +11.
int gasGiantOrbitOffset(WorldType type, int roll);

// The orbit offset from the habitable zone that a roll of 2d6 asks for a planetoid belt.
int planetoidBeltOrbitOffset(int roll);

// The orbit number that a roll of 2d6 (2 to 12) asks for an other world; the last of them is
// sent outwards.
int otherWorldOrbit(int roll, bool last);

} // namespace kelvara
