#include "model/store/universe_folder_lock.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvara {

namespace {

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

UniverseFolderLock::UniverseFolderLock(const UniverseFolder& folder)
    : UniverseFolderLock(folder,
                         [](const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); })
{
}

UniverseFolderLock::UniverseFolderLock(const UniverseFolder& folder, OpenFile openLockFile)
    : m_folder(folder),
      // Not a ".json" name: the universe list never sees it.
      m_path(QDir(folder.universesPath()).filePath(QStringLiteral(".kelvara.lock"))),
      m_openLockFile(std::move(openLockFile))
{
}

UniverseFolderLock::~UniverseFolderLock()
{
    if (m_fd >= 0) {
        // Removed while still locked, and only when the name is still this file.
        const QByteArray path = QFile::encodeName(m_path);
        struct stat held {};
        struct stat named {};
        if (::fstat(m_fd, &held) == 0 && ::lstat(path.constData(), &named) == 0 && sameFile(held, named))
            ::unlink(path.constData());
        ::close(m_fd);
    }
    if (m_folderFd >= 0)
        ::close(m_folderFd);
}

UniverseFolderLock::Result UniverseFolderLock::tryAcquire()
{
    if (m_fd >= 0 || m_folderFd >= 0)
        return Result::acquired;
    m_folder.createUniversesDirectory();

    const QByteArray folderPath = QFile::encodeName(m_folder.universesPath());
    // Opening a folder to read it needs no right to write in it.
    int folderFd = ::open(folderPath.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool readable = folderFd >= 0;
    // A folder that can be written but not read (mode 333) cannot be locked itself; the lock file
    // in it guards it alone, and the folder is held open all the same, by a descriptor that reads
    // nothing, so that it keeps its identity and the program's files go into it or nowhere.
    if (!readable)
        folderFd = ::open(folderPath.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    bool folderLocked = false;
    if (readable) {
        folderLocked = ::flock(folderFd, LOCK_EX | LOCK_NB) == 0;
        if (!folderLocked && errno == EWOULDBLOCK) {
            ::close(folderFd);
            return Result::heldByAnotherCopy;
        }
        // Else a file system that does not lock folders (NFS locks only what is open for
        // writing): the lock file guards alone, as it can, in the folder opened here.
    }

    Result result = lockFile();
    if (result == Result::unavailable && folderLocked)
        result = Result::acquired;
    if (result == Result::acquired)
        m_folderFd = folderFd;
    else if (folderFd >= 0)
        ::close(folderFd);
    return result;
}

UniverseFolder UniverseFolderLock::heldFolder() const
{
    if (m_folderFd < 0)
        return m_folder;
    return m_folder.boundTo(m_folderFd);
}

UniverseFolderLock::Result UniverseFolderLock::lockFile()
{
    const QByteArray path = QFile::encodeName(m_path);

    // A copy that ends removes its file between another copy's open and lock now and then; that
    // copy then tries again with a fresh file.
    for (int attempt = 0; attempt < 16; ++attempt) {
        struct stat named {};
        if (::lstat(path.constData(), &named) == 0 && !S_ISREG(named.st_mode))
            return Result::blocked;
        bool writable = true;
        int fd = m_openLockFile(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd < 0 && errno == EACCES) {
            // A file this user may not write: locking needs reading only.
            writable = false;
            fd = m_openLockFile(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW, 0);
        }
        if (fd < 0)
            return errno == ELOOP || errno == EISDIR ? Result::blocked : Result::unavailable;

        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(fd);
            return error == EWOULDBLOCK ? Result::heldByAnotherCopy : Result::unavailable;
        }
        struct stat held {};
        if (::fstat(fd, &held) != 0 || ::lstat(path.constData(), &named) != 0 || !sameFile(held, named)) {
            ::close(fd);
            continue;
        }
        // Another user's file, left by a copy that has ended: replaced by one of this user's, so
        // that it can be removed at the end. Where the folder does not allow that, the lock on it
        // is lock enough.
        if (!writable && ::unlink(path.constData()) == 0) {
            ::close(fd);
            continue;
        }
        if (writable) {
            // Who holds it, for a person who looks.
            const QByteArray holder = QByteArray::number(qint64(::getpid())) + "\nkelvara\n";
            // The lock holds without its note, should that fail to be written.
            if (::ftruncate(fd, 0) == 0)
                [[maybe_unused]] const auto written = ::write(fd, holder.constData(), size_t(holder.size()));
        }
        m_fd = fd;
        return Result::acquired;
    }
    return Result::unavailable;
}

} // namespace kelvara
