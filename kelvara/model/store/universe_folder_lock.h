// Keeps a second copy of the program out of a universes folder that one copy is working in.
#pragma once

#include "model/store/universe_folder.h"

#include <QString>

namespace kelvara {

// Two copies saving into one folder would overwrite each other's changes without a word, so the
// program holds a lock file in the universes folder while it runs. The lock is the system's lock
// on the open file, which ends with the process that holds it however that process ends: a file
// left behind (empty after a power cut, with contents of any kind, owned by another user) holds
// nothing and is taken over. The file is removed when the object goes.
class UniverseFolderLock {
public:
    enum class Result {
        acquired,
        // Another running copy of the program holds the folder.
        heldByAnotherCopy,
        // The lock file cannot be written (a read-only folder): nothing can be guarded, and
        // nothing can be saved there either.
        unavailable,
        // Something that is no file has the lock file's name (a folder): the lock cannot be taken
        // until the user moves it away.
        blocked,
    };

    explicit UniverseFolderLock(const UniverseFolder& folder);
    ~UniverseFolderLock();
    UniverseFolderLock(const UniverseFolderLock&) = delete;
    UniverseFolderLock& operator=(const UniverseFolderLock&) = delete;

    // Makes sure the universes folder exists, then takes the lock without waiting. Taking it
    // again while it is held by this object succeeds.
    Result tryAcquire();
    QString filePath() const { return m_path; }

private:
    UniverseFolder m_folder;
    QString m_path;
    // The open lock file while the lock is held, else -1.
    int m_fd = -1;
};

} // namespace kelvara
