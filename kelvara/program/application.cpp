#include "program/application.h"

#include "app/about_view.h"
#include "app/control_view.h"
#include "app/main_window.h"
#include "app/quit_confirmation.h"
#include "model/store/universe_folder_lock.h"
#include "program/standard_screens.h"
#include "worlds/widgets/uwp_reference_view.h"
#include "worlds/widgets/world_info_window.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QMessageBox>
#include <QShortcut>

#include <csignal>

namespace kelvara {

namespace {

// Escape and Ctrl+W close a floating window, as they close a dialog.
void addCloseKeys(QWidget* window)
{
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        auto* close = new QShortcut(keys, window);
        QObject::connect(close, &QShortcut::activated, window, &QWidget::close);
    }
}

} // namespace

Application::Application(UniverseFolder folder, QSettings& settings, BuildInformation build, ProgramLinks links)
    : m_build(std::move(build)),
      m_links(std::move(links))
{
    // A file that reaches the size limit of the process (ulimit -f) would end the program with
    // SIGXFSZ in the middle of a save; ignored, the write fails instead, and the save with it,
    // leaving the file as it was and saying why.
    std::signal(SIGXFSZ, SIG_IGN);
    m_store = std::make_unique<UniverseManager>(std::move(folder), settings);
    connect(&m_openWindow, &OpenWindowAction::requested, &m_windows, &WindowRegistry::open);
    connect(&m_windows, &WindowRegistry::lastWindowClosed, this, &Application::lastWindowClosed);
    connect(m_store.get(), &UniverseManager::currentChanged, this, &Application::showCurrentUniverse);
    m_windows.setLastWindowGuard([this] { return m_quitting || mayQuit(); });
    declareWindows();
    m_windows.open(WindowRequest{windowid::mainWindow, std::nullopt});
    // A universe that could not be opened at start is reported in the first window.
    if (auto* view = qobject_cast<ControlView*>(mainWindow()->content()))
        view->showLoadError();
}

Application::~Application() = default;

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
            connect(window, &MainWindow::quitRequested, this, &Application::quit);
            window->setContent(makeMainContent());
            return window;
        }});
    m_windows.declare(WindowScene{
        windowid::uwpReference, QStringLiteral("UWP Reference"), false, QSize(430, 680),
        WindowScene::Level::Floating, [this](const std::optional<GalacticCoordinates>&) -> QWidget* {
            auto* view = new UWPReferenceView(m_store->current());
            connect(m_store.get(), &UniverseManager::currentChanged, view, &UWPReferenceView::setUniverse);
            addWindowKeys(view);
            addCloseKeys(view);
            return view;
        }});
    m_windows.declare(WindowScene{
        windowid::worldInfo, QStringLiteral("World Info"), true, QSize(400, 600), WindowScene::Level::Floating,
        [this](const std::optional<GalacticCoordinates>& coordinates) -> QWidget* {
            auto* window = new WorldInfoWindow(m_store->current(), coordinates);
            connect(m_store.get(), &UniverseManager::currentChanged, window, &WorldInfoWindow::setUniverse);
            addWindowKeys(window);
            addCloseKeys(window);
            return window;
        }});
    m_windows.declare(WindowScene{
        windowid::about, QStringLiteral("About Kelvara"), false, QSize(), WindowScene::Level::Normal,
        [this](const std::optional<GalacticCoordinates>&) -> QWidget* {
            auto* about = new AboutView(m_build, m_links, QDate::currentDate().year());
            addWindowKeys(about);
            addCloseKeys(about);
            return about;
        },
        true});
}

QWidget* Application::makeMainContent()
{
    return new ControlView(*m_store, *m_store->current(), m_build, standardScreens(m_openWindow));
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
    if (content && &content->universe() == universe)
        return;
    window->setContent(makeMainContent());
}

void Application::addWindowKeys(QWidget* window)
{
    auto* quitKeys = new QShortcut(MainWindow::quitShortcut(), window);
    connect(quitKeys, &QShortcut::activated, this, &Application::quit);
}

bool Application::mayQuit()
{
    if (m_asking)
        return false;
    QWidget* parent = QApplication::activeWindow();
    if (!parent)
        parent = mainWindow();
    m_asking = true;
    const bool may = mayLeaveUniverse(parent, *m_store->current(), Leaving::quit);
    m_asking = false;
    return may;
}

void Application::quit()
{
    if (!mayQuit())
        return;
    m_quitting = true;
    const QList<QWidget*> open = m_windows.windows();
    for (QWidget* window : open)
        window->close();
    m_quitting = false;
}

QString alreadyRunningText()
{
    return QStringLiteral("Kelvara is already running with these universes.");
}

QString alreadyRunningDetail(const UniverseFolder& folder)
{
    return QStringLiteral("Only one copy of Kelvara at a time can work with the universes in %1, so that "
                          "neither copy overwrites the other’s changes. Use the copy that is already open.")
        .arg(QDir::toNativeSeparators(folder.universesPath()));
}

QString lockBlockedText()
{
    return QStringLiteral("Kelvara can’t make sure it is the only copy working with these universes.");
}

QString lockBlockedDetail(const QString& lockPath)
{
    return QStringLiteral("Kelvara keeps a lock file at %1 while it runs, but something else has that name. "
                          "Move it elsewhere or remove it, then start Kelvara again.")
        .arg(QDir::toNativeSeparators(lockPath));
}

int runApplication(const UniverseFolder& folder, QSettings& settings)
{
    // Taken before the store reads or migrates anything, and held until the program ends. Where
    // nothing can be locked yet (or the folder cannot even be opened), the program runs all the
    // same and changes nothing until it holds the folder: each change takes the lock first, and is
    // refused with the reason while it cannot.
    UniverseFolderLock lock(folder);
    const auto refuse = [](QMessageBox::Icon icon, const QString& text, const QString& detail) {
        QMessageBox box;
        box.setIcon(icon);
        box.setWindowTitle(QStringLiteral("Kelvara"));
        box.setText(text);
        box.setInformativeText(detail);
        box.setTextFormat(Qt::PlainText);
        box.setStandardButtons(QMessageBox::Ok);
        box.exec();
        return 1;
    };
    switch (lock.tryAcquire()) {
    case UniverseFolderLock::Result::heldByAnotherCopy:
        return refuse(QMessageBox::Information, alreadyRunningText(), alreadyRunningDetail(folder));
    case UniverseFolderLock::Result::blocked:
        return refuse(QMessageBox::Warning, lockBlockedText(), lockBlockedDetail(lock.filePath()));
    case UniverseFolderLock::Result::acquired:
    case UniverseFolderLock::Result::unavailable:
        break;
    }
    // The store and its documents change files only in the folder locked here, whatever its path
    // leads to later.
    Application application(lock.heldFolder(), settings);
    QObject::connect(&application, &Application::lastWindowClosed, qApp, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    return QApplication::exec();
}

int runApplication(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Kelvara"));
    QApplication::setApplicationName(QStringLiteral("Kelvara"));
    // Qt leaves floating tool windows out of its own last-window rule; the program ends when the
    // last of its windows closes, whatever kind it is.
    QApplication::setQuitOnLastWindowClosed(false);
    QSettings settings;
    return runApplication(UniverseFolder::standard(), settings);
}

} // namespace kelvara
