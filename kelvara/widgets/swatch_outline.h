// The thin outline around colour swatches, so that a pale swatch still shows on a white list.
#pragma once

#include <QPen>

namespace kelvara {

// One pixel of translucent black: draw it half a pixel inside the swatch's rectangle.
QPen swatchOutlinePen();

} // namespace kelvara
