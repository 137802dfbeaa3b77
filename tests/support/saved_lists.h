// Deleting a row of a screen's list through its context menu, and reading back what was saved.
#pragma once

#include "model/store/universe_folder.h"
#include "model/zozuvuzez_universe.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QListView>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <memory>

namespace kelvara::test {

// Expects the open popup to be a menu with "Delete" alone in it, chooses it and closes the menu.
inline void chooseDeleteInOpenMenu()
{
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions()[0]->text(), "Delete");
    menu->actions()[0]->trigger();
    menu->close();
}

// A right click on the list's row as the platform delivers it: the button goes down, the context
// menu is asked for (a menu opened then runs until closed), the button comes up.
inline void rightClickRow(QListView* list, int row)
{
    const QPoint at = list->visualRect(list->model()->index(row, 0)).center();
    QTest::mousePress(list->viewport(), Qt::RightButton, {}, at);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &event);
    QTest::mouseRelease(list->viewport(), Qt::RightButton, {}, at);
}

// Opens the context menu of `row` with a right click, expects "Delete" alone in it and chooses it.
inline void deleteFromContextMenu(QListView* list, int row)
{
    bool chosen = false;
    QTimer::singleShot(0, [&] {
        chooseDeleteInOpenMenu();
        chosen = true;
    });
    rightClickRow(list, row);
    EXPECT_TRUE(chosen);
    QCoreApplication::processEvents();
}

// The universe as its file on disk holds it; none (and a failure) when the file does not read.
inline std::unique_ptr<ZozuvuzezUniverse> universeOnDisk(const QString& path, const UniverseFolder& folder)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    auto read = ZozuvuzezUniverse::read(file.readAll(), folder);
    EXPECT_TRUE(read.universe) << read.error.toStdString();
    return std::move(read.universe);
}

} // namespace kelvara::test
