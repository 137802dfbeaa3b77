/*
 * Derives the summary fonts from a body font passed in, so that they follow its size. Each
 * function returns a changed copy, and a body size given in pixels stays in pixels.
 */
#include "systems/widgets/summary_text_styles.h"

#include <QFontDatabase>

#include <algorithm>

namespace kelvara::summarystyle {

namespace {

// Fonts given in pixels (the world rows) shrink by the same amount in pixels.
QFont smaller(const QFont& body, qreal points)
{
    QFont font = body;
    // Points become pixels at 4/3, rounded: 2.5 points off an 18-pixel font takes 3 pixels and
    // gives 15. The floors of 8 pixels and 6 points keep small fonts legible.
    if (font.pixelSize() > 0)
        font.setPixelSize(std::max(font.pixelSize() - qRound(points * 4 / 3), 8));
    else if (font.pointSizeF() > 0)
        font.setPointSizeF(std::max<qreal>(font.pointSizeF() - points, 6.0));
    return font;
}

} // namespace

QFont monospaced(const QFont& body)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (body.pixelSize() > 0)
        font.setPixelSize(body.pixelSize());
    else if (body.pointSizeF() > 0)
        font.setPointSizeF(body.pointSizeF());
    return font;
}

QFont monospacedSubheadline(const QFont& body)
{
    return smaller(monospaced(body), 1.0);
}

QFont subheadline(const QFont& body)
{
    return smaller(body, 1.0);
}

QFont footnote(const QFont& body)
{
    return smaller(body, 2.0);
}

QFont caption(const QFont& body)
{
    return smaller(body, 2.5);
}

QFont bold(const QFont& body)
{
    QFont font = body;
    font.setBold(true);
    return font;
}

} // namespace kelvara::summarystyle
