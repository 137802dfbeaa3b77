/*
 * Asks the font database at each call, so a display font that becomes available while the program
 * runs is found the next time.
 */
#include "widgets/map_font.h"

#include <QFontDatabase>

namespace kelvara {

QString mapFontFamily()
{
    const QString preferred = QStringLiteral("Nasalization");
    return QFontDatabase::hasFamily(preferred) ? preferred : mapFontFallbackFamily();
}

QString mapFontFallbackFamily()
{
    return QStringLiteral("DejaVu Sans");
}

QFont mapFont(qreal pointSize)
{
    QFont font(mapFontFamily());
    font.setPointSizeF(pointSize);
    return font;
}

} // namespace kelvara
