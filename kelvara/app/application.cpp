/*
 * Owns the universe store and the window registry and joins them by signals: requests to open a
 * window go to the registry, and a change of the current universe gives the main window new
 * content. Each window is declared with a function that builds it, and these functions read the
 * store and the links when they run. Asking to quit only closes the windows; the program ends
 * through the signal for the last one closed.
 */
#include "app/application.h"

#include "app/about_view.h"
#include "app/control_view.h"
#include "app/detail_screens.h"
#include "app/main_window.h"
#include "widgets/placeholder_screen.h"

#include <QApplication>
#include <QDate>

namespace kelvara {

Application::Application(UniverseFolder folder, QSettings& settings, Bundle bundle, ProgramLinks links)
    : m_bundle(std::move(bundle)),
      m_links(std::move(links)),
      m_store(std::make_unique<UniverseManager>(std::move(folder), settings))
{
    connect(&m_openWindow, &OpenWindowAction::requested, &m_windows, &WindowRegistry::open);
    connect(&m_windows, &WindowRegistry::lastWindowClosed, this, &Application::lastWindowClosed);
    connect(m_store.get(), &UniverseManager::currentChanged, this, &Application::showCurrentUniverse);
    declareWindows();
    // This comes last because building the main window needs its declaration and a store with a
    // current universe.
    m_windows.open(WindowRequest{windowid::mainWindow, std::nullopt});
}

Application::~Application() = default;

// The result is null when the lookup gives no window or one of another type, so callers must test
// it.
MainWindow* Application::mainWindow() const
{
    return qobject_cast<MainWindow*>(m_windows.window(WindowRequest{windowid::mainWindow, std::nullopt}));
}

void Application::declareWindows()
{
    m_windows.declare(WindowScene{
        windowid::mainWindow, QStringLiteral("Kelvara"), false, QSize(1200, 800), WindowScene::Level::Normal,
        [this](const std::optional<GalacticCoordinates>&) -> QWidget* {
            auto* window = new MainWindow(m_openWindow, m_links.documentation);
            // Quitting takes the same way as closing the windows by hand, so each window still
            // gets its close event.
            connect(window, &MainWindow::quitRequested, this, &Application::closeAllWindows);
            window->setContent(makeMainContent());
            return window;
        }});
    m_windows.declare(WindowScene{
        windowid::uwpReference, QStringLiteral("UWP Reference"), false, QSize(430, 680),
        WindowScene::Level::Floating, [](const std::optional<GalacticCoordinates>&) -> QWidget* {
            return new PlaceholderScreen(QStringLiteral("textformat"), QStringLiteral("UWP Reference"),
                                         QStringLiteral("The world profile reference is not available yet."));
        }});
    m_windows.declare(WindowScene{
        windowid::worldInfo, QStringLiteral("World Info"), true, QSize(400, 600), WindowScene::Level::Floating,
        [](const std::optional<GalacticCoordinates>& coordinates) -> QWidget* {
            // A request without coordinates shows a dash in place of the hex.
            const QString hex = coordinates ? coordinates->description() : QStringLiteral("—");
            return new PlaceholderScreen(QStringLiteral("hexagon"), QStringLiteral("World Info"),
                                         QStringLiteral("Hex %1. The world information is not available yet.")
                                             .arg(hex));
        }});
    // The default QSize names no size here; AboutView sets its own minimum of 650 by 580.
    m_windows.declare(WindowScene{
        windowid::about, QStringLiteral("About Kelvara"), false, QSize(), WindowScene::Level::Normal,
        [this](const std::optional<GalacticCoordinates>&) -> QWidget* {
            return new AboutView(m_bundle, m_links, QDate::currentDate().year());
        }});
}

// There must be a current universe when this runs, as the pointer is dereferenced here. The
// content is tied to that document.
QWidget* Application::makeMainContent()
{
    return new ControlView(*m_store, *m_store->current(), m_bundle, DetailScreens::standard(m_openWindow));
}

void Application::showCurrentUniverse(ZozuvuzezUniverse* universe)
{
    MainWindow* window = mainWindow();
    if (!window)
        return;
    // The content works on the document it was made with. Another universe needs a fresh one, and
    // so does the same universe read again from its file as a new document (the first listed file
    // after deleting the current universe may hold the same identifier).
    const auto* content = qobject_cast<const ControlView*>(window->content());
    // Documents are compared by address, not by identifier, so content already showing this very
    // document is kept.
    if (content && &content->universe() == universe)
        return;
    // The new content takes its universe from the store, not from the parameter, so the store must
    // already have switched when it emits currentChanged.
    window->setContent(makeMainContent());
}

void Application::closeAllWindows()
{
    // The loop runs over its own copy of the list, since closing a window may change the
    // registry's. A window that refuses to close stays open, and the program then keeps running.
    const QList<QWidget*> open = m_windows.windows();
    for (QWidget* window : open)
        window->close();
}

int runApplication(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Kelvara"));
    QApplication::setApplicationName(QStringLiteral("Kelvara"));
    // Qt leaves floating tool windows out of its own last-window rule; the program ends when the
    // last of its windows closes, whatever kind it is.
    QApplication::setQuitOnLastWindowClosed(false);
    // QSettings finds its storage by the organization and application names, so both must be set
    // before this line. Locals are destroyed in reverse order, so the settings and the
    // QApplication outlive the Application and its store.
    QSettings settings;
    Application application(UniverseFolder::standard(), settings);
    // The queued connection runs quit from the event loop, after the code that closed the window
    // has returned. A direct call made before exec starts would have no effect.
    QObject::connect(&application, &Application::lastWindowClosed, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    return app.exec();
}

} // namespace kelvara
