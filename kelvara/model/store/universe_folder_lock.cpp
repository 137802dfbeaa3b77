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

// Why no change can be made while the folder cannot be held.
QString unguardedReason(const QString& what)
{
    return what + QStringLiteral(", so Kelvara can’t make sure it is the only copy changing these universes");
}

} // namespace

// The universes folder held open, and the locks taken in it. Every step names the lock file by the
// open folder, so the lock is taken in the folder opened, also when it is taken late (the folder
// could not be opened, or could be neither read nor written, at the start) and the path leads
// elsewhere by then.
class UniverseFolderLock::State : public UniverseFolder::Guard {
public:
    State(UniverseFolder place, OpenFile openLockFile)
        : m_place(std::move(place)), m_openLockFile(std::move(openLockFile))
    {
    }
    ~State() override { release(); }

    // The universes folder, opened for its name only so that it opens whatever its permissions.
    FileDescriptor universes;

    // Makes the universes folder where it is missing and opens it, where it is not open yet;
    // whether it is open.
    bool openFolder();
    Result take();
    // Gives up the locks and removes the lock file; the lock is never taken again, and the
    // folders bound to it change nothing from then on.
    void release();

    std::optional<QString> hold() override;
    bool isHeld() const override { return m_held; }
    int folder() const override { return universes.get(); }

private:
    Result lockFile();
    // The folder opened to read it; also one that can be read but not searched (mode 644), which
    // cannot be opened through itself.
    FileDescriptor openReadable() const;

    UniverseFolder m_place;
    OpenFile m_openLockFile;
    // The folder opened to read it, and locked, where its permissions and file system allow.
    FileDescriptor m_lockedFolder;
    // The open lock file while its lock is held.
    FileDescriptor m_lockFile;
    bool m_held = false;
    bool m_released = false;
    // Why the lock was unavailable at the last attempt.
    QString m_unavailable;
};

bool UniverseFolderLock::State::openFolder()
{
    if (universes.isOpen())
        return true;
    m_place.createUniversesDirectory();
    // Held open whatever its permissions, by a descriptor that reads nothing, so that it keeps
    // its identity and the program's files go into it or nowhere.
    universes = FileDescriptor::opened(
        ::open(QFile::encodeName(m_place.universesPath()).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!universes.isOpen())
        m_unavailable = unguardedReason(
            QStringLiteral("the universes folder can’t be opened (%1)").arg(qt_error_string(universes.error())));
    return universes.isOpen();
}

FileDescriptor UniverseFolderLock::State::openReadable() const
{
    FileDescriptor readable = FileDescriptor::opened(::openat(universes.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (readable.isOpen() || readable.error() != EACCES)
        return readable;
    // Opening "." looks the name up in the folder, which takes the right to search it; the
    // system's view of this process's descriptors opens the folder itself, by the right to read it.
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(universes.get());
    FileDescriptor reopened = FileDescriptor::opened(::open(self.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return reopened.isOpen() ? std::move(reopened) : std::move(readable);
}

UniverseFolderLock::Result UniverseFolderLock::State::take()
{
    if (m_held)
        return Result::acquired;
    // Opening a folder to read it needs no right to write in it. A folder that can be written but
    // not read (mode 333) cannot be locked itself; the lock file in it guards it alone.
    FileDescriptor readable = openReadable();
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
        m_unavailable.clear();
    }
    return result;
}

UniverseFolderLock::Result UniverseFolderLock::State::lockFile()
{
    m_unavailable.clear();
    const auto unavailable = [this](int error) {
        m_unavailable = unguardedReason(QStringLiteral("Kelvara’s lock file in the universes folder (%1) can’t be "
                                                       "opened or locked (%2)")
                                            .arg(QString::fromLatin1(kLockFileName), qt_error_string(error)));
        return Result::unavailable;
    };
    // A copy that ends removes its file between another copy's open and lock now and then; that
    // copy then tries again with a fresh file.
    for (int attempt = 0; attempt < 16; ++attempt) {
        struct stat named {};
        if (::fstatat(universes.get(), kLockFileName, &named, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(named.st_mode))
            return Result::blocked;
        bool writable = true;
        int fd = m_openLockFile(universes.get(), kLockFileName, O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd < 0 && errno == EACCES) {
            // A file this user may not write: locking needs reading only.
            writable = false;
            fd = m_openLockFile(universes.get(), kLockFileName, O_RDONLY | O_CLOEXEC | O_NOFOLLOW, 0);
        }
        if (fd < 0)
            return errno == ELOOP || errno == EISDIR ? Result::blocked : unavailable(errno);
        FileDescriptor file = FileDescriptor::opened(fd);

        if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
            return errno == EWOULDBLOCK ? Result::heldByAnotherCopy : unavailable(errno);
        struct stat held {};
        if (::fstat(fd, &held) != 0 || ::fstatat(universes.get(), kLockFileName, &named, AT_SYMLINK_NOFOLLOW) != 0
            || !sameFile(held, named))
            continue;
        // Another user's file, left by a copy that has ended: replaced by one of this user's, so
        // that it can be removed at the end. Where the folder does not allow that, the lock on it
        // is lock enough.
        if (!writable && ::unlinkat(universes.get(), kLockFileName, 0) == 0)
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
    return unavailable(EAGAIN);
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
            && ::fstatat(universes.get(), kLockFileName, &named, AT_SYMLINK_NOFOLLOW) == 0 && sameFile(held, named))
            ::unlinkat(universes.get(), kLockFileName, 0);
    }
    m_lockFile.reset();
    m_lockedFolder.reset();
    universes.reset();
}

std::optional<QString> UniverseFolderLock::State::hold()
{
    if (m_released)
        return QStringLiteral("Kelvara has let go of the universes folder, and changes nothing in it any more");
    if (m_held)
        return std::nullopt;
    // No change is made without the lock: where it cannot be taken, a second copy could be
    // changing the same files unseen.
    if (!openFolder())
        return m_unavailable;
    switch (take()) {
    case Result::acquired:
        return std::nullopt;
    case Result::unavailable:
        return m_unavailable;
    case Result::heldByAnotherCopy:
        return UniverseFolder::heldElsewhereReason;
    case Result::blocked:
        return unguardedReason(QStringLiteral("something that is not Kelvara’s lock file has its name (%1)")
                                   .arg(QString::fromLatin1(kLockFileName)));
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
      m_state(std::make_shared<State>(folder, std::move(openLockFile)))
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
    if (!m_state->openFolder())
        return Result::unavailable;
    const Result result = m_state->take();
    // Kept out, the folder is not held: the program does not run on it.
    if (result == Result::heldByAnotherCopy || result == Result::blocked)
        m_state->universes.reset();
    return result;
}

UniverseFolder UniverseFolderLock::heldFolder() const
{
    return m_folder.guardedBy(m_state);
}

} // namespace kelvara
