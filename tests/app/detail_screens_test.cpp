/*
 * Drives a control view over a universe in a temporary home with simulated mouse clicks, to check
 * that a tool chosen in the sidebar brings up a working screen in the detail column. Both tests
 * build the manager, the open-window action and the view on the stack in that order, so the view
 * is destroyed first. Once a tool is chosen, pending events have to be processed before the
 * column's screen is read. One test follows a generated system into memory, onto disk and through
 * a failed save; the other checks the listed system and the window request that a button sends.
 */
#include "app/app_information.h"
#include "app/control_view.h"
#include "app/detail_column.h"
#include "app/sidebar_view.h"
#include "app/warning_banner.h"
#include "generator/widgets/system_generator_view.h"
#include "model/store/universe_manager.h"
#include "program/standard_screens.h"
#include "systems/system_list_model.h"
#include "systems/widgets/system_list_page.h"
#include "systems/widgets/system_list_view.h"
#include "widgets/open_window_action.h"
#include "support/temp_home.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace kelvara;

namespace {

// Finds the row through its destination, so the tests don't depend on the order of the tools. The
// view has to be shown beforehand, because the click goes to the middle of the rectangle the row
// takes on screen.
void chooseTool(ControlView& view, ControlDestination::Kind kind)
{
    SidebarView& sidebar = *view.sidebar();
    const QModelIndex index = sidebar.model()->index(sidebar.rowOf(ControlDestination::of(kind)), 0);
    QTest::mouseClick(sidebar.viewport(), Qt::LeftButton, {}, sidebar.visualRect(index).center());
}

} // namespace

TEST(DetailScreens, TheGeneratorToolSavesIntoTheUniverseAndAFailedSaveIsReported)
{
    test::TempHome home;
    UniverseManager manager(home.folder(), home.settings());
    ZozuvuzezUniverse& universe = *manager.current();
    OpenWindowAction openWindow;
    ControlView view(manager, universe, BuildInformation::current(), standardScreens(openWindow));
    view.resize(1200, 800);
    view.show();

    chooseTool(view, ControlDestination::Kind::generator);
    // The column shows the new screen from the event loop; showing it rolls the first system.
    QCoreApplication::processEvents();
    auto* generator = qobject_cast<SystemGeneratorView*>(view.detail()->screen());
    ASSERT_NE(generator, nullptr);
    EXPECT_EQ(generator->controller().starSystem().stars.size(), 1u);
    auto* store = generator->findChild<QPushButton*>(QStringLiteral("storeButton"));
    ASSERT_NE(store, nullptr);
    // Set KELVARA_SCREENSHOT_DIR to look at the screen in its window.
    const QString screenshots = qEnvironmentVariable("KELVARA_SCREENSHOT_DIR");
    if (!screenshots.isEmpty()) {
        QTest::qWait(50);
        EXPECT_TRUE(view.grab().save(QDir(screenshots).filePath(QStringLiteral("generator_in_window.png"))));
    }

    QTest::mouseClick(store, Qt::LeftButton);
    ASSERT_EQ(universe.data().size(), 1u);
    // From here the button overwrites the stored record instead of adding another, which is why
    // the universe still holds one record after the second press below.
    EXPECT_EQ(store->text(), "Replace");
    QFile file(universe.fileURL());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Reading the file back with the universe's own reader checks the whole round trip, not just
    // that a file was written.
    const auto fromDisk = ZozuvuzezUniverse::read(file.readAll(), universe.folder()).universe;
    ASSERT_TRUE(fromDisk);
    EXPECT_EQ(fromDisk->data(), universe.data());

    // A plain file where the universes folder should be makes the next save fail: the record
    // stays in memory and the window says that the file was not written.
    const QString folder = manager.folder().universesPath();
    // The folder has to go first, since a file can't be created at a path that a folder still
    // takes.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // A new system is generated before storing again, so the comparison below shows that the
    // second store reached memory and isn't met by the first record left in place.
    QTest::mouseClick(generator->findChild<QPushButton*>(QStringLiteral("generateButton")), Qt::LeftButton);
    QTest::mouseClick(store, Qt::LeftButton);
    ASSERT_EQ(universe.data().size(), 1u);
    EXPECT_EQ(universe.data().front().starSystem.stars, generator->controller().starSystem().stars);
    EXPECT_TRUE(view.saveWarning()->isVisible());
}

TEST(DetailScreens, TheSystemListToolListsTheSystemsAndAsksForTheReferenceWindow)
{
    test::TempHome home;
    UniverseManager manager(home.folder(), home.settings());
    ZozuvuzezUniverse& universe = *manager.current();
    HexData hex;
    hex.id = QUuid::createUuid();
    hex.coordinates = {0, 0, 1, 2};
    hex.starSystem.name = QStringLiteral("Regina");
    universe.setData({hex});
    OpenWindowAction openWindow;
    QSignalSpy requests(&openWindow, &OpenWindowAction::requested);
    ControlView view(manager, universe, BuildInformation::current(), standardScreens(openWindow));
    view.resize(1200, 800);
    view.show();

    chooseTool(view, ControlDestination::Kind::systems);
    QCoreApplication::processEvents();
    auto* list = qobject_cast<SystemListView*>(view.detail()->screen());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->listPage()->model().rowCount(), 1);
    QTest::mouseClick(list->listPage()->uwpReferenceButton(), Qt::LeftButton);
    ASSERT_EQ(requests.count(), 1);
    // The request names the window alone, with no coordinates.
    EXPECT_EQ(requests[0][0].value<WindowRequest>(), (WindowRequest{windowid::uwpReference, std::nullopt}));
    // Set KELVARA_SCREENSHOT_DIR to look at the list in its window.
    const QString screenshots = qEnvironmentVariable("KELVARA_SCREENSHOT_DIR");
    if (!screenshots.isEmpty()) {
        QCoreApplication::processEvents();
        EXPECT_TRUE(view.grab().save(QDir(screenshots).filePath(QStringLiteral("system_list_in_window.png"))));
    }
}
