// The shape every chip shares, whether a Chip widget or a delegate draws it.
#pragma once

#include <QMargins>
#include <QString>

class QFontMetrics;

namespace kelvara {

// The corners' radius of a chip's rounded rectangle.
inline constexpr qreal chipRadius = 5;
// The room between a chip's symbol and its text.
inline constexpr int chipSymbolGap = 3;

// A chip's own width: its padding, its symbol (a square as high as a line of the font) when it has
// one, and its text as boundedAdvance measures it (a text wider than any screen is not shaped whole).
int chipWidth(const QFontMetrics& metrics, bool withSymbol, const QString& text, const QMargins& padding);

} // namespace kelvara
