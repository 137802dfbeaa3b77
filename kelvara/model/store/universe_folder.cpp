#include "model/store/universe_folder.h"

#include "model/json/uuid_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>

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
    if (!m_bound)
        return std::nullopt;
    // Through the links on the way, as the write itself goes: a universes folder that is a link
    // to the folder held is that folder.
    struct stat named {};
    if (::stat(QFile::encodeName(QFileInfo(filePath).absolutePath()).constData(), &named) != 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            return movedReason;
        return qt_error_string(error);
    }
    if (Identity{named.st_dev, named.st_ino} != *m_bound)
        return movedReason;
    return std::nullopt;
}

} // namespace kelvara
