/*
 * Adds up a chip's width from symbol, gap, text and padding, the gap counting only between a
 * symbol and a text.
 */
#include "widgets/chip_geometry.h"

#include "widgets/elided_text.h"

#include <QFontMetrics>

namespace kelvara {

int chipWidth(const QFontMetrics& metrics, bool withSymbol, const QString& text, const QMargins& padding)
{
    int width = withSymbol ? metrics.height() : 0;
    if (!text.isEmpty())
        width += (width > 0 ? chipSymbolGap : 0) + boundedAdvance(metrics, text);
    return width + padding.left() + padding.right();
}

} // namespace kelvara
