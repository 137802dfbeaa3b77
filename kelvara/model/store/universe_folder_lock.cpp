#include "model/store/universe_folder_lock.h"

#include <QDir>

namespace kelvara {

UniverseFolderLock::UniverseFolderLock(const UniverseFolder& folder)
    : m_folder(folder),
      // Not a ".json" name: the universe list never sees it.
      m_path(QDir(folder.universesPath()).filePath(QStringLiteral(".kelvara.lock"))),
      m_lock(m_path)
{
    // A copy may run for days: only a lock whose process is gone is stale, never an old one.
    m_lock.setStaleLockTime(0);
}

UniverseFolderLock::Result UniverseFolderLock::tryAcquire()
{
    if (m_lock.isLocked())
        return Result::acquired;
    m_folder.createUniversesDirectory();
    if (m_lock.tryLock(0))
        return Result::acquired;
    return m_lock.error() == QLockFile::LockFailedError ? Result::heldByAnotherCopy : Result::unavailable;
}

} // namespace kelvara
