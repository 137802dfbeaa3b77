// Where universe files live: the "Universes" folder inside a documents folder.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QUuid>

#include <optional>

namespace kelvara {

// The documents folder is injected so that tests never touch the user's home; the application
// passes the platform's documents folder (standard()).
class UniverseFolder {
public:
    explicit UniverseFolder(QString documentsPath);
    // The first documents folder the platform reports for the user.
    static UniverseFolder standard();

    QString documentsPath() const { return m_documentsPath; }
    QString universesPath() const;
    // <documents>/Universes/<canonical upper-case UUID>.json
    QString filePath(const QUuid& id) const;
    // The universe that an identifier's text (json::uuidFromText) names in the store's settings;
    // none for the nil identifier, which names no universe.
    static std::optional<QUuid> universeId(QStringView text);
    // The single-universe file that older versions kept in the documents folder.
    QString legacyFilePath() const;
    // Makes sure the universes folder exists, with its parents; failures are left to the write
    // that follows.
    void createUniversesDirectory() const;

    // The entries of the universes folder, in the order the file system gives them.
    struct Listing {
        // Every name but "." and "..", hidden ones too; none when the folder could not be listed.
        QStringList names;
        // Why the folder could not be listed, in the system's words; none when it was. A folder
        // that is not there is listed as empty: it holds no universes.
        std::optional<QString> error;
    };
    Listing list() const;

private:
    QString m_documentsPath;
};

} // namespace kelvara
