// The size a window first takes fits the screen it opens on, frame included: the main window
// opens at 1200 x 800 where the screen has room for it, and a smaller screen (a 1366 x 768
// laptop) gets a window that fits, no smaller than the window's least size.
#include "program/application.h"

#include "app/main_window.h"
#include "app/window_fit.h"
#include "support/temp_home.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QWidget>

using namespace kelvara;

namespace {

const QSize mainWindow(1200, 800);
const QSize least = MainWindow::minimumWindowSize();

// A laptop's 1366 x 768 screen with a 32-pixel panel at its top, and a window manager's title bar.
const ScreenRoom laptop{QRect(0, 32, 1366, 736), QMargins(1, 37, 1, 1)};

} // namespace

TEST(WindowFirstSize, FitsTheAvailableAreaWithItsFrame)
{
    struct Case {
        const char* what;
        QSize wanted;
        QSize least;
        ScreenRoom room;
        QSize expected;
    };
    const Case cases[] = {
        {"a desktop screen has room", mainWindow, least, {QRect(0, 0, 1920, 1050), QMargins(4, 30, 4, 4)}, mainWindow},
        {"room to the pixel", mainWindow, least, {QRect(0, 0, 1208, 834), QMargins(4, 30, 4, 4)}, mainWindow},
        {"a pixel short of height", mainWindow, least, {QRect(0, 0, 1208, 833), QMargins(4, 30, 4, 4)},
         QSize(1200, 799)},
        {"a laptop: the height gives way", mainWindow, least, laptop, QSize(1200, 698)},
        {"a laptop on the right of a desktop", mainWindow, least,
         {QRect(1920, 0, 1366, 768), QMargins(1, 37, 1, 1)}, QSize(1200, 730)},
        {"a 1024-wide screen: the width gives way to the screen, below the least", mainWindow, least,
         {QRect(0, 0, 1024, 768), QMargins(0, 30, 0, 0)}, QSize(1024, 738)},
        {"a screen below the least size: the least gives way to it", mainWindow, least,
         {QRect(0, 0, 800, 600), QMargins(0, 30, 0, 0)}, QSize(800, 570)},
        {"a laptop at 125 %: 1366 x 768 is 1093 x 614 of the interface's pixels", mainWindow, least,
         {QRect(0, 0, 1093, 614), QMargins(1, 37, 1, 1)}, QSize(1091, 576)},
        {"no frame", mainWindow, least, {QRect(0, 0, 1366, 768), QMargins()}, QSize(1200, 768)},
        {"a small window fits as it is", QSize(430, 680), QSize(), laptop, QSize(430, 680)},
        {"a small window on a low screen", QSize(430, 680), QSize(), {QRect(0, 0, 1024, 600), QMargins(0, 30, 0, 0)},
         QSize(430, 570)},
        {"the platform's own size", QSize(), least, laptop, QSize()},
        {"no screen", mainWindow, least, ScreenRoom{}, mainWindow},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fittedWindowSize(c.wanted, c.least, c.room), c.expected) << c.what;
}

// Before the window manager has framed a window, its frame is still counted: a title bar at least.
TEST(WindowFirstSize, AWindowNotYetShownCountsATitleBar)
{
    QWidget window;
    const ScreenRoom room = screenRoomOf(window);
    EXPECT_FALSE(room.available.isEmpty());
    EXPECT_GT(room.frame.top(), 0);
}

// The main window takes its first size from the room of its screen: on the test platform's screen,
// and on a laptop's when it opens again there.
TEST(WindowFirstSize, TheMainWindowFitsItsScreen)
{
    test::TempHome home;
    Application application(home.folder(), home.settings(), BuildInformation{QStringLiteral("1.0"), QStringLiteral("1")},
                            ProgramLinks::forGuideIn(home.documents(), QString()));
    MainWindow* window = application.mainWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->size(), fittedWindowSize(mainWindow, least, screenRoomOf(*window)));
    EXPECT_EQ(window->minimumSize(), least);

    QList<QSize> asked;
    application.windows().setScreenRoom([&asked](const QWidget& opening) {
        asked.append(opening.minimumSize());
        return laptop;
    });
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(application.mainWindow(), nullptr);
    application.openWindow().open(windowid::mainWindow);
    window = application.mainWindow();
    ASSERT_NE(window, nullptr);
    // Asked for the window about to open, with its least size set.
    ASSERT_FALSE(asked.isEmpty());
    EXPECT_EQ(asked.front(), least);
    EXPECT_EQ(window->size(), QSize(1200, 698));
    EXPECT_EQ(window->minimumSize(), least);
}

// The window manager tells a window's frame only once the window is shown: a frame thicker than
// the one counted before shrinks the window to fit, and a window that no longer has the size it
// opened at (the user's) is left alone.
TEST(WindowFirstSize, AFrameThickerThanCountedIsFittedOnceKnown)
{
    test::TempHome home;
    Application application(home.folder(), home.settings(), BuildInformation{QStringLiteral("1.0"), QStringLiteral("1")},
                            ProgramLinks::forGuideIn(home.documents(), QString()));
    application.windows().setScreenRoom([](const QWidget& window) {
        const bool framed = window.isVisible();
        return ScreenRoom{QRect(0, 0, 1366, 768), framed ? QMargins(2, 60, 2, 2) : QMargins(0, 30, 0, 0)};
    });
    application.mainWindow()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    application.openWindow().open(windowid::mainWindow);
    MainWindow* window = application.mainWindow();
    ASSERT_NE(window, nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(window->size(), QSize(1200, 706));

    // Once fitted, the user's sizes stay.
    window->resize(1300, 740);
    QCoreApplication::processEvents();
    window->move(10, 10);
    QCoreApplication::processEvents();
    EXPECT_EQ(window->size(), QSize(1300, 740));
}
