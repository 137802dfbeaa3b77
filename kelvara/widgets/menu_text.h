// A text of the user's as a menu entry or a button shows it.
#pragma once

#include <QString>

namespace kelvara {

// Menus and buttons take "&" as the mark of a keyboard shortcut: each one is doubled, so that a
// name such as "Tom & Jerry" shows as typed and makes no shortcut.
QString menuText(QString text);

} // namespace kelvara
