// The three orders of the system list: by coordinates, by system name and by main-world name.
#pragma once

#include "model/galactic_coordinates.h"
#include "model/hex_data.h"

#include <QCollator>
#include <QString>

namespace kelvara {

// The subsector of a hex counted row band by row band, four across: 4 × ⌊(row − 1) / 10⌋ +
// ⌊(column − 1) / 8⌋, with column and row below 1 counting as 1. Not limited to 16, so hexes beyond
// the sector's last row or column get indices of their own after those of its subsectors.
qint64 subsectorIndex(const GalacticCoordinates& coordinates);

// Whether a sorts before b: by sector X, sector Y, subsector index, column, then row. Within one
// subsector hexes run column by column, each column from the top row down. Equal coordinates give
// false both ways.
bool coordinateOrder(const GalacticCoordinates& a, const GalacticCoordinates& b);
bool coordinateOrder(const HexData& a, const HexData& b);

// The comparison of the name orders: case-insensitive, in the user's locale.
QCollator nameCollator();

// The name of a hex's main world, empty when it has none.
QString mainWorldName(const HexData& hex);

// A named system before an unnamed one; otherwise by the collator, and names it finds equal ("alpha"
// and "Alpha", or two empty names) by coordinateOrder.
bool systemNameOrder(const HexData& a, const HexData& b, const QCollator& collator);
// The same on the names of the main worlds; a system without a main world counts as unnamed.
bool mainWorldNameOrder(const HexData& a, const HexData& b, const QCollator& collator);

} // namespace kelvara
