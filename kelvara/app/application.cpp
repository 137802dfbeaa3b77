#include "app/application.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

namespace kelvara {

Application::Application(UniverseFolder folder, QSettings& settings)
    : m_store(std::make_unique<UniverseManager>(std::move(folder), settings)),
      m_mainWindow(std::make_unique<QMainWindow>())
{
    m_mainWindow->setWindowTitle(QStringLiteral("Kelvara"));
    m_mainWindow->setCentralWidget(new QLabel(m_store->current()->name()));
    m_mainWindow->resize(1200, 800);
}

Application::~Application() = default;

int runApplication(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Kelvara"));
    QApplication::setApplicationName(QStringLiteral("Kelvara"));
    QSettings settings;
    Application application(UniverseFolder::standard(), settings);
    application.mainWindow().show();
    return app.exec();
}

} // namespace kelvara
