/*
 * Starts the whole Application on a temporary home folder and checks how its windows open, close,
 * quit and react to changes of universe, to failed saves and to a folder held by another copy.
 * Tests built on the fixture share its ready-made Application; the later ones make their own or
 * call runApplication(), because files, settings, permissions or locks must be in place before the
 * start. Windows are looked up by a WindowRequest, and a closed one goes only when
 * processDeletions() runs, so that call stands between closing and checking. Modal dialogs block
 * the call that raises them, so their answer is set up beforehand.
 */
#include "program/application.h"

#include "app/control_view.h"
#include "app/sidebar_footer.h"
#include "app/universe_menu.h"
#include "app/main_window.h"
#include "app/warning_banner.h"
#include "app/window_fit.h"
#include "model/store/universe_folder_lock.h"
#include "support/modal_answer.h"
#include "support/read_only_folder.h"
#include "support/screenshot.h"
#include "support/temp_home.h"
#include "support/unlisted_folder.h"
#include "url_recorder.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QApplication>
#include <QSignalSpy>
#include <QDirIterator>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QProcess>

#include <csignal>
#include <cstdio>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace kelvara;

namespace {

// The version and build number the About window shows.
const BuildInformation testBuild{QStringLiteral("1.4"), QStringLiteral("27")};

// Deletes now what was handed to deleteLater(). A test body never returns to an event loop that
// would do it, and processEvents() leaves these deletions waiting, so without this call closed
// windows and replaced contents would still exist when the test checks for them.
void processDeletions()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Builds the key for looking a window up. Single windows are asked for without coordinates; a
// World Info window needs the same coordinates it was opened with.
WindowRequest request(const QString& identifier, std::optional<GalacticCoordinates> coordinates = {})
{
    return WindowRequest{identifier, coordinates};
}

// Gives every test its own home folder and a started Application, so windows, settings and
// universe files do not carry over from one test to the next.
class ApplicationTest : public ::testing::Test {
protected:
    ApplicationTest()
        : links(ProgramLinks::forGuideIn(home.documents(), QString())),
          application(home.folder(), home.settings(), testBuild, links)
    {
    }
    // The body runs before the members are destroyed, so windows closed by the test are deleted
    // while the application and its home folder still exist.
    ~ApplicationTest() override { processDeletions(); }

    // The order of these members matters: links and application are built from the home's folders,
    // so home comes first, and it is destroyed last.
    test::TempHome home;
    // Kept beside the application so that the Help tests can compare what was opened with the
    // address the application was given.
    ProgramLinks links;
    Application application;
};

} // namespace

// The home starts without universes, so the store has to provide "My Universe" by itself, and the
// list of windows holds the main window alone.
TEST_F(ApplicationTest, StartsWithTheMainWindowOnTheOpenedUniverse)
{
    MainWindow* main = application.mainWindow();
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(application.store().current()->name(), "My Universe");
    EXPECT_EQ(main->windowTitle(), "My Universe");
    EXPECT_NE(main->content(), nullptr);
    EXPECT_EQ(application.windows().windows(), QList<QWidget*>{main});
}

// The About window opens centred over the main window, wherever that stands, and inside the
// screen's available area when the main window stands near its edge.
TEST_F(ApplicationTest, AboutOpensCentredOverTheMainWindow)
{
    // A fixed area replaces the real screen's, so the positions below mean the same on any machine
    // the test runs on.
    const QRect available(0, 0, 1920, 1200);
    application.windows().setScreenRoom([&](const QWidget&) { return ScreenRoom{available, QMargins()}; });
    MainWindow* main = application.mainWindow();
    ASSERT_NE(main, nullptr);
    main->resize(1200, 800);
    struct Case {
        const char* what;
        QPoint mainAt;
        bool centred;
    };
    // With the main window 1200 by 800, moving it to (500, 300) puts its centre near (1100, 700),
    // well inside the 1920 by 1200 area. At (1400, 300) the centre is near x = 2000, past the
    // right edge at 1920, so About cannot be both centred and on the screen, and only the second
    // is checked.
    const Case cases[] = {
        {"the main window at the screen's corner", QPoint(0, 0), true},
        {"the main window moved away", QPoint(500, 300), true},
        {"the main window half off the screen's right", QPoint(1400, 300), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        main->move(c.mainAt);
        // Lets the move take effect before About is opened, since its place is worked out from
        // where the main window stands.
        QCoreApplication::processEvents();
        main->activateWindow();
        main->aboutAction()->trigger();
        QWidget* about = application.windows().window(request(windowid::about));
        ASSERT_NE(about, nullptr);
        QCoreApplication::processEvents();
        // Centres of whole-pixel rectangles are rounded, so an odd and an even size can differ by
        // a pixel in each direction; the check allows two pixels in sum.
        const QPoint offset = about->frameGeometry().center() - main->frameGeometry().center();
        if (c.centred)
            EXPECT_LE(offset.manhattanLength(), 2) << offset.x() << ", " << offset.y();
        else
            EXPECT_TRUE(available.contains(about->frameGeometry()));
        // About has to be gone before the next case, or the action would bring back the window
        // already placed for this one.
        about->close();
        processDeletions();
    }
}

TEST_F(ApplicationTest, SingleWindowsOpenOnceAndComeToTheFront)
{
    OpenWindowAction& openWindow = application.openWindow();
    openWindow.open(windowid::uwpReference);
    QWidget* reference = application.windows().window(request(windowid::uwpReference));
    ASSERT_NE(reference, nullptr);
    // The menu action and open() must lead to the same window. The pointer compared below stays
    // equal only if neither request made a second one.
    application.mainWindow()->uwpReferenceAction()->trigger();
    openWindow.open(windowid::uwpReference);
    EXPECT_EQ(application.windows().window(request(windowid::uwpReference)), reference);
    EXPECT_EQ(reference->windowTitle(), "UWP Reference");
    EXPECT_EQ(reference->size(), QSize(430, 680));
    EXPECT_TRUE(reference->windowFlags().testFlag(Qt::Tool));

    application.mainWindow()->aboutAction()->trigger();
    QWidget* about = application.windows().window(request(windowid::about));
    ASSERT_NE(about, nullptr);
    openWindow.open(windowid::about);
    EXPECT_EQ(application.windows().window(request(windowid::about)), about);
    EXPECT_EQ(about->windowTitle(), "About Kelvara");
    EXPECT_FALSE(about->windowFlags().testFlag(Qt::Tool));

    // The main window, the reference and About, though five requests were made for the last two.
    EXPECT_EQ(application.windows().windows().size(), 3);
}

// World Info windows are told apart by the value of their coordinates, so two places give two
// windows and a repeated place gives none.
TEST_F(ApplicationTest, WorldInfoOpensOneWindowPerCoordinates)
{
    const GalacticCoordinates first{0, 0, 1, 2};
    const GalacticCoordinates second{-1, 2, 32, 40};
    OpenWindowAction& openWindow = application.openWindow();
    openWindow.open(windowid::worldInfo, first);
    openWindow.open(windowid::worldInfo, second);
    // Equal to first but a separate object: a lookup by value finds the open window, which keeps
    // the count at three with the main window.
    openWindow.open(windowid::worldInfo, GalacticCoordinates{0, 0, 1, 2});

    QWidget* firstWindow = application.windows().window(request(windowid::worldInfo, first));
    QWidget* secondWindow = application.windows().window(request(windowid::worldInfo, second));
    ASSERT_NE(firstWindow, nullptr);
    ASSERT_NE(secondWindow, nullptr);
    EXPECT_NE(firstWindow, secondWindow);
    EXPECT_EQ(application.windows().windows().size(), 3);
    for (QWidget* window : {firstWindow, secondWindow}) {
        EXPECT_EQ(window->windowTitle(), "World Info");
        EXPECT_EQ(window->size(), QSize(400, 600));
        EXPECT_TRUE(window->windowFlags().testFlag(Qt::Tool));
    }
}

TEST_F(ApplicationTest, UnknownIdentifierOpensNothing)
{
    // An identifier that names no window is ignored without an error, and the main window stays
    // the only one.
    application.openWindow().open(QStringLiteral("generator"));
    EXPECT_EQ(application.windows().windows().size(), 1);
}

TEST_F(ApplicationTest, ClosedWindowOpensAfreshOnTheNextRequest)
{
    OpenWindowAction& openWindow = application.openWindow();
    openWindow.open(windowid::about);
    // A QPointer turns null when its window is deleted, which lets the test tell a window that is
    // closed from one that is gone.
    QPointer<QWidget> first = application.windows().window(request(windowid::about));
    ASSERT_TRUE(first);
    first->close();
    // Asked for again before the closed window is gone: a new one shows all the same.
    openWindow.open(windowid::about);
    QWidget* second = application.windows().window(request(windowid::about));
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first.data());
    EXPECT_TRUE(second->isVisible());
    // The first window is deleted only here, after the second took its place under the same
    // request. Its late end must not remove the second from the list, which the last check makes
    // sure of.
    processDeletions();
    EXPECT_FALSE(first);
    EXPECT_EQ(application.windows().window(request(windowid::about)), second);
}

// Only a change to another universe replaces the main window's content. The main window itself and
// the floating windows stay the same objects, and the reference keeps its place.
TEST_F(ApplicationTest, AnotherUniverseRebuildsTheMainWindowButNotTheFloatingOnes)
{
    MainWindow* main = application.mainWindow();
    application.openWindow().open(windowid::uwpReference);
    application.openWindow().open(windowid::worldInfo, GalacticCoordinates{0, 0, 3, 4});
    QWidget* reference = application.windows().window(request(windowid::uwpReference));
    QWidget* worldInfo = application.windows().window(request(windowid::worldInfo, GalacticCoordinates{0, 0, 3, 4}));
    // Moved away from where it opened, so that a reference window closed and opened again would
    // show up by its geometry.
    reference->move(140, 90);
    const QRect referenceGeometry = reference->geometry();

    QPointer<QWidget> firstContent = main->content();
    // Neither a new name nor opening the universe that is already open counts as a change of
    // universe, so the content must survive both.
    application.store().renameCurrent(QStringLiteral("Renamed"));
    EXPECT_EQ(main->content(), firstContent.data());
    application.store().open(application.store().current()->id());
    EXPECT_EQ(main->content(), firstContent.data());

    // The new universe becomes the current one at once; the old content is only marked for
    // deletion, so firstContent turns null after the next line.
    application.store().create(QStringLiteral("Second"));
    processDeletions();
    EXPECT_FALSE(firstContent);
    ASSERT_NE(main->content(), nullptr);
    EXPECT_EQ(application.mainWindow(), main);
    EXPECT_EQ(application.windows().window(request(windowid::uwpReference)), reference);
    EXPECT_EQ(reference->geometry(), referenceGeometry);
    EXPECT_EQ(application.windows().window(request(windowid::worldInfo, GalacticCoordinates{0, 0, 3, 4})),
              worldInfo);

    auto* secondView = qobject_cast<ControlView*>(main->content());
    ASSERT_NE(secondView, nullptr);
    EXPECT_EQ(secondView->universe().id(), application.store().current()->id());
    // A fresh content starts on the starmap rather than on what the replaced one had selected.
    EXPECT_EQ(secondView->selection(), ControlDestination::of(ControlDestination::Kind::starmap));

    // Switching from the content's own universe menu replaces the content that handles the click.
    QPointer<QWidget> secondContent = secondView;
    const QUuid second = application.store().current()->id();
    // Two universes exist by now, so the one entry without a check mark is the first universe.
    for (QAction* entry : secondView->footer()->menu()->universeActions())
        if (!UniverseMenu::isChecked(entry)) {
            // Triggering the entry replaces the content that owns this menu, so the loop ends
            // right after it and touches no further entry.
            entry->trigger();
            break;
        }
    processDeletions();
    EXPECT_FALSE(secondContent);
    EXPECT_NE(application.store().current()->id(), second);
    auto* thirdView = qobject_cast<ControlView*>(main->content());
    ASSERT_NE(thirdView, nullptr);
    EXPECT_EQ(thirdView->universe().id(), application.store().current()->id());
    EXPECT_EQ(application.windows().window(request(windowid::uwpReference)), reference);
}

TEST_F(ApplicationTest, SameUniverseReadAgainAsANewDocumentGetsAFreshMainContent)
{
    // A copy of the current universe's file, placed after the store last listed the folder: the
    // delete removes the universe's own file, then opens the copy, a new document with the same id.
    ZozuvuzezUniverse* deleted = application.store().current();
    // Copied now, because the document must not be read any more once deleteUniverse() has removed
    // it.
    const QUuid id = deleted->id();
    // The id is stored inside the file, so the copy under another name is a universe with the same
    // id.
    ASSERT_TRUE(QFile::copy(deleted->filePath(), QDir(home.folder().universesPath()).filePath("copy.json")));
    QPointer<QWidget> before = application.mainWindow()->content();

    application.store().deleteUniverse(id);
    ZozuvuzezUniverse* reread = application.store().current();
    // Only the pointers are compared; the deleted document is not read. A main window that went by
    // the id alone would see no change here and keep a content that refers to the removed
    // document.
    ASSERT_NE(reread, deleted);
    ASSERT_EQ(reread->id(), id);
    processDeletions();

    EXPECT_FALSE(before);
    auto* view = qobject_cast<ControlView*>(application.mainWindow()->content());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(&view->universe(), reread);
    // The content works on the live document.
    reread->setName(QStringLiteral("Copied"));
    EXPECT_EQ(application.mainWindow()->windowTitle(), "Copied");
}

// The main window closes first on purpose: its end alone does not end the program, and
// mainWindow() returns null from then on. The signal comes once, when About, the last of three,
// has gone.
TEST_F(ApplicationTest, EndsOnlyWhenTheLastWindowCloses)
{
    QSignalSpy ended(&application, &Application::lastWindowClosed);
    application.openWindow().open(windowid::about);
    application.openWindow().open(windowid::uwpReference);

    application.mainWindow()->close();
    processDeletions();
    EXPECT_EQ(application.mainWindow(), nullptr);
    application.windows().window(request(windowid::uwpReference))->close();
    processDeletions();
    EXPECT_EQ(ended.count(), 0);

    application.windows().window(request(windowid::about))->close();
    processDeletions();
    EXPECT_EQ(ended.count(), 1);
    EXPECT_TRUE(application.windows().windows().isEmpty());
}

TEST_F(ApplicationTest, QuitClosesEveryWindow)
{
    QSignalSpy ended(&application, &Application::lastWindowClosed);
    application.openWindow().open(windowid::worldInfo, GalacticCoordinates{1, 1, 1, 1});
    application.openWindow().open(windowid::about);
    // Sends the main window's signal directly, so this covers what the application does on
    // quitting, apart from the action and its shortcut.
    emit application.mainWindow()->quitRequested();
    processDeletions();
    EXPECT_TRUE(application.windows().windows().isEmpty());
    // Three windows close, yet the end is reported once.
    EXPECT_EQ(ended.count(), 1);
}

TEST_F(ApplicationTest, HelpOpensTheUserGuide)
{
    // Takes file addresses in place of the desktop, so no browser starts. It has to exist before
    // Help is triggered.
    test::UrlRecorder recorder({QStringLiteral("file")});
    application.mainWindow()->helpAction()->trigger();
    ASSERT_EQ(recorder.opened.size(), 1);
    EXPECT_EQ(recorder.opened.front(), links.documentation);
    EXPECT_TRUE(recorder.opened.front().isLocalFile());
    EXPECT_TRUE(recorder.opened.front().toLocalFile().endsWith("/kelvara-user-guide.html"));
}

// The offscreen platform, like a system without a desktop, has nothing that opens a file: the
// main window's Help says so and names the guide.
TEST_F(ApplicationTest, HelpThatCantOpenTheGuideSaysWhereItIs)
{
    const test::PathOnly noOpener;
    // Set up before the trigger, which does not return until the message is dismissed; Return is
    // what dismisses it here.
    test::ModalAnswer answer([](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Return); });
    application.mainWindow()->helpAction()->trigger();
    ASSERT_EQ(answer.shown(), 1);
    EXPECT_EQ(answer.texts().value(0), "Couldn’t open Kelvara Help");
    EXPECT_TRUE(answer.texts().value(1).endsWith(
        ":\n" + QDir::toNativeSeparators(links.documentation.toLocalFile())))
        << answer.texts().join(" | ").toStdString();
    // The message is gone again, so it cannot block the windows of later tests.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(ApplicationTest, ReferenceShortcutWorksFromAFloatingWindow)
{
    EXPECT_EQ(application.mainWindow()->uwpReferenceAction()->shortcut(),
              QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_U));
    application.openWindow().open(windowid::worldInfo, GalacticCoordinates{0, 0, 1, 1});
    QWidget* worldInfo = application.windows().window(request(windowid::worldInfo, GalacticCoordinates{0, 0, 1, 1}));
    // Qt matches a shortcut against the active window, so the World Info window has to be the
    // active one before the keys are sent.
    QApplication::setActiveWindow(worldInfo);
    QTest::keyClick(worldInfo, Qt::Key_U, Qt::ControlModifier | Qt::ShiftModifier);
    // The second press finds the reference already open and must not add another: the main window,
    // World Info and one reference make three.
    QTest::keyClick(worldInfo, Qt::Key_U, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_NE(application.windows().window(request(windowid::uwpReference)), nullptr);
    EXPECT_EQ(application.windows().windows().size(), 3);
}

namespace {

// Blocks every save: a plain file stands where the universes folder should be. Removed by
// unblock(), or when the object goes.
class BlockedSaves {
public:
    // Removes the folder with the files in it, then creates a file under the same name by opening
    // it for writing. While that file stands, no folder can be made at this path, so a save has
    // nowhere to put its file.
    explicit BlockedSaves(QString folder) : m_folder(std::move(folder))
    {
        QDir(m_folder).removeRecursively();
        QFile blocker(m_folder);
        m_blocked = blocker.open(QIODevice::WriteOnly);
    }
    ~BlockedSaves() { unblock(); }
    // False when the blocking file could not be created; a test that relies on failing saves
    // should check this first.
    bool blocked() const { return m_blocked; }
    // Takes away the blocking file but does not bring the folder back, so the next save has to
    // make the folder itself. A second call does nothing.
    void unblock()
    {
        if (m_blocked)
            QFile::remove(m_folder);
        m_blocked = false;
    }

private:
    QString m_folder;
    // True only while the blocking file made here stands. Clearing it in unblock() keeps the
    // destructor from touching the path again, where a real folder may stand by then.
    bool m_blocked = false;
};

} // namespace

// Quitting with a change that could not be saved raises a question that can cancel, try again or
// quit without saving. The two blocks below run on the same application, so the first must leave
// it as it was.
TEST_F(ApplicationTest, QuittingAfterAFailedSaveAsksFirst)
{
    QSignalSpy ended(&application, &Application::lastWindowClosed);
    ZozuvuzezUniverse& universe = *application.store().current();
    application.openWindow().open(windowid::about);
    BlockedSaves blocked(home.folder().universesPath());
    ASSERT_TRUE(blocked.blocked());
    // The change gives the universe something to lose; the failed save after it is what the quit
    // question is about.
    universe.setHiddenLabelCategories({QStringLiteral("trade")});
    ASSERT_FALSE(universe.save());
    const QString path = QDir::toNativeSeparators(universe.filePath());

    {
        // Escape cancels: every window stays.
        test::ModalAnswer answer(test::pressKey(Qt::Key_Escape));
        application.mainWindow()->quitAction()->trigger();
        processDeletions();
        ASSERT_EQ(answer.shown(), 1);
        // The message must name both the file and the universe, so that the user knows what would
        // be lost and where it belongs.
        EXPECT_TRUE(answer.texts().join('\n').contains(path)) << answer.texts().join('\n').toStdString();
        EXPECT_TRUE(answer.texts().join('\n').contains(QStringLiteral("“My Universe”")));
        EXPECT_EQ(application.windows().windows().size(), 2);
        EXPECT_EQ(ended.size(), 0);
    }
    {
        // Return tries the save again; it fails again and the question comes back; quit anyway.
        test::ModalAnswer answer({test::pressKey(Qt::Key_Return), test::clickButton(QStringLiteral("Quit Anyway"))});
        application.mainWindow()->quitAction()->trigger();
        processDeletions();
        EXPECT_EQ(answer.shown(), 2);
        EXPECT_TRUE(application.windows().windows().isEmpty());
        EXPECT_EQ(ended.size(), 1);
    }
}

// Closing the last window ends the program just as quitting does, so it asks the same question.
// While another window is open the change is still in memory, and closing one asks nothing.
TEST_F(ApplicationTest, ClosingTheLastWindowAfterAFailedSaveAsksFirst)
{
    QSignalSpy ended(&application, &Application::lastWindowClosed);
    ZozuvuzezUniverse& universe = *application.store().current();
    application.openWindow().open(windowid::about);
    BlockedSaves blocked(home.folder().universesPath());
    universe.setHiddenLabelCategories({QStringLiteral("trade")});
    ASSERT_FALSE(universe.save());

    // Another window stays open: nothing to ask.
    application.mainWindow()->close();
    processDeletions();
    EXPECT_EQ(application.mainWindow(), nullptr);
    QPointer<QWidget> about = application.windows().window(request(windowid::about));
    ASSERT_TRUE(about);
    {
        test::ModalAnswer answer(test::clickButton(QStringLiteral("Cancel")));
        about->close();
        processDeletions();
        EXPECT_EQ(answer.shown(), 1);
        // Cancel refuses the close itself: the window is neither deleted nor hidden, and no end is
        // reported.
        ASSERT_TRUE(about);
        EXPECT_TRUE(about->isVisible());
        EXPECT_EQ(ended.size(), 0);
    }
    {
        // The folder is back: trying again writes the change, then the program ends.
        blocked.unblock();
        test::ModalAnswer answer(test::clickButton(QStringLiteral("Try Saving Again")));
        about->close();
        processDeletions();
        EXPECT_EQ(answer.shown(), 1);
        EXPECT_EQ(ended.size(), 1);
        // Reads the file rather than the universe in memory, as only the file shows that the retry
        // wrote the change. The universe can still be used here because the fixture keeps the
        // application after its last window closed.
        QFile file(home.folder().filePath(universe.id()));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.readAll().contains("trade"));
    }
}

// Runs through four kinds of window with the main window open or closed. The main window cannot be
// the one tested while it is closed, which leaves seven runs.
TEST(ApplicationKeys, QuitShortcutWorksFromEveryWindowAndEscapeClosesAbout)
{
    const QString windows[] = {windowid::mainWindow, windowid::about, windowid::uwpReference, windowid::worldInfo};
    for (const QString& identifier : windows) {
        for (const bool mainOpen : {true, false}) {
            if (identifier == windowid::mainWindow && !mainOpen)
                continue;
            // Quitting leaves an application without windows, so each run starts with a fresh home
            // and a new one.
            test::TempHome home;
            Application application(home.folder(), home.settings(), testBuild,
                                    ProgramLinks::forGuideIn(home.documents(), QString()));
            QSignalSpy ended(&application, &Application::lastWindowClosed);
            // Read while the main window is still there; in half of the floating cases it is
            // closed a few lines further down, and mainWindow() is null after that.
            EXPECT_EQ(application.mainWindow()->quitAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
            const WindowRequest wanted = request(identifier, GalacticCoordinates{0, 0, 2, 3});
            QWidget* window = application.windows().open(wanted);
            ASSERT_NE(window, nullptr);
            // With the main window gone its action cannot answer the keys, so the floating window
            // must handle Ctrl+Q itself.
            if (!mainOpen) {
                application.mainWindow()->close();
                processDeletions();
            }
            QApplication::setActiveWindow(window);
            QTest::keyClick(window, Qt::Key_Q, Qt::ControlModifier);
            processDeletions();
            EXPECT_TRUE(application.windows().windows().isEmpty()) << identifier.toStdString() << mainOpen;
            EXPECT_EQ(ended.size(), 1) << identifier.toStdString() << mainOpen;
        }
    }

    test::TempHome home;
    Application application(home.folder(), home.settings(), testBuild,
                            ProgramLinks::forGuideIn(home.documents(), QString()));
    // Unlike Ctrl+Q, Escape in About closes that window alone.
    application.openWindow().open(windowid::about);
    QWidget* about = application.windows().window(request(windowid::about));
    QApplication::setActiveWindow(about);
    QTest::keyClick(about, Qt::Key_Escape);
    processDeletions();
    EXPECT_EQ(application.windows().window(request(windowid::about)), nullptr);
    EXPECT_NE(application.mainWindow(), nullptr);
}

// The reference window, a world-information window and About close on Escape and on Ctrl+W,
// pressed in whichever of their controls has the focus; the main window stays.
TEST(ApplicationKeys, EscapeAndCtrlWCloseTheFloatingWindows)
{
    // One application serves the six combinations of window and keys, since the main window stays
    // open throughout and the floating one is opened afresh each time.
    test::TempHome home;
    Application application(home.folder(), home.settings(), testBuild,
                            ProgramLinks::forGuideIn(home.documents(), QString()));
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } closeKeys[] = {{Qt::Key_Escape, Qt::NoModifier}, {Qt::Key_W, Qt::ControlModifier}};
    for (const QString& identifier : {windowid::uwpReference, windowid::worldInfo, windowid::about}) {
        for (const auto& keys : closeKeys) {
            const WindowRequest wanted = request(identifier, GalacticCoordinates{0, 0, 2, 3});
            QWidget* window = application.windows().open(wanted);
            ASSERT_NE(window, nullptr);
            window->show();
            QApplication::setActiveWindow(window);
            // The window with the keyboard focus is known only once the window is active; asking
            // earlier could give no control, or one of another window.
            ASSERT_TRUE(QTest::qWaitForWindowActive(window));
            // Keys go to the focused control, as they would from a keyboard, so a control that
            // swallowed Escape or Ctrl+W would make the test fail. If nothing has the focus, the
            // window gets them.
            QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : window;
            QTest::keyClick(focus, keys.key, keys.modifiers);
            processDeletions();
            EXPECT_EQ(application.windows().window(wanted), nullptr)
                << identifier.toStdString() << " " << QKeySequence(keys.key | keys.modifiers).toString().toStdString();
            EXPECT_NE(application.mainWindow(), nullptr);
        }
    }
}

// A last universe that fails to load is reported on standard output and in a banner, and the
// program goes on with "My Universe" instead of stopping.
TEST(ApplicationStart, AUniverseThatCannotBeOpenedIsReportedInTheMainWindow)
{
    test::TempHome home;
    // This setting and lastUniverseID below must be stored before the Application is made, because
    // it chooses the universe to open while it is being constructed.
    home.settings().setValue("didMigrateToUniverses", true);
    const QUuid broken = QUuid::createUuid();
    const QString brokenPath = home.folder().filePath(broken);
    QDir().mkpath(home.folder().universesPath());
    QFile file(brokenPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The text is valid JSON with a proper id and name, but "data" holds the number 5, so the file
    // is found and then fails to load as a universe.
    file.write(QStringLiteral(R"({"id": "%1", "name": "Broken", "data": 5})")
                   .arg(broken.toString(QUuid::WithoutBraces).toUpper())
                   .toUtf8());
    file.close();
    home.settings().setValue("lastUniverseID", broken.toString(QUuid::WithoutBraces));

    // Captured around the constructor alone, since the load and its message happen there.
    testing::internal::CaptureStdout();
    Application application(home.folder(), home.settings(), testBuild,
                            ProgramLinks::forGuideIn(home.documents(), QString()));
    const QString printed = QString::fromStdString(testing::internal::GetCapturedStdout());
    // The setting holds the id in small letters, while the message prints it in capitals; neither
    // has braces.
    EXPECT_TRUE(printed.startsWith("Failed to load universe " + broken.toString(QUuid::WithoutBraces).toUpper() + ": "))
        << printed.toStdString();
    EXPECT_EQ(application.store().current()->name(), "My Universe");
    EXPECT_EQ(application.store().loadError(), UniverseManager::loadErrorText);

    auto* view = qobject_cast<ControlView*>(application.mainWindow()->content());
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->loadWarning()->isVisible());
    EXPECT_TRUE(view->loadWarning()->text().startsWith(UniverseManager::loadErrorText + "\n"
                                                        + QDir::toNativeSeparators(brokenPath) + ": "))
        << view->loadWarning()->text().toStdString();

    // The window of a universe made afterwards does not repeat the old failure.
    application.store().create(QStringLiteral("Fresh"));
    processDeletions();
    auto* fresh = qobject_cast<ControlView*>(application.mainWindow()->content());
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->loadWarning()->isVisible());
    processDeletions();
}

namespace {

// Runs the program as its start does, and closes every window it opens after `ms` milliseconds.
int runClosingWindowsAfter(test::TempHome& home, int ms)
{
    // The program blocks in its own event loop until its windows are closed, so the closing has to
    // come from a timer that fires inside that loop. A start that is refused returns earlier, and
    // the timer then ends with this function without firing.
    QTimer closeAll;
    closeAll.setSingleShot(true);
    QObject::connect(&closeAll, &QTimer::timeout, [] {
        for (QWidget* window : QApplication::topLevelWidgets())
            window->close();
    });
    closeAll.start(ms);
    // Passes on the program's exit code: the tests expect 0 after a normal run and 1 when the
    // start is refused.
    return runApplication(home.folder(), home.settings());
}

// Takes a snapshot of a folder, from path to contents. Two snapshots are equal only if no file was
// added, removed or changed. Hidden files count too, but folders do not, so a new empty folder
// goes unnoticed.
QMap<QString, QByteArray> everyFile(const QString& folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        // A file that cannot be read is still entered, with "?" instead of its contents, so it
        // differs from an empty file and its removal would show.
        files.insert(path, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("?"));
    }
    return files;
}

} // namespace

// While one copy holds the folder's lock, a second shows a message, returns 1 and leaves files and
// settings as they were. Once the lock is free the same start succeeds.
TEST(SecondCopy, RefusesUniversesInUseAndTouchesNothing)
{
    test::TempHome home;
    QDir().mkpath(home.folder().universesPath());
    // Gives the start an older file to find, so a second copy that worked on it before looking at
    // the lock would change the snapshot.
    QFile legacy(home.folder().legacyFilePath());
    ASSERT_TRUE(legacy.open(QIODevice::WriteOnly));
    legacy.write(R"({"name": "Old"})");
    legacy.close();
    // Held through a pointer so that the lock can be given up halfway through the test with
    // reset().
    auto running = std::make_unique<UniverseFolderLock>(home.folder());
    ASSERT_EQ(running->tryAcquire(), UniverseFolderLock::Result::acquired);
    // Settings are written out before both snapshots, so that a late write by this test is not
    // taken for one by the second copy.
    home.settings().sync();
    const auto before = everyFile(home.documents());

    test::ModalAnswer answer(test::pressKey(Qt::Key_Return));
    // Should the second copy start after all, its windows close again.
    EXPECT_EQ(runClosingWindowsAfter(home, 3000), 1);
    ASSERT_EQ(answer.shown(), 1);
    EXPECT_TRUE(answer.texts().contains(QStringLiteral("Kelvara is already running with these universes.")))
        << answer.texts().join('|').toStdString();
    home.settings().sync();
    EXPECT_EQ(everyFile(home.documents()), before);
    // The refused copy must not have stored any setting either, not even in memory.
    EXPECT_TRUE(home.settings().allKeys().isEmpty());

    // Once the first copy is gone, the program runs and holds the folder while it does.
    running.reset();
    // Stays empty if the timer never fires, and the comparison below then fails instead of passing
    // by accident.
    std::optional<UniverseFolderLock::Result> whileRunning;
    QTimer::singleShot(50, [&] {
        // Tries the lock from inside the running program's event loop. The attempt comes from the
        // same process, yet it must be refused like one from another copy.
        whileRunning = UniverseFolderLock(home.folder()).tryAcquire();
        for (QWidget* window : QApplication::topLevelWidgets())
            window->close();
    });
    // Returns only after the timer has closed the windows. By then the lock must be free again,
    // which the attempt after it confirms.
    EXPECT_EQ(runApplication(home.folder(), home.settings()), 0);
    EXPECT_EQ(whileRunning, UniverseFolderLock::Result::heldByAnotherCopy);
    EXPECT_EQ(UniverseFolderLock(home.folder()).tryAcquire(), UniverseFolderLock::Result::acquired);
    processDeletions();
}

// A universes folder the user may not write has no room for a lock file; a copy running there
// keeps a second copy out all the same, with the same message, and the second touches nothing.
TEST(SecondCopy, IsRefusedFromAFolderWhereNoLockFileCanBeMade)
{
    test::TempHome home;
    ASSERT_TRUE(QDir().mkpath(home.folder().universesPath()));
    // Made after the folder, which could not be created once writing is forbidden.
    test::ReadOnlyFolder readOnly(home.folder().universesPath());
    // Permissions do not hold back every user, root for one; without the restriction the test
    // would prove nothing, so it is skipped.
    if (!readOnly.active())
        GTEST_SKIP() << "the folder cannot be made read-only here";
    // Taken while the folder is read-only, so this lock already has to do without a file there.
    UniverseFolderLock running(home.folder());
    ASSERT_EQ(running.tryAcquire(), UniverseFolderLock::Result::acquired);
    home.settings().sync();
    const auto before = everyFile(home.documents());

    test::ModalAnswer answer(test::pressKey(Qt::Key_Return));
    EXPECT_EQ(runClosingWindowsAfter(home, 3000), 1);
    ASSERT_EQ(answer.shown(), 1);
    EXPECT_TRUE(answer.texts().contains(QStringLiteral("Kelvara is already running with these universes.")))
        << answer.texts().join('|').toStdString();
    home.settings().sync();
    EXPECT_EQ(everyFile(home.documents()), before);
    EXPECT_TRUE(home.settings().allKeys().isEmpty());
}

// A universes folder that can be written but not listed hides the universes in it: the window
// says so with the system's reason, and no start adds a file there. The universe the window
// works on stays in memory; its saves say why they fail.
TEST(ApplicationStart, AFolderThatCannotBeListedIsReportedAndGetsNoNewFile)
{
    test::TempHome home;
    home.settings().setValue("didMigrateToUniverses", true);
    const QString folder = home.folder().universesPath();
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile hidden(QDir(folder).filePath(QStringLiteral("campaign.json")));
    ASSERT_TRUE(hidden.open(QIODevice::WriteOnly));
    hidden.write(R"({"id": "6C1D7A6E-6B35-4C5B-9A52-1C3F1E2D4B5A", "name": "Campaign"})");
    hidden.close();
    // Taken before listing is forbidden, because the snapshot itself has to list the folder. The
    // comparison at the end waits for restore() for the same reason.
    const auto before = everyFile(folder);
    const QString reason = QStringLiteral("Permission denied");

    test::UnlistedFolder unlisted(folder);
    if (!unlisted.active())
        GTEST_SKIP() << "the folder cannot be made unlistable here";
    // Starts twice on the same home, so the second start shows that the first left nothing behind
    // that changes the report or adds a file.
    for (int start = 0; start < 2; ++start) {
        Application application(home.folder(), home.settings(), testBuild,
                                ProgramLinks::forGuideIn(home.documents(), QString()));
        EXPECT_EQ(application.store().current()->name(), "My Universe");
        auto* view = qobject_cast<ControlView*>(application.mainWindow()->content());
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(view->listingWarning()->isVisible());
        EXPECT_EQ(view->listingWarning()->text(),
                  ControlView::listingErrorText(folder, reason));
        EXPECT_TRUE(view->listingWarning()->text().contains(QDir::toNativeSeparators(folder) + ": " + reason + "."));
        EXPECT_FALSE(view->saveWarning()->isVisible());
        EXPECT_FALSE(view->loadWarning()->isVisible());
        // The pictures are taken on the first start only; the second would give the same ones.
        if (start == 0) {
            application.mainWindow()->resize(900, 600);
            test::saveScreenshot(*application.mainWindow(), QStringLiteral("unlisted-folder"));
        }

        // A rename is the universe's first save, which would add the file.
        testing::internal::CaptureStdout();
        // The rename changes the name in memory and tries to save. What is printed meanwhile is
        // captured and dropped, as only the banner matters here.
        application.store().renameCurrent(QStringLiteral("Sandbox"));
        testing::internal::GetCapturedStdout();
        EXPECT_TRUE(view->saveWarning()->isVisible());
        EXPECT_TRUE(view->saveWarning()->text().contains(QStringLiteral(": its folder can’t be listed: ") + reason))
            << view->saveWarning()->text().toStdString();
        // The failed save adds its own banner and does not replace the one about the folder.
        EXPECT_TRUE(view->listingWarning()->isVisible());
        if (start == 0)
            test::saveScreenshot(*application.mainWindow(), QStringLiteral("unlisted-folder-save"));
        // Lets go of what this start left for deletion before its application and the next one's
        // take turns.
        processDeletions();
    }
    unlisted.restore();
    EXPECT_EQ(everyFile(folder), before);
}

// The folder can be listed again (chmod 755): the next save of an edit clears the banner, and the
// universe menu lists the folder, the current universe checked.
TEST(ApplicationStart, AFolderListableAgainLosesItsBannerAtTheNextSave)
{
    test::TempHome home;
    home.settings().setValue("didMigrateToUniverses", true);
    const QString folder = home.folder().universesPath();
    ASSERT_TRUE(QDir().mkpath(folder));
    const QUuid campaign = QUuid::fromString(QStringLiteral("6C1D7A6E-6B35-4C5B-9A52-1C3F1E2D4B5A"));
    QFile hidden(QDir(folder).filePath(QStringLiteral("campaign.json")));
    ASSERT_TRUE(hidden.open(QIODevice::WriteOnly));
    hidden.write(R"({"id": "6C1D7A6E-6B35-4C5B-9A52-1C3F1E2D4B5A", "name": "Campaign"})");
    hidden.close();

    test::UnlistedFolder unlisted(folder);
    if (!unlisted.active())
        GTEST_SKIP() << "the folder cannot be made unlistable here";
    Application application(home.folder(), home.settings(), testBuild,
                            ProgramLinks::forGuideIn(home.documents(), QString()));
    auto* view = qobject_cast<ControlView*>(application.mainWindow()->content());
    ASSERT_NE(view, nullptr);
    UniverseMenu& menu = *view->footer()->menu();
    ASSERT_TRUE(view->listingWarning()->isVisible());
    // Nothing could be listed, so the menu has no entries, not even for the universe that is open.
    EXPECT_TRUE(menu.universeActions().isEmpty());

    // Restoring the permission does not clear the banner by itself; the save below makes the
    // program look at the folder again.
    unlisted.restore();
    ZozuvuzezUniverse& universe = *application.store().current();
    universe.setName(QStringLiteral("Sandbox"));
    // The universe's first successful save, which also puts its file into the folder for the menu
    // to find.
    ASSERT_TRUE(universe.save());
    EXPECT_FALSE(view->listingWarning()->isVisible());
    EXPECT_FALSE(view->saveWarning()->isVisible());
    QList<QUuid> listed;
    QList<QUuid> checked;
    for (const QAction* action : menu.universeActions()) {
        listed << UniverseMenu::universeId(action);
        if (UniverseMenu::isChecked(action))
            checked << UniverseMenu::universeId(action);
    }
    // Lists are compared in order, so Campaign has to come before Sandbox. The entry hidden at the
    // start appears along with the new one, and only the open universe is checked.
    EXPECT_EQ(listed, (QList<QUuid>{campaign, universe.id()}));
    EXPECT_EQ(checked, QList<QUuid>{universe.id()});
    processDeletions();
}

// A file-size limit (ulimit -f) makes the write fail, where it would have ended the program with
// SIGXFSZ: the first universe's save is reported in the window like any failed save. The test runs
// itself again as a fresh process with the limit.
TEST(ApplicationStart, AFileSizeLimitFailsTheSaveInsteadOfEndingTheProgram)
{
    // The variable marks the child process, which starts the application under the limit and
    // prints what it found. Without this branch the child would start a child of its own, and so
    // on.
    if (qEnvironmentVariableIsSet("KELVARA_TEST_FILE_SIZE_LIMIT")) {
        test::TempHome home;
        Application application(home.folder(), home.settings(), testBuild,
                                ProgramLinks::forGuideIn(home.documents(), QString()));
        const auto& failure = application.store().current()->lastSaveFailure();
        const auto* view = qobject_cast<ControlView*>(application.mainWindow()->content());
        // The line break in front puts the report at the start of a line whatever the test
        // framework printed before, as the parent searches for it with that break. The size limit
        // concerns files, so writing to the parent's pipe still works.
        std::printf("\nreason: %s\nwarning shown: %d\n",
                    failure ? qPrintable(failure->reason) : "none", view && view->saveWarning()->isVisible());
        std::fflush(stdout);
        processDeletions();
        return;
    }
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("KELVARA_TEST_FILE_SIZE_LIMIT"), QStringLiteral("1"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(environment);
    // Runs in the child between fork and exec. The limit and the signal's handling both carry over
    // into the program started there, while this test process keeps its own.
    child.setChildProcessModifier([] {
        // As a fresh process has it, whatever this test process did before.
        std::signal(SIGXFSZ, SIG_DFL);
        // The soft limit of 64 bytes is what stops a write; the hard limit stays open. A universe
        // file is longer than that, so its write fails with "File too large".
        const rlimit limit{64, RLIM_INFINITY};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
    // The filter makes the child run this one test and nothing else.
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=ApplicationStart.AFileSizeLimitFailsTheSaveInsteadOfEndingTheProgram")});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString output = QString::fromLocal8Bit(child.readAllStandardOutput());
    // A process ended by SIGXFSZ would count as a crash, so a normal exit shows that the signal
    // did not end the program.
    ASSERT_EQ(child.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("\nreason: File too large\nwarning shown: 1\n"))) << output.toStdString();
}

// An empty lock file, as a power cut soon after a start leaves it, does not keep the program
// out; something that is no file in its place gets a message that says what to move.
TEST(SecondCopy, LockFilesThatHoldNothingAndLockPathsThatCannotBeUsed)
{
    {
        test::TempHome home;
        QDir().mkpath(home.folder().universesPath());
        // This lock object is only asked for its path and is never acquired, so it does not hold
        // the folder against the start below.
        const QString lockPath = UniverseFolderLock(home.folder()).filePath();
        QFile empty(lockPath);
        ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
        empty.close();
        // The exit code 0 together with the universe file counted below shows a real start, not a
        // refusal.
        EXPECT_EQ(runClosingWindowsAfter(home, 50), 0);
        // It started: its first universe was made.
        EXPECT_EQ(QDir(home.folder().universesPath()).entryList({QStringLiteral("*.json")}).size(), 1);
        processDeletions();
    }
    {
        test::TempHome home;
        const QString lockPath = UniverseFolderLock(home.folder()).filePath();
        // Puts a folder where the lock file belongs, so the lock can be neither opened nor created
        // as a file.
        ASSERT_TRUE(QDir().mkpath(lockPath));
        test::ModalAnswer answer(test::pressKey(Qt::Key_Return));
        EXPECT_EQ(runClosingWindowsAfter(home, 3000), 1);
        ASSERT_EQ(answer.shown(), 1);
        const QString texts = answer.texts().join('\n');
        EXPECT_TRUE(texts.contains(QDir::toNativeSeparators(lockPath))) << texts.toStdString();
        EXPECT_TRUE(texts.contains(QStringLiteral("Move it elsewhere or remove it"))) << texts.toStdString();
        // The program only tells the user what to move; it must not remove the folder by itself.
        EXPECT_TRUE(QFileInfo(lockPath).isDir());
        processDeletions();
    }
}
