// Screen colours for the palette values of the model, which are given in Display P3.
#pragma once

#include "model/color_components.h"

#include <QColor>

namespace kelvara {

// The colour in sRGB, the space the screens paint in; components outside it are clipped.
QColor displayColor(const ColorComponents& components);

} // namespace kelvara
