#include "model/store/replacing_file.h"

#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvara {

namespace {

// As many links as the system follows in one path.
constexpr int kMostLinks = 40;

// The passing name of a written file: its own name, kPassingMark, then kPassingLetters of
// kLetters.
constexpr char kPassingMark[] = ".kelvara-save-";
constexpr qsizetype kPassingLetters = 6;
constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

// Where an open file can be given a name from: the system's view of this process's descriptors.
bool unnamedFilesCanBeNamed()
{
    return ::access("/proc/self/fd", X_OK) == 0;
}

QByteArray folderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return ".";
    return slash == 0 ? QByteArray("/") : path.left(slash);
}

bool sameFolder(int a, int b)
{
    struct stat first {};
    struct stat second {};
    return ::fstat(a, &first) == 0 && ::fstat(b, &second) == 0 && first.st_dev == second.st_dev
           && first.st_ino == second.st_ino;
}

} // namespace

const QString ReplacingFile::changedReason =
    QStringLiteral("it was changed by another program or another copy of Kelvara since Kelvara last read or "
                   "saved it, so Kelvara left it as it is");

const QString ReplacingFile::linkOutOfFolderReason =
    QStringLiteral("it is a link to a file in another folder, and Kelvara saves universes only into the "
                   "universes folder it holds");

ReplacingFile::ReplacingFile(FileDescriptor folder, QString path, Links links)
    : m_folder(std::move(folder)),
      m_path(std::move(path)),
      m_links(links),
      m_name(QFile::encodeName(QFileInfo(m_path).fileName()))
{
}

ReplacingFile::~ReplacingFile()
{
    cancel();
}

bool ReplacingFile::fail(int error)
{
    return fail(qt_error_string(error));
}

bool ReplacingFile::fail(const QString& reason)
{
    m_error = reason;
    return false;
}

bool ReplacingFile::followLinks()
{
    for (int links = 0;; ++links) {
        struct stat named {};
        if (::fstatat(m_folder.get(), m_name.constData(), &named, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISLNK(named.st_mode))
            return true;
        if (links == kMostLinks)
            return fail(ELOOP);
        QByteArray target(qsizetype(named.st_size > 0 ? named.st_size : 256) + 1, '\0');
        const ssize_t length = ::readlinkat(m_folder.get(), m_name.constData(), target.data(), size_t(target.size()));
        if (length < 0)
            return fail(errno);
        target.truncate(qsizetype(length));
        // A relative link leads from the folder it is in, which is the folder open here.
        FileDescriptor next = FileDescriptor::opened(
            ::openat(m_folder.get(), folderOf(target).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (!next.isOpen())
            return fail(next.error());
        // A file written beside a link's target in another folder would be out of the folder's
        // guard, and so would a save's leftover there.
        if (m_links == Links::keptInFolder && !sameFolder(next.get(), m_folder.get()))
            return fail(linkOutOfFolderReason);
        m_folder = std::move(next);
        m_name = target.mid(target.lastIndexOf('/') + 1);
    }
}

QByteArray ReplacingFile::passingName() const
{
    QByteArray name = m_name + kPassingMark;
    for (qsizetype i = 0; i < kPassingLetters; ++i)
        name += kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters - 1))];
    return name;
}

bool ReplacingFile::isPassingName(const QByteArray& fileName)
{
    const qsizetype mark = fileName.size() - kPassingLetters - qsizetype(sizeof kPassingMark - 1);
    if (mark < 1 || !fileName.sliced(mark).startsWith(kPassingMark))
        return false;
    const QByteArrayView letters = QByteArrayView(fileName).last(kPassingLetters);
    return std::ranges::all_of(letters, [](char c) { return std::strchr(kLetters, c) != nullptr && c != '\0'; });
}

QByteArray ReplacingFile::fileName(const QByteArray& passingName)
{
    return passingName.chopped(kPassingLetters + qsizetype(sizeof kPassingMark - 1));
}

bool ReplacingFile::open()
{
    cancel();
    m_error.clear();
    m_fileChanged = false;
    m_written.reset();
    if (!m_folder.isOpen())
        return fail(m_folder.error());
    if (!followLinks())
        return false;

    struct stat existing {};
    const bool replaces = ::fstatat(m_folder.get(), m_name.constData(), &existing, 0) == 0;
    if (replaces && S_ISDIR(existing.st_mode))
        return fail(EISDIR);
    // A file its user may not write is not replaced, nor one on a disk that takes no writes: the
    // system's reason says which.
    if (replaces && ::faccessat(m_folder.get(), m_name.constData(), W_OK, 0) != 0)
        return fail(errno);
    // Until it has the permissions of the file it replaces, no one else may read it.
    const mode_t mode = replaces ? 0600 : 0666;

    if (unnamedFilesCanBeNamed()) {
        m_file = FileDescriptor::opened(::openat(m_folder.get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
        const int error = m_file.error();
        if (!m_file.isOpen() && error != EOPNOTSUPP && error != EISDIR && error != EINVAL)
            return fail(error);
    }
    // A file system without unnamed files: a file of a passing name, removed unless committed.
    for (int attempt = 0; !m_file.isOpen() && attempt < 100; ++attempt) {
        const QByteArray name = passingName();
        m_file = FileDescriptor::opened(
            ::openat(m_folder.get(), name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
        if (m_file.isOpen())
            m_named = name;
        else if (m_file.error() != EEXIST)
            return fail(m_file.error());
    }
    if (!m_file.isOpen())
        return fail(m_file.error());
    if (replaces)
        ::fchmod(m_file.get(), existing.st_mode & 0777);
    if (!m_device.open(m_file.get(), QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::DontCloseHandle)) {
        m_error = m_device.errorString();
        cancel();
        return false;
    }
    return true;
}

bool ReplacingFile::commit(const std::optional<FileIdentity>& expected)
{
    if (!m_file.isOpen())
        return fail(EBADF);
    m_device.close();
    if (expected) {
        // Looked at through the folder, the name's own entry: a link put in the file's place is
        // another file. A file that is gone holds no one's work: the name is written afresh.
        struct stat named {};
        bool matches = true;
        if (::fstatat(m_folder.get(), m_name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0)
            matches = FileIdentity::of(named) == *expected;
        else if (errno != ENOENT)
            matches = false;
        if (!matches) {
            cancel();
            m_fileChanged = true;
            return fail(changedReason);
        }
    }
    if (m_named.isEmpty()) {
        const QByteArray unnamed = "/proc/self/fd/" + QByteArray::number(m_file.get());
        for (int attempt = 0; m_named.isEmpty() && attempt < 100; ++attempt) {
            const QByteArray name = passingName();
            if (::linkat(AT_FDCWD, unnamed.constData(), m_folder.get(), name.constData(), AT_SYMLINK_FOLLOW) == 0)
                m_named = name;
            else if (errno != EEXIST)
                break;
        }
        if (m_named.isEmpty()) {
            const int error = errno;
            cancel();
            return fail(error);
        }
    }
    if (::renameat(m_folder.get(), m_named.constData(), m_folder.get(), m_name.constData()) != 0) {
        const int error = errno;
        cancel();
        return fail(error);
    }
    // What the name holds now, as the next save expects to find it.
    struct stat info {};
    if (::fstat(m_file.get(), &info) == 0)
        m_written = FileIdentity::of(info);
    else
        m_written.reset();
    m_named.clear();
    m_file.reset();
    return true;
}

void ReplacingFile::cancel()
{
    if (m_device.isOpen())
        m_device.close();
    if (!m_named.isEmpty())
        ::unlinkat(m_folder.get(), m_named.constData(), 0);
    m_named.clear();
    m_file.reset();
}

} // namespace kelvara
