// A record's name or text as a list row shows it: on one line, with nothing drawn as a box.
#pragma once

#include <QString>

namespace kelvara {

// Each line break (CR LF, CR, LF, vertical tab, form feed, next line, line and paragraph
// separators) and each tab becomes one space; every other control character is left out. A text
// without any of them comes back unchanged, as the same shared string.
QString oneLineText(const QString& text);

} // namespace kelvara
