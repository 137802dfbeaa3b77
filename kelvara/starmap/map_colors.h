// The fixed colours of the star map, in the sRGB the screen paints in.
#pragma once

#include "model/color_components.h"

#include <QColor>

namespace kelvara {

// Display P3 components converted to sRGB; components outside sRGB are clipped.
QColor mapColorFromDisplayP3(const ColorComponents& components);

// Behind the whole map: Display P3 (0.05, 0.06, 0.1).
QColor mapBackground();
// The platform's standard red, which marks capitals.
QColor mapStandardRed();

} // namespace kelvara
