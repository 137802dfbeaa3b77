#include "program/application.h"

#include "app/main_window.h"
#include "support/temp_home.h"
#include "worlds/widgets/uwp_reference_view.h"
#include "worlds/widgets/uwp_reference_view_entry.h"
#include "worlds/widgets/world_info_window.h"
#include "support/edit_record.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QLayout>
#include <QTest>
#include <QWindow>

using namespace kelvara;

namespace {

HexData hexWithMainWorld(const GalacticCoordinates& at, const QString& systemName, TechnologyLevel level)
{
    WorldData world;
    world.id = QUuid::createUuid();
    world.name = QStringLiteral("Capital");
    world.mainWorld = true;
    world.uwp.techLevel = level;
    Star star;
    star.worlds = {world};
    HexData hex;
    hex.id = QUuid::createUuid();
    hex.coordinates = at;
    hex.starSystem.id = QUuid::createUuid();
    hex.starSystem.name = systemName;
    hex.starSystem.stars = {star};
    return hex;
}

class FloatingWindowsTest : public ::testing::Test {
protected:
    FloatingWindowsTest()
        : application(home.folder(), home.settings(), BuildInformation{QStringLiteral("1.4"), QStringLiteral("27")},
                      ProgramLinks::forGuideIn(home.documents(), QString()))
    {
    }

    ~FloatingWindowsTest() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    test::TempHome home;
    Application application;
};

int techLevelRows(UWPReferenceView* view)
{
    UWPReferenceViewEntry* entry = view->entry(QStringLiteral("Tech Level"));
    entry->setExpanded(true);
    return entry->body()->layout()->count();
}

} // namespace

TEST_F(FloatingWindowsTest, TheReferenceFollowsTheCurrentUniversesNotation)
{
    ZozuvuzezUniverse* first = application.store().current();
    first->setData({hexWithMainWorld(GalacticCoordinates{0, 0, 1, 1}, "Sol", TechnologyLevel::ttl12)});
    ASSERT_TRUE(first->save());
    application.mainWindow()->uwpReferenceAction()->trigger();
    auto* reference = qobject_cast<UWPReferenceView*>(
        application.windows().window(WindowRequest{windowid::uwpReference, std::nullopt}));
    ASSERT_NE(reference, nullptr);
    EXPECT_EQ(reference->windowTitle(), "UWP Reference");
    EXPECT_EQ(techLevelRows(reference), 23);

    const QUuid firstId = first->id();
    application.store().create(QStringLiteral("Second"));
    EXPECT_EQ(techLevelRows(reference), 8);
    application.store().open(firstId);
    EXPECT_EQ(techLevelRows(reference), 23);
}

TEST_F(FloatingWindowsTest, WorldInfoWindowsShowTheirHexInTheCurrentUniverse)
{
    const GalacticCoordinates regina{0, 0, 3, 4};
    const GalacticCoordinates empty{0, 0, 5, 6};
    ZozuvuzezUniverse* first = application.store().current();
    first->setData({hexWithMainWorld(regina, "Regina", TechnologyLevel::ttl12)});
    ASSERT_TRUE(first->save());

    OpenWindowAction& openWindow = application.openWindow();
    openWindow.open(windowid::worldInfo, regina);
    openWindow.open(windowid::worldInfo, empty);
    openWindow.open(windowid::worldInfo, regina);
    auto* shown = qobject_cast<WorldInfoWindow*>(application.windows().window(WindowRequest{windowid::worldInfo, regina}));
    auto* noWorld = qobject_cast<WorldInfoWindow*>(application.windows().window(WindowRequest{windowid::worldInfo, empty}));
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(noWorld, nullptr);
    EXPECT_NE(shown, noWorld);
    EXPECT_EQ(application.windows().windows().size(), 3);
    EXPECT_EQ(shown->windowTitle(), "Regina");
    EXPECT_EQ(shown->coordinates(), regina);
    EXPECT_NE(shown->panel(), nullptr);
    EXPECT_EQ(noWorld->windowTitle(), "World Info");
    EXPECT_EQ(noWorld->panel(), nullptr);

    // The system is renamed in the main window's universe.
    test::editRecord(*first, first->data(), 0, [](HexData& record) { record.starSystem.name = "Regina Prime"; });
    EXPECT_EQ(shown->windowTitle(), "Regina Prime");

    // Another universe holds nothing there; the window stays and shows what it holds.
    const QUuid firstId = first->id();
    application.store().create(QStringLiteral("Second"));
    EXPECT_EQ(application.windows().window(WindowRequest{windowid::worldInfo, regina}), shown);
    EXPECT_EQ(shown->panel(), nullptr);
    EXPECT_EQ(shown->windowTitle(), "World Info");
    application.store().open(firstId);
    EXPECT_EQ(shown->windowTitle(), "Regina");
    EXPECT_NE(shown->panel(), nullptr);
}

TEST_F(FloatingWindowsTest, FloatingWindowsAreTransientForTheMainWindow)
{
    MainWindow* main = application.mainWindow();
    ASSERT_NE(main, nullptr);
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    const GalacticCoordinates regina{0, 0, 3, 4};
    application.mainWindow()->uwpReferenceAction()->trigger();
    application.openWindow().open(windowid::worldInfo, regina);
    // Asked for while a floating window is the active one, the next stays above the main window
    // all the same.
    QWidget* sheet = application.windows().window(WindowRequest{windowid::worldInfo, regina});
    ASSERT_NE(sheet, nullptr);
    sheet->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(sheet));
    application.openWindow().open(windowid::worldInfo, GalacticCoordinates{0, 0, 5, 6});
    application.openWindow().open(windowid::about);

    int floating = 0;
    for (QWidget* window : application.windows().windows()) {
        ASSERT_NE(window->windowHandle(), nullptr);
        const bool isFloating = window->windowFlags().testFlag(Qt::Tool);
        floating += isFloating;
        EXPECT_EQ(window->windowHandle()->transientParent(), isFloating ? main->windowHandle() : nullptr)
            << window->windowTitle().toStdString();
    }
    EXPECT_EQ(floating, 3);
}
