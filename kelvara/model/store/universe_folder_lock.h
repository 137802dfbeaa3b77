// Keeps a second copy of the program out of a universes folder that one copy is working in.
#pragma once

#include "model/store/universe_folder.h"

#include <QString>

#include <functional>
#include <memory>

#include <sys/types.h>

namespace kelvara {

// Two copies saving into one folder would overwrite each other's changes without a word, so the
// program holds a lock while it runs: the system's lock on the universes folder itself, and on a
// lock file in it. Both end with the process that holds them however that process ends: a file
// left behind (empty after a power cut, with contents of any kind, owned by another user) holds
// nothing and is taken over. The folder's lock needs the folder to be readable only, so it keeps a
// second copy out of a folder where no lock file can be made (one the user may not write, a
// read-only disk); the file's lock keeps out a copy that locks the file alone, and guards alone a
// folder that can be written but not read. The file is removed when the object goes.
class UniverseFolderLock {
public:
    enum class Result {
        acquired,
        // Another running copy of the program holds the folder.
        heldByAnotherCopy,
        // Neither the folder nor the lock file can be locked (a folder that cannot be opened, one
        // that can be neither read nor written, a lock file that cannot be opened, a file system
        // without locks): nothing can be guarded now. The program runs on the folder all the same
        // (heldFolder), reading what it can; it changes nothing until it holds the folder, and
        // tries to take it again before each change.
        unavailable,
        // Something that is no file has the lock file's name (a folder): the lock cannot be taken
        // until the user moves it away.
        blocked,
    };
    // Opens a file in an open folder as ::openat does.
    using OpenFile = std::function<int(int folder, const char* name, int flags, mode_t mode)>;

    explicit UniverseFolderLock(const UniverseFolder& folder);
    // With openLockFile opening the lock file, in the place of ::openat.
    UniverseFolderLock(const UniverseFolder& folder, OpenFile openLockFile);
    ~UniverseFolderLock();
    UniverseFolderLock(const UniverseFolderLock&) = delete;
    UniverseFolderLock& operator=(const UniverseFolderLock&) = delete;

    // Makes sure the universes folder exists, then takes the lock without waiting. Taking it
    // again while it is held by this object succeeds; after `unavailable` it is tried again.
    // Kept out (another copy, something at the lock file's name), the folder is not held open.
    Result tryAcquire();
    QString filePath() const { return m_path; }
    // The folder the lock was made with, guarded by it (UniverseFolder::guardedBy): bound to the
    // universes folder it holds open, readable or not, so that what the program writes goes into
    // that folder or nowhere. Every change through it needs the lock: where the lock was not
    // taken, the folder is opened (where it could not be yet, which binds it) and the lock taken
    // before the change, and the change is refused with the reason while it cannot be
    // (UniverseFolder::heldElsewhereReason when another copy holds it). Once this object is gone,
    // the folder refuses every change.
    UniverseFolder heldFolder() const;

    // What the lock holds, shared with the folders bound to it.
    class State;

private:
    UniverseFolder m_folder;
    QString m_path;
    std::shared_ptr<State> m_state;
};

} // namespace kelvara
