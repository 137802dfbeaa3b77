// The tooltip an item view shows over a point of its rows, as a user's pointer resting there sees.
#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QToolTip>

namespace kelvara::test {

// The tooltip's text over `at`, in the view's viewport, or empty when none shows.
inline QString tooltipAt(QAbstractItemView& view, const QPoint& at)
{
    QToolTip::hideText();
    QHelpEvent help(QEvent::ToolTip, at, view.viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(view.viewport(), &help);
    const QString text = QToolTip::isVisible() ? QToolTip::text() : QString();
    // Taken down at once: hideText() lets it fade, still visible for a while.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->inherits("QTipLabel"))
            widget->hide();
    return text;
}

} // namespace kelvara::test
