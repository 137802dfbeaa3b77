// The name under which pickers and lists show the system of a hex, and the order they offer hexes in.
#pragma once

#include "model/galactic_coordinates.h"
#include "model/hex_data.h"

#include <QString>

#include <vector>

namespace kelvara {

class ZozuvuzezUniverse;

// "Unknown" when no hex record stands at the coordinates, "Unnamed System" when the first one's
// system name shows nothing, otherwise that name on one line (a name of blanks is not empty).
QString systemName(const ZozuvuzezUniverse& universe, const GalacticCoordinates& at);

// Ascending by the system name lower-cased in the current locale, compared by the code points of
// the canonically composed texts (no collation: "Zeta" comes before "Ábaco"). Stable: hexes whose
// keys are equal keep their order, and systems without a name come first.
void sortHexesBySystemName(std::vector<HexData>& hexes);
// The same order over pointers, for lists that should not copy tens of thousands of records.
void sortHexesBySystemName(std::vector<const HexData*>& hexes);

} // namespace kelvara
