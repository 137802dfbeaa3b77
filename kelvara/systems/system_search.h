// What the system list's search looks at: a hex's address with its subsector letter, the system's
// name and the names of its worlds.
#pragma once

#include "model/galactic_coordinates.h"
#include "model/hex_data.h"

#include <QString>

namespace kelvara {

// The search text without white space and line breaks at either end.
QString trimmedSearchText(const QString& searchText);

// The address as the search sees it: "00-0102 A".
QString searchAddressText(const GalacticCoordinates& coordinates);

// Whether the hex passes a trimmed search text: every hex passes an empty one; otherwise the text
// must be contained, ignoring letter case, in the address text, the system's name or the name of a
// world of one of its stars' own lists (satellites are not searched), names as shown (oneLineText).
bool matchesSystemSearch(const HexData& hex, const QString& trimmedText);

} // namespace kelvara
