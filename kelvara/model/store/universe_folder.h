// Where universe files live: the "Universes" folder inside a documents folder.
#pragma once

#include "model/store/file_descriptor.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QByteArrayView>
#include <QUuid>

#include <memory>
#include <optional>

#include <sys/types.h>

namespace kelvara {

// The documents folder is injected so that tests never touch the user's home; the application
// passes the platform's documents folder (standard()).
//
// A running copy works in the universes folder it holds (UniverseFolderLock), while its files are
// named by the folder's path; someone may move that folder away and put another in its place
// meanwhile. A folder bound to the held one refuses to change files in any other: every copy of it
// (the store's, each document's) checks that the path still leads there before it writes or
// removes a file, and then writes, renames and removes in the held folder's open descriptor, so
// that a swap after the check cannot send the change elsewhere either.
class UniverseFolder {
public:
    // The system's identity of a folder: it stays with the folder when the folder is moved or
    // renamed, and no other folder has it while the folder is held open.
    struct Identity {
        dev_t device = 0;
        ino_t inode = 0;

        friend bool operator==(const Identity&, const Identity&) = default;
    };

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
    // that follows. A folder bound to a held one makes nothing: a folder made at the path after
    // the held one was moved away would be another folder.
    void createUniversesDirectory() const;

    // What keeps other running copies of the program out of a bound folder: the lock this copy
    // holds on it, or takes before a change once it can (UniverseFolderLock).
    class Guard {
    public:
        virtual ~Guard() = default;
        // Takes the folder for this copy where it is not held yet, opening it first where it
        // could not be opened before. None when this copy holds the folder and so may change
        // files in it; else why not, as a failed write gives it.
        virtual std::optional<QString> hold() = 0;
        // Whether this copy holds the folder, and so is the only copy that writes in it.
        virtual bool isHeld() const = 0;
        // The folder the guard has open (for its name only), or -1 while none could be opened.
        virtual int folder() const = 0;
    };

    // This folder bound to the universes folder the guard keeps, now or, where the guard could
    // not open one yet, from the first change on: the guard opens it then. The result and its
    // copies keep a descriptor of their own to it once bound, so the folder keeps its identity
    // while any of them lives, and they change files in it only while the guard holds it.
    UniverseFolder guardedBy(std::shared_ptr<Guard> guard) const;
    // Whether this folder is guarded (guardedBy): its changes are kept to the folder it holds.
    bool isGuarded() const { return m_held != nullptr; }
    // The folder a file at filePath is written, renamed and removed in, for the system's "…at"
    // calls: the bound folder's own descriptor when one is bound (for a file refusalToChange
    // allows), else the folder the path names now. Not open, with the system's error, when it
    // cannot be opened, or when a guarded folder is not bound yet.
    FileDescriptor openFolderOf(const QString& filePath) const;
    // None when a file at filePath may be written or removed: the folder is not guarded, or this
    // copy holds it (taking it first where it was not held yet, and binding it where it was not
    // bound) and the path's folder still names it. Else why not, as a failed write gives it:
    // movedReason, the guard's reason, or the system's reason when the folder cannot be looked at.
    std::optional<QString> refusalToChange(const QString& filePath) const;
    // "the universes folder was moved or replaced while Kelvara was running, …"
    static const QString movedReason;
    // "another copy of Kelvara is working with these universes, …"
    static const QString heldElsewhereReason;

    // Whether a file's name is one the store gives a universe file: the canonical text of an
    // identifier, then ".json".
    static bool isUniverseFileName(QByteArrayView fileName);

    // Removes what saves killed on their way left in the bound folder: files of the passing name a
    // save gives a universe file (a universe file's name, then ReplacingFile's mark), which
    // nothing else would ever remove. Files of any other name are a person's. Only while this
    // copy holds the folder: no other copy writes in it then, and this one is not saving. Done
    // once per bound folder, by the first call that can list it and remove them all.
    void removeLeftoverSaves() const;

    // The entries of the universes folder, in the order the file system gives them.
    struct Listing {
        // Every name but "." and "..", hidden ones too; none when the folder could not be listed.
        QStringList names;
        // Why the folder could not be listed, in the system's words; none when it was. A folder
        // that is not there is listed as empty: it holds no universes. A bound folder whose path
        // no longer leads to the held one is not listed, with refusalToChange's reason.
        std::optional<QString> error;
    };
    Listing list() const;

private:
    // refusalToChange for a file in the folder at folderPath.
    std::optional<QString> refusalIn(const QString& folderPath) const;

    // The guarded folder, and once bound, the folder open.
    struct Held {
        std::shared_ptr<Guard> guard;
        mutable Identity identity;
        mutable FileDescriptor folder;
        // Whether removeLeftoverSaves has done its work.
        mutable bool leftoversRemoved = false;

        // Binds to the folder the guard has open, where not bound yet; whether it is bound.
        bool bind() const;
    };

    QString m_documentsPath;
    std::shared_ptr<const Held> m_held;
};

} // namespace kelvara
