// Keeps a second copy of the program out of a universes folder that one copy is working in.
#pragma once

#include "model/store/universe_folder.h"

#include <QLockFile>
#include <QString>

namespace kelvara {

// Two copies saving into one folder would overwrite each other's changes without a word, so the
// program holds a lock file in the universes folder while it runs. The lock is released when the
// object goes; a lock left behind by a copy that ended without releasing it is taken over.
class UniverseFolderLock {
public:
    enum class Result {
        acquired,
        // Another running copy of the program holds the folder.
        heldByAnotherCopy,
        // The lock file cannot be written (a read-only folder): nothing can be guarded, and
        // nothing can be saved there either.
        unavailable,
    };

    explicit UniverseFolderLock(const UniverseFolder& folder);
    UniverseFolderLock(const UniverseFolderLock&) = delete;
    UniverseFolderLock& operator=(const UniverseFolderLock&) = delete;

    // Makes sure the universes folder exists, then takes the lock without waiting. Taking it
    // again while it is held by this object succeeds.
    Result tryAcquire();
    QString filePath() const { return m_path; }

private:
    UniverseFolder m_folder;
    QString m_path;
    QLockFile m_lock;
};

} // namespace kelvara
