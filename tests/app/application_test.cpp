#include "app/application.h"
#include "app/control_view.h"
#include "app/sidebar_footer.h"
#include "app/universe_menu.h"
#include "app/main_window.h"
#include "support/temp_home.h"
#include "url_recorder.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>

using namespace kelvara;

namespace {

void processDeletions()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

WindowRequest request(const QString& identifier, std::optional<GalacticCoordinates> coordinates = {})
{
    return WindowRequest{identifier, coordinates};
}

class ApplicationTest : public ::testing::Test {
protected:
    ApplicationTest()
        : links(ProgramLinks::forGuideIn(home.documents(), QString())),
          application(home.folder(), home.settings(), bundle(), links)
    {
    }
    ~ApplicationTest() override { processDeletions(); }

    static Bundle bundle()
    {
        return Bundle{QVariantMap{{QStringLiteral("CFBundleShortVersionString"), QStringLiteral("1.4")},
                                  {QStringLiteral("CFBundleVersion"), QStringLiteral("27")}}};
    }

    test::TempHome home;
    ProgramLinks links;
    Application application;
};

} // namespace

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

TEST_F(ApplicationTest, SingleWindowsOpenOnceAndComeToTheFront)
{
    OpenWindowAction& openWindow = application.openWindow();
    openWindow.open(windowid::uwpReference);
    QWidget* reference = application.windows().window(request(windowid::uwpReference));
    ASSERT_NE(reference, nullptr);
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

    EXPECT_EQ(application.windows().windows().size(), 3);
}

TEST_F(ApplicationTest, WorldInfoOpensOneWindowPerCoordinates)
{
    const GalacticCoordinates first{0, 0, 1, 2};
    const GalacticCoordinates second{-1, 2, 32, 40};
    OpenWindowAction& openWindow = application.openWindow();
    openWindow.open(windowid::worldInfo, first);
    openWindow.open(windowid::worldInfo, second);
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
    application.openWindow().open(QStringLiteral("generator"));
    EXPECT_EQ(application.windows().windows().size(), 1);
}

TEST_F(ApplicationTest, ClosedWindowOpensAfreshOnTheNextRequest)
{
    OpenWindowAction& openWindow = application.openWindow();
    openWindow.open(windowid::about);
    QPointer<QWidget> first = application.windows().window(request(windowid::about));
    ASSERT_TRUE(first);
    first->close();
    // Asked for again before the closed window is gone: a new one shows all the same.
    openWindow.open(windowid::about);
    QWidget* second = application.windows().window(request(windowid::about));
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first.data());
    EXPECT_TRUE(second->isVisible());
    processDeletions();
    EXPECT_FALSE(first);
    EXPECT_EQ(application.windows().window(request(windowid::about)), second);
}

TEST_F(ApplicationTest, AnotherUniverseRebuildsTheMainWindowButNotTheFloatingOnes)
{
    MainWindow* main = application.mainWindow();
    application.openWindow().open(windowid::uwpReference);
    application.openWindow().open(windowid::worldInfo, GalacticCoordinates{0, 0, 3, 4});
    QWidget* reference = application.windows().window(request(windowid::uwpReference));
    QWidget* worldInfo = application.windows().window(request(windowid::worldInfo, GalacticCoordinates{0, 0, 3, 4}));
    reference->move(140, 90);
    const QRect referenceGeometry = reference->geometry();

    QPointer<QWidget> firstContent = main->content();
    application.store().renameCurrent(QStringLiteral("Renamed"));
    EXPECT_EQ(main->content(), firstContent.data());
    application.store().open(application.store().current()->id());
    EXPECT_EQ(main->content(), firstContent.data());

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
    EXPECT_EQ(secondView->selection(), ControlDestination::of(ControlDestination::Kind::starmap));

    // Switching from the content's own universe menu replaces the content that handles the click.
    QPointer<QWidget> secondContent = secondView;
    const QUuid second = application.store().current()->id();
    for (QAction* entry : secondView->footer()->menu()->universeActions())
        if (!UniverseMenu::isChecked(entry)) {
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
    const QUuid id = deleted->id();
    ASSERT_TRUE(QFile::copy(deleted->fileURL(), QDir(home.folder().universesPath()).filePath("copy.json")));
    QPointer<QWidget> before = application.mainWindow()->content();

    application.store().deleteUniverse(id);
    ZozuvuzezUniverse* reread = application.store().current();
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
    emit application.mainWindow()->quitRequested();
    processDeletions();
    EXPECT_TRUE(application.windows().windows().isEmpty());
    EXPECT_EQ(ended.count(), 1);
}

TEST_F(ApplicationTest, HelpOpensTheUserGuide)
{
    test::UrlRecorder recorder({QStringLiteral("file")});
    application.mainWindow()->helpAction()->trigger();
    ASSERT_EQ(recorder.opened.size(), 1);
    EXPECT_EQ(recorder.opened.front(), links.documentation);
    EXPECT_TRUE(recorder.opened.front().isLocalFile());
    EXPECT_TRUE(recorder.opened.front().toLocalFile().endsWith("/kelvara-user-guide.html"));
}

TEST_F(ApplicationTest, ReferenceShortcutWorksFromAFloatingWindow)
{
    EXPECT_EQ(application.mainWindow()->uwpReferenceAction()->shortcut(),
              QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_U));
    application.openWindow().open(windowid::worldInfo, GalacticCoordinates{0, 0, 1, 1});
    QWidget* worldInfo = application.windows().window(request(windowid::worldInfo, GalacticCoordinates{0, 0, 1, 1}));
    QApplication::setActiveWindow(worldInfo);
    QTest::keyClick(worldInfo, Qt::Key_U, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(worldInfo, Qt::Key_U, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_NE(application.windows().window(request(windowid::uwpReference)), nullptr);
    EXPECT_EQ(application.windows().windows().size(), 3);
}
