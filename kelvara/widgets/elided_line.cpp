#include "widgets/elided_line.h"

#include <QFontMetrics>

#include <algorithm>

namespace kelvara {

QString elidedLine(const QFontMetrics& metrics, const QString& text, int width)
{
    // No character a line draws is narrower than half a pixel, marks drawn over a letter aside, so
    // a line never shows more than two characters a pixel.
    const qsizetype measured = 2 * qsizetype(std::max(width, 64));
    if (text.size() <= measured)
        return metrics.elidedText(text, Qt::ElideRight, width);
    qsizetype kept = measured;
    if (text.at(kept - 1).isHighSurrogate())
        --kept;
    // The "…" after the start makes it end in "…" even when the start alone fits.
    return metrics.elidedText(text.left(kept) + QStringLiteral("…"), Qt::ElideRight, width);
}

} // namespace kelvara
