/*
 * Builds the outline pen: black at alpha 70 of 255.
 */
#include "widgets/swatch_outline.h"

namespace kelvara {

QPen swatchOutlinePen()
{
    return QPen(QColor(0, 0, 0, 70), 1);
}

} // namespace kelvara
