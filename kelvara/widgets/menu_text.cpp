/*
 * Turns a record's name into a menu entry in a fixed order: made one line, cut to a pixel width,
 * then escaped.
 */
#include "widgets/menu_text.h"

#include "model/one_line_text.h"
#include "widgets/elided_text.h"

#include <QMenu>
#include <QScreen>

#include <algorithm>

namespace kelvara {

QString menuText(QString text)
{
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

int recordEntryWidth(const QWidget& widget)
{
    const int letters = 40 * widget.fontMetrics().averageCharWidth();
    const QScreen* screen = widget.screen();
    return screen ? std::min(letters, screen->availableGeometry().width() / 3) : letters;
}

QAction* addRecordEntry(QMenu& menu, const QString& name)
{
    const ElidedText fitted = elidedText(oneLineText(name), menu.fontMetrics(), recordEntryWidth(menu));
    // Doubling the ampersands comes after the cut: each pair draws as one character, so measuring
    // the doubled text would cut names too early.
    QAction* action = menu.addAction(menuText(fitted.shown));
    action->setToolTip(fitted.toolTip);
    menu.setToolTipsVisible(true);
    return action;
}

} // namespace kelvara
