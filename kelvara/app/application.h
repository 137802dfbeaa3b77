// The application object: the one universe store, the program's windows and their commands.
#pragma once

#include "app/app_information.h"
#include "app/window_registry.h"
#include "model/universe_manager.h"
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
    Application(UniverseFolder folder, QSettings& settings, Bundle bundle = Bundle::main(),
                ProgramLinks links = ProgramLinks::standard());
    ~Application() override;

    UniverseManager& store() { return *m_store; }
    // The action that every screen uses to open a window.
    OpenWindowAction& openWindow() { return m_openWindow; }
    WindowRegistry& windows() { return m_windows; }
    // None once the user has closed it.
    MainWindow* mainWindow() const;

signals:
    // The last window of the program has closed.
    void lastWindowClosed();

private:
    void declareWindows();
    // The one place the main window's content is made, for the current universe.
    QWidget* makeMainContent();
    void showCurrentUniverse(ZozuvuzezUniverse* universe);
    void closeAllWindows();

    Bundle m_bundle;
    ProgramLinks m_links;
    std::unique_ptr<UniverseManager> m_store;
    OpenWindowAction m_openWindow;
    WindowRegistry m_windows;
};

// Runs the program on the platform's documents folder and settings; returns the exit code.
int runApplication(int argc, char** argv);

} // namespace kelvara
