// The universe store: the open universe, the list of universes on disk, the last open error.
#pragma once

#include "model/store/header_cache.h"
#include "model/store/universe_folder.h"
#include "model/zozuvuzez_universe.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUuid>

#include <optional>

class QSettings;

namespace kelvara {

// One per process. Opens, creates, renames and deletes universes in the folder it is given,
// remembers the last open one in the settings it is given, and migrates the older single file.
// Operations never fail to the caller: failures end in loadError, deleteFailed, the list of
// unreadable files, a console line or nothing. Given a folder bound to the universes folder the
// program holds (UniverseFolderLock::heldFolder), it and its documents write and remove files in
// that folder only.
class UniverseManager : public QObject {
    Q_OBJECT

public:
    using Header = ZozuvuzezUniverse::Header;

    // A universe file that could not be opened or removed, and why.
    struct FileFailure {
        QString filePath;
        QString reason;

        friend bool operator==(const FileFailure&, const FileFailure&) = default;
    };

    // Runs the start-up sequence: folder, migration, then the last, the first listed or a new
    // universe. Always ends with a current universe. Where the folder cannot be listed, the new
    // universe stays in memory, unwritten: see listingError().
    UniverseManager(UniverseFolder folder, QSettings& settings, QObject* parent = nullptr);
    ~UniverseManager() override;

    ZozuvuzezUniverse* current() const { return m_current; }
    const QList<Header>& headers() const { return m_headers; }
    const std::optional<QString>& loadError() const { return m_loadError; }
    // The files behind loadError, in the order they were tried; empty when it is none.
    const QList<FileFailure>& loadFailures() const { return m_loadFailures; }
    // The ".json" files of the last listing that gave no header, by path.
    const QStringList& unreadableFiles() const { return m_unreadableFiles; }
    // Why the last listing of the folder failed, in the system's words; none when it worked. While
    // it lasts the universes in the folder are out of sight, so the store writes no new universe
    // there of its own accord, and a universe's first save is refused (ZozuvuzezUniverse::save).
    // Each save of the current universe that goes through meanwhile lists the folder again; the
    // listing that works clears it and remembers the current universe when it has a file.
    const std::optional<QString>& listingError() const { return m_listingError; }
    const UniverseFolder& folder() const { return m_folder; }

    // Opens the universe's own file, or a listed file that holds the id when it has none.
    void open(const QUuid& id);
    // Opens the file of a listed entry, and only that file: two files may hold one id (a backup
    // beside the original). Nothing happens when it is the current universe's file.
    void open(const Header& header);
    // Makes the universe current; it is remembered as the last one once a save has written it.
    void create(const QString& name);
    void renameCurrent(const QString& name);
    // Removes one file: the current universe's own file when id is the current universe's,
    // else the file open(id) would read.
    void deleteUniverse(const QUuid& id);
    // Whether the current universe was read from, and saves to, the file at path.
    bool isCurrentFile(const QString& path) const;

    // Lists the readable universe files of the folder in the localized standard order of names.
    // With a cache, files unchanged since its last use are not read again, and files no longer
    // listed are forgotten.
    // The paths of ".json" files that give no header go to `unreadable`, sorted, when given.
    // A folder that cannot be listed gives no headers and leaves the cache as it was; why goes to
    // `listingError`, when given.
    static QList<Header> refreshHeaders(const UniverseFolder& folder, HeaderCache* cache = nullptr,
                                        QStringList* unreadable = nullptr,
                                        std::optional<QString>* listingError = nullptr);
    // Stores the id under "lastUniverseID", or removes the key for none.
    static void rememberLastUniverse(QSettings& settings, const std::optional<QUuid>& id);
    // Brings the older single-universe file into the universes folder once per user.
    static void migrateIfNeeded(const UniverseFolder& folder, QSettings& settings);

    static const QString loadErrorText;

signals:
    // The new document; the previous one is deleted once control returns to the event loop.
    void currentChanged(kelvara::ZozuvuzezUniverse* universe);
    void headersChanged();
    // loadError or the failures behind it changed.
    void loadErrorChanged();
    void unreadableFilesChanged();
    void listingErrorChanged();
    // deleteUniverse could not remove a file of the universe; the universe stays as it was.
    void deleteFailed(const QUuid& id, const QString& filePath, const QString& reason);

private:
    ZozuvuzezUniverse::ReadResult loadFile(const QString& path) const;
    // The file open(id) reads: the universe's own file when it is listed under that id, else the
    // first listed file that holds the id (a copied or renamed file), else its own file.
    QString fileToOpen(const QUuid& id) const;
    void openFile(const QUuid& id, const QString& path);
    std::unique_ptr<ZozuvuzezUniverse> createNamed(const QString& name);
    // "My Universe", for a start or a delete that left no universe to open. It is written at once
    // unless the last listing failed; then it stays in memory. The callers remember it only when
    // it has a file: "lastUniverseID" keeps naming a universe the next start can open.
    std::unique_ptr<ZozuvuzezUniverse> fallbackUniverse();
    void setCurrent(std::unique_ptr<ZozuvuzezUniverse> universe);
    void setHeaders(QList<Header> headers);
    // loadError and the failures behind it; none and no failures, or the text and at least one.
    void setLoadError(std::optional<QString> error, QList<FileFailure> failures = {});
    // Prints the console line of a failed open and returns the failure.
    static FileFailure reportFailedLoad(const QUuid& id, const QString& filePath, const QString& error);
    // Removes a file of a universe; a file that is already gone counts as removed. Nothing is
    // removed when the path leads to another folder than the one the store works in.
    std::optional<FileFailure> removeFile(const QString& path) const;
    // refreshHeaders with the store's cache, which is then kept in the settings; the unreadable
    // files of the listing become unreadableFiles(), and its failure listingError().
    QList<Header> listHeaders();
    void storeHeaderCache();

    UniverseFolder m_folder;
    QSettings& m_settings;
    ZozuvuzezUniverse* m_current = nullptr;
    QList<Header> m_headers;
    std::optional<QString> m_loadError;
    QList<FileFailure> m_loadFailures;
    QStringList m_unreadableFiles;
    std::optional<QString> m_listingError;
    HeaderCache m_headerCache;
};

} // namespace kelvara
