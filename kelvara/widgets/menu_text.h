// A text of the user's as a menu entry or a button shows it.
#pragma once

#include <QString>

class QAction;
class QMenu;
class QWidget;

namespace kelvara {

// Menus and buttons take "&" as the mark of a keyboard shortcut: each one is doubled, so that a
// name such as "Tom & Jerry" shows as typed and makes no shortcut.
QString menuText(QString text);

// The widest a record's name is drawn in a menu shown over `widget`, in pixels: forty average
// letters of its font, and never more than a third of its screen.
int recordEntryWidth(const QWidget& widget);

// An entry of a menu that lists records by name: the name on one line, as typed (menuText), cut
// with "…" to recordEntryWidth, with the whole name as the entry's tooltip. The menu shows its
// entries' tooltips from then on.
QAction* addRecordEntry(QMenu& menu, const QString& name);

} // namespace kelvara
