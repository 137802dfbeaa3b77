// A documents folder and a settings file of a test's own, removed when the test ends.
#pragma once

#include "model/store/universe_folder.h"

#include <QSettings>
#include <QTemporaryDir>

#include <memory>

namespace kelvara::test {

class TempHome {
public:
    TempHome()
        : m_settings(std::make_unique<QSettings>(m_dir.filePath(QStringLiteral("settings.ini")),
                                                 QSettings::IniFormat))
    {
    }

    QString documents() const { return m_dir.path(); }
    UniverseFolder folder() const { return UniverseFolder(m_dir.path()); }
    QSettings& settings() { return *m_settings; }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<QSettings> m_settings;
};

} // namespace kelvara::test
