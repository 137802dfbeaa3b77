// The one-line world profile: code, multiplier, belts and gas giants, day and year, trade classes.
#pragma once

#include "model/uwp.h"
#include "model/world_data.h"

#include <QString>

namespace kelvara {

// Such as "A867A69-F NS 312 D:24h\Y:1.0y [Hi In]". With twoLines the bracketed trade classes start
// a second line. Counts of 10 and more are written as extended-hexadecimal letters.
QString uwpLineText(const UWP& uwp, int belts, int gasGiants, const WorldData& world, bool twoLines);

} // namespace kelvara
