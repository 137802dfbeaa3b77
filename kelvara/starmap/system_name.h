// The name under a system on the star map and whether it is written as a capital.
#pragma once

#include "model/star_system.h"

#include <QString>

namespace kelvara {

// "Unnamed" for an empty name; upper case when the main world's population digit is 9 or more.
QString mapSystemName(const StarSystem& system);
// Whether the main world is a subsector, sector or empire capital (the name is drawn red).
bool isCapitalSystem(const StarSystem& system);

} // namespace kelvara
