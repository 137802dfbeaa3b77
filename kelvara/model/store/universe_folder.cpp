#include "model/store/universe_folder.h"

#include "model/json/uuid_text.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>

#include <dirent.h>

namespace kelvara {

UniverseFolder::UniverseFolder(QString documentsPath)
    : m_documentsPath(std::move(documentsPath))
{
}

UniverseFolder UniverseFolder::standard()
{
    const QStringList folders = QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation);
    return UniverseFolder(folders.isEmpty() ? QDir::homePath() : folders.first());
}

QString UniverseFolder::universesPath() const
{
    return QDir(m_documentsPath).filePath(QStringLiteral("Universes"));
}

QString UniverseFolder::filePath(const QUuid& id) const
{
    return QDir(universesPath()).filePath(json::uuidText(id) + QStringLiteral(".json"));
}

std::optional<QUuid> UniverseFolder::universeId(QStringView text)
{
    const std::optional<QUuid> id = json::uuidFromText(text);
    if (!id || id->isNull())
        return std::nullopt;
    return id;
}

QString UniverseFolder::legacyFilePath() const
{
    return QDir(m_documentsPath).filePath(QStringLiteral("ZozuvuzezUniverse.json"));
}

void UniverseFolder::createUniversesDirectory() const
{
    QDir().mkpath(universesPath());
}

UniverseFolder::Listing UniverseFolder::list() const
{
    // Read directly: QDir gives an empty list for a folder it cannot read, and no reason.
    Listing listing;
    DIR* directory = ::opendir(QFile::encodeName(universesPath()).constData());
    if (!directory) {
        if (errno != ENOENT)
            listing.error = qt_error_string(errno);
        return listing;
    }
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(directory);
        if (!entry) {
            if (errno != 0) {
                listing.error = qt_error_string(errno);
                listing.names.clear();
            }
            break;
        }
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            listing.names.append(QFile::decodeName(entry->d_name));
    }
    ::closedir(directory);
    return listing;
}

} // namespace kelvara
