// The colour of a text drawn on a coloured fill (chips, badges), chosen from the fill's luminance.
#pragma once

#include <QColor>

namespace kelvara {

// The relative luminance of an sRGB colour, 0 for black to 1 for white; alpha is ignored.
double relativeLuminance(const QColor& color);
// The contrast ratio of two opaque colours, from 1 (the same) to 21 (black and white).
double contrastRatio(const QColor& first, const QColor& second);
// Black or white, whichever stands out more on the opaque fill: at least 4.5 : 1 on any fill.
QColor readableTextColor(const QColor& fill);

} // namespace kelvara
