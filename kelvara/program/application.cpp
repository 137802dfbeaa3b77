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
      m_links(std::move(links)),
      m_store(std::make_unique<UniverseManager>(std::move(folder), settings))
{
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
        }});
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
    ZozuvuzezUniverse& universe = *m_store->current();
    while (const std::optional<ZozuvuzezUniverse::SaveFailure> failure = universe.lastSaveFailure()) {
        QWidget* parent = QApplication::activeWindow();
        if (!parent)
            parent = mainWindow();
        m_asking = true;
        const QuitChoice choice = askBeforeQuitting(parent, universe.name(), *failure);
        m_asking = false;
        switch (choice) {
        case QuitChoice::trySavingAgain:
            // A failure again asks again, with its reason.
            universe.save();
            break;
        case QuitChoice::quitAnyway:
            return true;
        case QuitChoice::cancel:
            return false;
        }
    }
    return true;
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

int runApplication(const UniverseFolder& folder, QSettings& settings)
{
    // Taken before the store reads or migrates anything, and held until the program ends. A
    // folder where no lock can be written cannot be saved into either; the program runs and
    // reports its failed saves.
    UniverseFolderLock lock(folder);
    if (lock.tryAcquire() == UniverseFolderLock::Result::heldByAnotherCopy) {
        QMessageBox box;
        box.setIcon(QMessageBox::Information);
        box.setWindowTitle(QStringLiteral("Kelvara"));
        box.setText(alreadyRunningText());
        box.setInformativeText(alreadyRunningDetail(folder));
        box.setTextFormat(Qt::PlainText);
        box.setStandardButtons(QMessageBox::Ok);
        box.exec();
        return 1;
    }
    Application application(folder, settings);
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
