// The application object: the one universe store and the main window.
#pragma once

#include "model/universe_manager.h"

#include <QSettings>

#include <memory>

class QMainWindow;

namespace kelvara {

class Application {
public:
    // Creates the store in the given documents folder and shows the main window.
    Application(UniverseFolder folder, QSettings& settings);
    ~Application();

    UniverseManager& store() { return *m_store; }
    QMainWindow& mainWindow() { return *m_mainWindow; }

private:
    std::unique_ptr<UniverseManager> m_store;
    std::unique_ptr<QMainWindow> m_mainWindow;
};

// Runs the program on the platform's documents folder and settings; returns the exit code.
int runApplication(int argc, char** argv);

} // namespace kelvara
