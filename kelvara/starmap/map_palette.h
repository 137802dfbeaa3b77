// The named colours of the star map's layers, in the sRGB the screen paints in.
#pragma once

#include "model/faction_color.h"
#include "model/nebula_type.h"

#include <QColor>

namespace kelvara {

// The platform's standard colours beside mapStandardRed().
QColor mapStandardYellow();
QColor mapStandardGreen();
QColor mapStandardBlue();
QColor mapStandardBrown();

// A palette colour of a faction, region or label, converted once per case.
QColor mapColor(FactionColor color);

// The haze and name colour of a nebula type, at full opacity.
QColor nebulaColor(NebulaType type);

// The colour of a route segment whose rutters disagree: the standard brown.
QColor mixedRouteColor();

} // namespace kelvara
