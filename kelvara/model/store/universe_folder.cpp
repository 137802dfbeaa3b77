#include "model/store/universe_folder.h"

#include "model/json/uuid_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>

#include <dirent.h>
#include <sys/stat.h>

namespace kelvara {

const QString UniverseFolder::movedReason =
    QStringLiteral("the universes folder was moved or replaced while Kelvara was running, and Kelvara "
                   "changes files only in the folder it started with");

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
    if (!m_bound)
        QDir().mkpath(universesPath());
}

UniverseFolder UniverseFolder::boundTo(Identity held) const
{
    UniverseFolder bound(*this);
    bound.m_bound = held;
    return bound;
}

std::optional<QString> UniverseFolder::refusalToChange(const QString& filePath) const
{
    return refusalIn(QFileInfo(filePath).absolutePath());
}

std::optional<QString> UniverseFolder::refusalIn(const QString& folderPath) const
{
    if (!m_bound)
        return std::nullopt;
    // Through the links on the way, as the write itself goes: a universes folder that is a link
    // to the folder held is that folder.
    struct stat named {};
    if (::stat(QFile::encodeName(folderPath).constData(), &named) != 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            return movedReason;
        return qt_error_string(error);
    }
    if (Identity{named.st_dev, named.st_ino} != *m_bound)
        return movedReason;
    return std::nullopt;
}

UniverseFolder::Listing UniverseFolder::list() const
{
    // Read directly: QDir gives an empty list for a folder it cannot read, and no reason.
    Listing listing;
    // What another folder at the path holds could be opened here but never saved: it is not
    // listed as this folder's.
    if (std::optional<QString> refusal = refusalIn(universesPath())) {
        listing.error = std::move(refusal);
        return listing;
    }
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
