/*
 * Builds the menus once and then swaps the content below them. About and the UWP reference go
 * straight to openWindow, while quitting is just signalled, so whoever listens to quitRequested
 * closes the windows.
 */
#include "app/main_window.h"

#include "app/help_menu.h"
#include "widgets/open_window_action.h"

#include <QMenuBar>

namespace kelvara {

MainWindow::MainWindow(OpenWindowAction& openWindow, const QUrl& documentation, QWidget* parent)
    : QMainWindow(parent)
{
    setMinimumSize(minimumWindowSize());
    QMenu* application = menuBar()->addMenu(QStringLiteral("&Kelvara"));
    m_about = application->addAction(QStringLiteral("About Kelvara"));
    // The role, not the text, tells macOS to move the item into the application menu.
    m_about->setMenuRole(QAction::AboutRole);
    // With openWindow as the context object, the connection ends when it is destroyed, so the
    // captured reference is not used afterwards.
    connect(m_about, &QAction::triggered, &openWindow, [&openWindow] { openWindow.open(windowid::about); });
    application->addSeparator();
    QAction* quit = application->addAction(QStringLiteral("Quit Kelvara"));
    m_quit = quit;
    quit->setShortcut(quitShortcut());
    quit->setMenuRole(QAction::QuitRole);
    connect(quit, &QAction::triggered, this, &MainWindow::quitRequested);

    QMenu* windowMenu = menuBar()->addMenu(QStringLiteral("&Window"));
    m_uwpReference = windowMenu->addAction(QStringLiteral("UWP Reference"));
    m_uwpReference->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_U));
    // The reference opens from the keyboard while any window of the program is active.
    m_uwpReference->setShortcutContext(Qt::ApplicationShortcut);
    connect(m_uwpReference, &QAction::triggered, &openWindow,
            [&openWindow] { openWindow.open(windowid::uwpReference); });

    auto* help = new HelpMenu(documentation, this);
    menuBar()->addMenu(help);
    m_help = help->helpAction();
}

void MainWindow::setContent(QWidget* content)
{
    if (QWidget* previous = takeCentralWidget()) {
        previous->hide();
        previous->deleteLater();
    }
    setCentralWidget(content);
    // The title bar shows what the content calls itself: the current universe's name.
    if (content && !content->windowTitle().isEmpty()) {
        // Content that is null or has no title yet leaves the window's title as it was, and its
        // later title changes are not followed.
        setWindowTitle(content->windowTitle());
        connect(content, &QWidget::windowTitleChanged, this, &QWidget::setWindowTitle);
    }
}

} // namespace kelvara
