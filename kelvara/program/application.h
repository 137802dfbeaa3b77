// The application object: the one universe store, the program's windows and their commands.
#pragma once

#include "app/app_information.h"
#include "app/window_registry.h"
#include "model/store/universe_manager.h"
#include "widgets/open_window_action.h"

#include <QObject>
#include <QSettings>
#include <QUuid>

#include <memory>

namespace kelvara {

class MainWindow;

class Application : public QObject {
    Q_OBJECT

public:
    // Opens the store in the given documents folder, and with it the current universe, then shows
    // the main window.
    Application(UniverseFolder folder, QSettings& settings, BuildInformation build = BuildInformation::current(),
                ProgramLinks links = ProgramLinks::standard());
    ~Application() override;

    UniverseManager& store() { return *m_store; }
    // The action that every screen uses to open a window.
    OpenWindowAction& openWindow() { return m_openWindow; }
    WindowRegistry& windows() { return m_windows; }
    // None once the user has closed it.
    MainWindow* mainWindow() const;

    // Closes every window, so that the program ends; while the current universe's last save
    // failed, asks first and may stay.
    void quit();

signals:
    // The last window of the program has closed.
    void lastWindowClosed();

private:
    void declareWindows();
    // The one place the main window's content is made, for the current universe.
    QWidget* makeMainContent();
    void showCurrentUniverse(ZozuvuzezUniverse* universe);
    // Whether the program may end now: true unless the current universe's last save failed and
    // the user, asked, chose to stay.
    bool mayQuit();
    // The keys that work in every window besides the main one, which has them in its menus.
    void addWindowKeys(QWidget* window);

    BuildInformation m_build;
    ProgramLinks m_links;
    std::unique_ptr<UniverseManager> m_store;
    OpenWindowAction m_openWindow;
    WindowRegistry m_windows;
    // Set while quit() closes the windows it was allowed to close.
    bool m_quitting = false;
    // Set while the question before quitting is up.
    bool m_asking = false;
};

// Runs the program on the platform's documents folder and settings; returns the exit code.
int runApplication(int argc, char** argv);
// Runs the program on the given documents folder and settings in the application object that
// exists. When another copy works with the same universes, says so and returns 1 without
// touching a file or a setting.
int runApplication(const UniverseFolder& folder, QSettings& settings);

// The message of a second copy: "Kelvara is already running with these universes." and why this
// copy ends.
QString alreadyRunningText();
QString alreadyRunningDetail(const UniverseFolder& folder);

} // namespace kelvara
