// How a faction is shown in chips: its category symbol, its short code and its name as tooltip.
#pragma once

#include "model/faction.h"

#include <QWidget>

namespace kelvara {

class Chip;

// The category symbol, 3 pixels, then the short code (only the symbol when the code is empty),
// with the name as tooltip; in the text colour of the faction's colour on its fill.
Chip* factionChip(const Faction& faction, QWidget* parent = nullptr);
// The same symbol and code without a fill, in the palette's text colour, for screens that draw
// their own background.
Chip* factionBadge(const Faction& faction, QWidget* parent = nullptr);

} // namespace kelvara
