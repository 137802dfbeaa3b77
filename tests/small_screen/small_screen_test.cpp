// A laptop's screen with the interface scaled by 1.25 (a desktop at 125 %: Xft.dpi or QT_FONT_DPI
// of 120), 1366 x 768 or 1280 x 720 pixels: the test program's one screen (its configuration is
// named by KELVARA_TEST_SCREEN). The main window fits the screen's available area, frame included,
// its least size giving way where the screen has no room for it; no screen scrolls sideways; the
// sidebar's footer and the star map's Fit stay inside the window.
#include "program/application.h"

#include "app/control_view.h"
#include "app/detail_column.h"
#include "app/main_window.h"
#include "app/sidebar_footer.h"
#include "app/sidebar_view.h"
#include "support/font_sets.h"
#include "support/screen_faults.h"
#include "support/screen_sweep.h"
#include "support/screenshot.h"
#include "support/sidebar_journey.h"
#include "support/temp_home.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <functional>
#include <sstream>

using namespace kelvara;

namespace {

using Kind = ControlDestination::Kind;

// Whether all of `widget` lies inside its window's visible rectangle.
bool insideItsWindow(const QWidget& widget)
{
    const QRect shown(widget.mapTo(widget.window(), QPoint(0, 0)), widget.size());
    return widget.isVisible() && widget.window()->rect().contains(shown);
}

// Opens each tool's screen from the sidebar, as a user does, and checks the window as it stands.
void forEveryScreen(ControlView& content, const std::function<void(const char* what, Kind kind)>& check)
{
    const std::pair<Kind, const char*> tools[] = {
        {Kind::starmap, "Star Map"},   {Kind::generator, "Generator"},   {Kind::systems, "Systems"},
        {Kind::importTravellerMap, "Import"}, {Kind::newFaction, "New Faction"}, {Kind::rutters, "Rutters"},
        {Kind::nebulae, "Nebulae"},    {Kind::regions, "Regions"},       {Kind::labels, "Labels"},
        {Kind::factionLists, "Faction Lists"},
    };
    for (const auto& [kind, what] : tools) {
        SCOPED_TRACE(what);
        test::clickSidebarRow(*content.sidebar(), ControlDestination::of(kind));
        QTest::qWait(20);
        check(what, kind);
    }
}

class SmallScreenAt125Percent : public ::testing::Test {
protected:
    SmallScreenAt125Percent()
        : application(home.folder(), home.settings(), BuildInformation{QStringLiteral("1.0"), QStringLiteral("1")},
                      ProgramLinks::forGuideIn(home.documents(), QString()))
    {
        // One system, so that the star map shows its Fit.
        HexData hex;
        hex.id = QUuid::createUuid();
        hex.coordinates = {0, 0, 1, 1};
        hex.starSystem.id = QUuid::createUuid();
        hex.starSystem.name = QStringLiteral("Regina");
        application.store().current()->setData({hex});
        QCoreApplication::processEvents();
    }

    test::TempHome home;
    Application application;
};

} // namespace

// The window opens inside the available area, frame included, and stays so on every screen; the
// sidebar's footer and the map's Fit are inside it.
TEST_F(SmallScreenAt125Percent, TheWindowFitsTheScreenAndItsControlsStayInIt)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_DOUBLE_EQ(screen->devicePixelRatio(), 1.25);
    const QRect available = screen->availableGeometry();
    MainWindow* window = application.mainWindow();
    ASSERT_NE(window, nullptr);
    const QSize opened = window->size();
    EXPECT_TRUE(available.contains(window->frameGeometry()))
        << opened.width() << " x " << opened.height() << " on " << available.width() << " x " << available.height();
    EXPECT_LE(window->minimumWidth(), opened.width());
    EXPECT_LE(window->minimumHeight(), opened.height());
    auto* content = qobject_cast<ControlView*>(window->content());
    ASSERT_NE(content, nullptr);
    forEveryScreen(*content, [&](const char* what, Kind kind) {
        EXPECT_EQ(window->size(), opened);
        EXPECT_TRUE(available.contains(window->frameGeometry()));
        for (const std::string& fault : test::widgetsOutOfTheirHolders(*window))
            ADD_FAILURE() << fault;
        const SidebarFooter* footer = window->findChild<SidebarFooter*>();
        ASSERT_NE(footer, nullptr);
        EXPECT_TRUE(insideItsWindow(*footer));
        if (kind == Kind::starmap) {
            const auto* fit = window->findChild<QPushButton*>(QStringLiteral("fitButton"));
            ASSERT_NE(fit, nullptr);
            EXPECT_TRUE(insideItsWindow(*fit));
        }
        test::saveScreenshot(*window, QStringLiteral("small_screen_%1").arg(QString::fromLatin1(what)));
    });
}

// No screen scrolls sideways in the window that fits the screen.
TEST_F(SmallScreenAt125Percent, NoScreenScrollsSideways)
{
    MainWindow* window = application.mainWindow();
    ASSERT_NE(window, nullptr);
    auto* content = qobject_cast<ControlView*>(window->content());
    ASSERT_NE(content, nullptr);
    forEveryScreen(*content, [&](const char*, Kind) {
        for (const std::string& fault : test::sidewaysScrolling(*window))
            ADD_FAILURE() << fault;
    });
}

// Every screen and the editors they show, of a new record and of an existing one, in the window
// that fits the screen, under both font sets, on an empty universe, on one with a record of every
// kind and on the crowded one of long names and full chip rows: test::screenFaults holds at each
// (nothing scrolls sideways, nothing is cut without "…"), and the window and the sidebar keep their
// widths.
TEST(SmallScreenSweep, EveryScreenAndEditorUnderBothFontSets)
{
    enum class Universe { empty, oneOfEach, crowded };
    const std::pair<Universe, const char*> universes[] = {
        {Universe::empty, "empty"}, {Universe::oneOfEach, "one record of each"}, {Universe::crowded, "crowded"}};
    for (const char* family : test::fontSets) {
        test::FontSet fonts{QString::fromLatin1(family)};
        for (const auto& [universe, what] : universes) {
            test::TempHome home;
            Application application(home.folder(), home.settings(),
                                    BuildInformation{QStringLiteral("1.0"), QStringLiteral("1")},
                                    ProgramLinks::forGuideIn(home.documents(), QString()));
            test::CrowdedUniverse crowded;
            if (universe == Universe::oneOfEach)
                test::fillWithOneOfEach(*application.store().current());
            else if (universe == Universe::crowded)
                crowded.fill(*application.store().current());
            MainWindow* window = application.mainWindow();
            ASSERT_NE(window, nullptr);
            ASSERT_NE(test::activeContent(window), nullptr);
            std::ostringstream setting;
            setting << window->width() << 'x' << window->height() << " at 125 % " << family << ", " << what;
            if (universe == Universe::crowded) {
                test::sweepCrowded(application, setting.str(), crowded);
            } else {
                test::ScreenSweep screens(application, setting.str());
                screens.takeWidths();
                test::sweep(screens, application, universe == Universe::oneOfEach);
            }
        }
    }
}
