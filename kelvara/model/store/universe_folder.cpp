#include "model/store/universe_folder.h"

#include "model/json/uuid_text.h"
#include "model/store/replacing_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace kelvara {

const QString UniverseFolder::movedReason =
    QStringLiteral("the universes folder was moved or replaced while Kelvara was running, and Kelvara "
                   "changes files only in the folder it started with");

const QString UniverseFolder::heldElsewhereReason =
    QStringLiteral("another copy of Kelvara is working with these universes, and only one copy at a time "
                   "may change them");

UniverseFolder::UniverseFolder(QString documentsPath)
    : m_documentsPath(std::move(documentsPath))
{
}

UniverseFolder UniverseFolder::standard()
{
    const QStringList folders = QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation);
    return UniverseFolder(folders.isEmpty() ? QDir::homePath() : folders.first());
}

QString UniverseFolder::universesPath() const
{
    return QDir(m_documentsPath).filePath(QStringLiteral("Universes"));
}

QString UniverseFolder::filePath(const QUuid& id) const
{
    return QDir(universesPath()).filePath(json::uuidText(id) + QStringLiteral(".json"));
}

std::optional<QUuid> UniverseFolder::universeId(QStringView text)
{
    const std::optional<QUuid> id = json::uuidFromText(text);
    if (!id || id->isNull())
        return std::nullopt;
    return id;
}

QString UniverseFolder::legacyFilePath() const
{
    return QDir(m_documentsPath).filePath(QStringLiteral("ZozuvuzezUniverse.json"));
}

void UniverseFolder::createUniversesDirectory() const
{
    if (!m_held)
        QDir().mkpath(universesPath());
}

UniverseFolder UniverseFolder::guardedBy(std::shared_ptr<Guard> guard) const
{
    UniverseFolder guarded(*this);
    auto held = std::make_shared<Held>();
    held->guard = std::move(guard);
    held->bind();
    guarded.m_held = std::move(held);
    return guarded;
}

bool UniverseFolder::Held::bind() const
{
    if (folder.isOpen())
        return true;
    const int open = guard->folder();
    if (open < 0)
        return false;
    FileDescriptor own = FileDescriptor::opened(::fcntl(open, F_DUPFD_CLOEXEC, 0));
    struct stat info {};
    if (!own.isOpen() || ::fstat(own.get(), &info) != 0 || !S_ISDIR(info.st_mode))
        return false;
    identity = Identity{info.st_dev, info.st_ino};
    folder = std::move(own);
    return true;
}

FileDescriptor UniverseFolder::openFolderOf(const QString& filePath) const
{
    if (m_held) {
        if (!m_held->bind())
            return FileDescriptor::opened((errno = EBADF, -1));
        return FileDescriptor::opened(::fcntl(m_held->folder.get(), F_DUPFD_CLOEXEC, 0));
    }
    // A folder opened for its name only needs no right to read it.
    return FileDescriptor::opened(::open(QFile::encodeName(QFileInfo(filePath).absolutePath()).constData(),
                                         O_PATH | O_DIRECTORY | O_CLOEXEC));
}

std::optional<QString> UniverseFolder::refusalToChange(const QString& filePath) const
{
    if (!m_held)
        return std::nullopt;
    // A folder that could not be opened before is opened and taken by the guard now, and this
    // folder is bound to it from here on.
    if (!m_held->bind()) {
        if (std::optional<QString> refusal = m_held->guard->hold())
            return refusal;
        if (!m_held->bind())
            return movedReason;
    }
    if (std::optional<QString> refusal = refusalIn(QFileInfo(filePath).absolutePath()))
        return refusal;
    return m_held->guard->hold();
}

bool UniverseFolder::isUniverseFileName(QByteArrayView fileName)
{
    static const QByteArray suffix = QByteArrayLiteral(".json");
    if (!fileName.endsWith(suffix))
        return false;
    const QByteArrayView idText = fileName.chopped(suffix.size());
    // The canonical text only: the store writes no other.
    const std::optional<QUuid> id = json::uuidFromText(std::string_view(idText.data(), size_t(idText.size())));
    return id && json::uuidText(*id).toLatin1() == idText;
}

void UniverseFolder::removeLeftoverSaves() const
{
    if (!m_held || !m_held->bind() || !m_held->guard->isHeld() || m_held->leftoversRemoved)
        return;
    // Listed through the held folder's own descriptor: whatever the path leads to now, only that
    // folder is held.
    const int readable = ::openat(m_held->folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* directory = readable >= 0 ? ::fdopendir(readable) : nullptr;
    if (!directory) {
        if (readable >= 0)
            ::close(readable);
        return;
    }
    // Until every one is gone (a folder that cannot be written now may be later), the next call
    // looks again.
    bool removed = true;
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(directory);
        if (!entry) {
            removed = removed && errno == 0;
            break;
        }
        const QByteArray name(entry->d_name);
        struct stat info {};
        if (ReplacingFile::isPassingName(name) && isUniverseFileName(ReplacingFile::fileName(name))
            && ::fstatat(::dirfd(directory), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0
            && S_ISREG(info.st_mode) && ::unlinkat(::dirfd(directory), entry->d_name, 0) != 0 && errno != ENOENT)
            removed = false;
    }
    ::closedir(directory);
    m_held->leftoversRemoved = removed;
}

std::optional<QString> UniverseFolder::refusalIn(const QString& folderPath) const
{
    // A folder not bound yet is read where its path leads, as an unguarded one is.
    if (!m_held || !m_held->bind())
        return std::nullopt;
    // Through the links on the way, as the write itself goes: a universes folder that is a link
    // to the folder held is that folder.
    struct stat named {};
    if (::stat(QFile::encodeName(folderPath).constData(), &named) != 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            return movedReason;
        return qt_error_string(error);
    }
    if (Identity{named.st_dev, named.st_ino} != m_held->identity)
        return movedReason;
    return std::nullopt;
}

UniverseFolder::Listing UniverseFolder::list() const
{
    // Read directly: QDir gives an empty list for a folder it cannot read, and no reason.
    Listing listing;
    // What another folder at the path holds could be opened here but never saved: it is not
    // listed as this folder's.
    if (std::optional<QString> refusal = refusalIn(universesPath())) {
        listing.error = std::move(refusal);
        return listing;
    }
    DIR* directory = ::opendir(QFile::encodeName(universesPath()).constData());
    if (!directory) {
        if (errno != ENOENT)
            listing.error = qt_error_string(errno);
        return listing;
    }
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(directory);
        if (!entry) {
            if (errno != 0) {
                listing.error = qt_error_string(errno);
                listing.names.clear();
            }
            break;
        }
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            listing.names.append(QFile::decodeName(entry->d_name));
    }
    ::closedir(directory);
    return listing;
}

} // namespace kelvara
