// The display font of the program's headings and map: "Nasalization" when installed.
#pragma once

#include <QFont>
#include <QString>

namespace kelvara {

// "Nasalization" when the font database has it, otherwise the one fallback family below.
QString mapFontFamily();
// The family the program uses when "Nasalization" is not installed.
QString mapFontFallbackFamily();
QFont mapFont(qreal pointSize);

} // namespace kelvara
