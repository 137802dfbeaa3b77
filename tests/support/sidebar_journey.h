// The main window as a user meets it: made active, and a tool chosen with a click in its sidebar.
#pragma once

#include "app/control_view.h"
#include "app/main_window.h"
#include "app/sidebar_view.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

namespace kelvara::test {

// Clicks the sidebar row of the destination. The column shows the new screen once control
// returns to the event loop, which this lets happen.
inline void clickSidebarRow(SidebarView& sidebar, const ControlDestination& destination)
{
    const int row = sidebar.rowOf(destination);
    ASSERT_GE(row, 0);
    const QModelIndex index = sidebar.model()->index(row, 0);
    sidebar.scrollTo(index);
    QTest::mouseClick(sidebar.viewport(), Qt::LeftButton, {}, sidebar.visualRect(index).center());
    QCoreApplication::processEvents();
}

// Clicks the destination's row, first opening its faction group with a click on the group's header
// when the row is not listed.
inline void openFromSidebar(SidebarView& sidebar, const ControlDestination& destination)
{
    if (destination.kind == ControlDestination::Kind::faction && sidebar.rowOf(destination) < 0) {
        const int group = sidebar.rowOfGroup(destination.factionValue->category);
        ASSERT_GE(group, 0);
        const QModelIndex index = sidebar.model()->index(group, 0);
        sidebar.scrollTo(index);
        QTest::mouseClick(sidebar.viewport(), Qt::LeftButton, {}, sidebar.visualRect(index).center());
        QCoreApplication::processEvents();
    }
    clickSidebarRow(sidebar, destination);
}

// The window made the active one, and its content; null when the window or its content is missing
// or never becomes active.
inline ControlView* activeContent(MainWindow* window)
{
    if (!window)
        return nullptr;
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        return nullptr;
    return qobject_cast<ControlView*>(window->content());
}

} // namespace kelvara::test
