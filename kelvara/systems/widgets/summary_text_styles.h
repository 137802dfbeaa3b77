// The fonts and the secondary colour that the system summaries write their texts in.
#pragma once

#include <QColor>
#include <QFont>

class QLabel;
class QWidget;

namespace kelvara::summarystyle {

// The fixed-pitch face at the body size, or at the subheadline size.
QFont monospaced(const QFont& body);
QFont monospacedSubheadline(const QFont& body);
QFont subheadline(const QFont& body);
QFont footnote(const QFont& body);
QFont caption(const QFont& body);
QFont bold(const QFont& body);
// The colour of texts that stand back: counts, satellites, profile lines.
QColor secondaryColor(const QWidget& widget);
void setSecondary(QLabel& label);

} // namespace kelvara::summarystyle
