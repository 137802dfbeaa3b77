// The fonts that the system summaries write their texts in.
#pragma once

#include <QFont>

namespace kelvara::summarystyle {

// The fixed-pitch face at the body size, or at the subheadline size.
QFont monospaced(const QFont& body);
QFont monospacedSubheadline(const QFont& body);
QFont subheadline(const QFont& body);
QFont footnote(const QFont& body);
QFont caption(const QFont& body);
QFont bold(const QFont& body);

} // namespace kelvara::summarystyle
