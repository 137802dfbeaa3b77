#include "model/store/universe_folder.h"

#include "model/json/uuid_text.h"

#include <QDir>
#include <QStandardPaths>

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

} // namespace kelvara
