// The tooltip a list shows over one of its rows, as a user's pointer resting on it asks for.
#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>

namespace kelvara::test {

// Takes down a tooltip at once; QToolTip::hideText() lets it fade, still visible for a while.
inline void takeDownTooltip()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->inherits("QTipLabel"))
            widget->hide();
}

// The tooltip over the row's middle, or empty when none shows.
inline QString tooltipOverRow(QAbstractItemView& view, const QModelIndex& index)
{
    takeDownTooltip();
    view.scrollTo(index);
    const QPoint at = view.visualRect(index).center();
    QHelpEvent help(QEvent::ToolTip, at, view.viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(view.viewport(), &help);
    const QString text = QToolTip::isVisible() ? QToolTip::text() : QString();
    takeDownTooltip();
    return text;
}

} // namespace kelvara::test
