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

// Not a ".json" name: the universe list never sees it.
constexpr char kLockFileName[] = ".kelvara.lock";

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

// The universes folder held open, and the locks taken in it. Every step names the lock file by the
// open folder, so the lock is taken in the folder opened, also when it is taken late (the folder
// could be neither read nor written at the start) and the path leads elsewhere by then.
class UniverseFolderLock::State : public UniverseFolder::Guard {
public:
    explicit State(OpenFile openLockFile) : m_openLockFile(std::move(openLockFile)) {}
    ~State() override { release(); }

    // The universes folder, opened for its name only so that it opens whatever its permissions.
    FileDescriptor folder;

    Result take();
    // Gives up the locks and removes the lock file; the lock is never taken again.
    void release();

    std::optional<QString> hold() override;
    bool isHeld() const override { return m_held; }

private:
    Result lockFile();

    OpenFile m_openLockFile;
    // The folder opened to read it, and locked, where its permissions and file system allow.
    FileDescriptor m_lockedFolder;
    // The open lock file while its lock is held.
    FileDescriptor m_lockFile;
    bool m_held = false;
    bool m_released = false;
};

UniverseFolderLock::Result UniverseFolderLock::State::take()
{
    if (m_held)
        return Result::acquired;
    // Opening a folder to read it needs no right to write in it. A folder that can be written but
    // not read (mode 333) cannot be locked itself; the lock file in it guards it alone.
    FileDescriptor readable = FileDescriptor::opened(::openat(folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    bool folderLocked = false;
    if (readable.isOpen()) {
        folderLocked = ::flock(readable.get(), LOCK_EX | LOCK_NB) == 0;
        if (!folderLocked && errno == EWOULDBLOCK)
            return Result::heldByAnotherCopy;
        // Else a file system that does not lock folders (NFS locks only what is open for
        // writing): the lock file guards alone, as it can.
    }

    Result result = lockFile();
    if (result == Result::unavailable && folderLocked)
        result = Result::acquired;
    if (result == Result::acquired) {
        m_lockedFolder = std::move(readable);
        m_held = true;
    }
    return result;
}

UniverseFolderLock::Result UniverseFolderLock::State::lockFile()
{
    // A copy that ends removes its file between another copy's open and lock now and then; that
    // copy then tries again with a fresh file.
    for (int attempt = 0; attempt < 16; ++attempt) {
        struct stat named {};
        if (::fstatat(folder.get(), kLockFileName, &named, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(named.st_mode))
            return Result::blocked;
        bool writable = true;
        int fd = m_openLockFile(folder.get(), kLockFileName, O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd < 0 && errno == EACCES) {
            // A file this user may not write: locking needs reading only.
            writable = false;
            fd = m_openLockFile(folder.get(), kLockFileName, O_RDONLY | O_CLOEXEC | O_NOFOLLOW, 0);
        }
        if (fd < 0)
            return errno == ELOOP || errno == EISDIR ? Result::blocked : Result::unavailable;
        FileDescriptor file = FileDescriptor::opened(fd);

        if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
            return errno == EWOULDBLOCK ? Result::heldByAnotherCopy : Result::unavailable;
        struct stat held {};
        if (::fstat(fd, &held) != 0 || ::fstatat(folder.get(), kLockFileName, &named, AT_SYMLINK_NOFOLLOW) != 0
            || !sameFile(held, named))
            continue;
        // Another user's file, left by a copy that has ended: replaced by one of this user's, so
        // that it can be removed at the end. Where the folder does not allow that, the lock on it
        // is lock enough.
        if (!writable && ::unlinkat(folder.get(), kLockFileName, 0) == 0)
            continue;
        if (writable) {
            // Who holds it, for a person who looks.
            const QByteArray holder = QByteArray::number(qint64(::getpid())) + "\nkelvara\n";
            // The lock holds without its note, should that fail to be written.
            if (::ftruncate(fd, 0) == 0)
                [[maybe_unused]] const auto written = ::write(fd, holder.constData(), size_t(holder.size()));
        }
        m_lockFile = std::move(file);
        return Result::acquired;
    }
    return Result::unavailable;
}

void UniverseFolderLock::State::release()
{
    m_released = true;
    m_held = false;
    if (m_lockFile.isOpen()) {
        // Removed while still locked, and only when the name is still this file.
        struct stat held {};
        struct stat named {};
        if (::fstat(m_lockFile.get(), &held) == 0
            && ::fstatat(folder.get(), kLockFileName, &named, AT_SYMLINK_NOFOLLOW) == 0 && sameFile(held, named))
            ::unlinkat(folder.get(), kLockFileName, 0);
    }
    m_lockFile.reset();
    m_lockedFolder.reset();
    folder.reset();
}

std::optional<QString> UniverseFolderLock::State::hold()
{
    if (m_held || m_released || !folder.isOpen())
        return std::nullopt;
    switch (take()) {
    case Result::acquired:
    case Result::unavailable:
        // Where no lock can be made yet, the change goes on as it would have without one: a
        // folder that cannot be written takes no change anyway.
        return std::nullopt;
    case Result::heldByAnotherCopy:
        return UniverseFolder::heldElsewhereReason;
    case Result::blocked:
        return QStringLiteral("something that is not Kelvara’s lock file has its name (%1), so Kelvara can’t "
                              "make sure it is the only copy changing these universes")
            .arg(QString::fromLatin1(kLockFileName));
    }
    return std::nullopt;
}

UniverseFolderLock::UniverseFolderLock(const UniverseFolder& folder)
    : UniverseFolderLock(folder, [](int folderFd, const char* name, int flags, mode_t mode) {
          return ::openat(folderFd, name, flags, mode);
      })
{
}

UniverseFolderLock::UniverseFolderLock(const UniverseFolder& folder, OpenFile openLockFile)
    : m_folder(folder),
      m_path(QDir(folder.universesPath()).filePath(QString::fromLatin1(kLockFileName))),
      m_state(std::make_shared<State>(std::move(openLockFile)))
{
}

UniverseFolderLock::~UniverseFolderLock()
{
    // The folders bound to the lock may outlive it; they hold nothing from now on.
    m_state->release();
}

UniverseFolderLock::Result UniverseFolderLock::tryAcquire()
{
    if (m_state->isHeld())
        return Result::acquired;
    if (!m_state->folder.isOpen()) {
        m_folder.createUniversesDirectory();
        // Held open whatever its permissions, by a descriptor that reads nothing, so that it keeps
        // its identity and the program's files go into it or nowhere.
        m_state->folder = FileDescriptor::opened(
            ::open(QFile::encodeName(m_folder.universesPath()).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (!m_state->folder.isOpen())
            return Result::unavailable;
    }
    const Result result = m_state->take();
    // Kept out, the folder is not held: the program does not run on it.
    if (result == Result::heldByAnotherCopy || result == Result::blocked)
        m_state->folder.reset();
    return result;
}

UniverseFolder UniverseFolderLock::heldFolder() const
{
    if (!m_state->folder.isOpen())
        return m_folder;
    return m_folder.boundTo(m_state->folder.get(), m_state);
}

} // namespace kelvara
