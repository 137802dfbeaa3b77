#include "model/store/universe_manager.h"

#include "model/console.h"
#include "model/json/uuid_text.h"
#include "model/json/large_memory.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <QSet>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace kelvara {

namespace {

const QString kLastUniverseID = QStringLiteral("lastUniverseID");
const QString kDidMigrate = QStringLiteral("didMigrateToUniverses");
// The headers of the universe files as last read, so that a later run need not read unchanged
// files again.
const QString kHeaderCache = QStringLiteral("universeHeaderCache");
const QString kMyUniverse = QStringLiteral("My Universe");

// Trims white space and line breaks from both ends; nothing left becomes "Untitled Universe".
QString cleanedName(const QString& typed)
{
    const QString trimmed = typed.trimmed();
    return trimmed.isEmpty() ? ZozuvuzezUniverse::untitledName : trimmed;
}

// Whether the universe has a file the next start can open: "lastUniverseID" names no other.
bool hasFile(const ZozuvuzezUniverse& universe)
{
    return QFileInfo::exists(universe.filePath());
}

std::optional<QUuid> storedLastUniverse(QSettings& settings)
{
    const QVariant value = settings.value(kLastUniverseID);
    if (!value.isValid())
        return std::nullopt;
    return UniverseFolder::universeId(value.toString());
}

} // namespace

const QString UniverseManager::loadErrorText =
    QStringLiteral("Couldn\u2019t open that universe \u2014 its file may be corrupt.");

UniverseManager::UniverseManager(UniverseFolder folder, QSettings& settings, QObject* parent)
    : QObject(parent),
      m_folder(std::move(folder)),
      m_settings(settings),
      m_headerCache(HeaderCache::fromVariant(settings.value(kHeaderCache)))
{
    m_folder.createUniversesDirectory();
    // The copy that holds the folder is the only one that writes in it: files that saves killed
    // on their way left there are nobody's.
    m_folder.removeLeftoverSaves();
    migrateIfNeeded(m_folder, m_settings);

    // A universe that is there but cannot be opened is reported as a failed open is, so that its
    // user does not take it for lost; one whose file is gone is passed over without a word.
    QList<FileFailure> failures;
    const auto tryLoad = [&](const QUuid& id, const QString& path) {
        ZozuvuzezUniverse::ReadResult loaded = loadFile(path);
        if (!loaded.universe && !loaded.missing)
            failures.append(reportFailedLoad(id, path, loaded.error));
        return std::move(loaded.universe);
    };
    std::unique_ptr<ZozuvuzezUniverse> chosen;
    QList<Header> listed;
    QSet<QString> tried;
    if (const auto last = storedLastUniverse(m_settings)) {
        QString path = m_folder.filePath(*last);
        // A universe opened from a copy under another name is found again by its id.
        if (!QFileInfo::exists(path)) {
            listed = listHeaders();
            if (const auto found = std::ranges::find(listed, *last, &Header::id); found != listed.end())
                path = found->filePath;
        }
        tried.insert(QFileInfo(path).absoluteFilePath());
        chosen = tryLoad(*last, path);
    }
    if (!chosen) {
        if (listed.isEmpty())
            listed = listHeaders();
        // The first universe that opens; a file that has just failed fails again, and is tried
        // and reported once.
        for (const Header& header : std::as_const(listed)) {
            if (tried.contains(QFileInfo(header.filePath).absoluteFilePath()))
                continue;
            tried.insert(QFileInfo(header.filePath).absoluteFilePath());
            if ((chosen = tryLoad(header.id, header.filePath)))
                break;
        }
    }
    const bool fallback = !chosen;
    if (fallback)
        chosen = fallbackUniverse();

    setCurrent(std::move(chosen));
    if (!fallback || hasFile(*m_current))
        rememberLastUniverse(m_settings, m_current->id());
    setHeaders(listHeaders());
    if (!failures.isEmpty())
        setLoadError(loadErrorText, std::move(failures));
}

UniverseManager::~UniverseManager() = default;

ZozuvuzezUniverse::ReadResult UniverseManager::loadFile(const QString& path) const
{
    const QFileInfo info(path);
    if (!info.exists())
        return {nullptr, QStringLiteral("No such file or directory"), true};
    // Opening a named pipe waits for a writer, and a device may never end: regular files only.
    if (!info.isFile())
        return {nullptr, QStringLiteral("it is not a regular file")};
    // Refused before it is read: a file of gigabytes would cost as much memory first.
    if (info.size() > ZozuvuzezUniverse::maxFileSize)
        return {nullptr, ZozuvuzezUniverse::tooLargeError};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {nullptr, file.errorString()};
    QByteArray bytes = readRemaining(file);
    if (file.error() != QFileDevice::NoError)
        return {nullptr, file.errorString()};
    // The file as read: a save replaces it only while it is still so.
    struct stat read {};
    const bool known = ::fstat(file.handle(), &read) == 0;
    auto result = ZozuvuzezUniverse::read(std::move(bytes), m_folder);
#ifdef __GLIBC__
    // Reading leaves the heap with the free room of its parse; given back here, a universe opened
    // and saved holds no more memory than one whose texts were all made by its first save.
    malloc_trim(0);
#endif
    if (result.universe) {
        result.universe->setParent(const_cast<UniverseManager*>(this));
        if (known)
            result.universe->setFilePath(path, FileIdentity::of(read));
        else
            result.universe->setFilePath(path);
    }
    return result;
}

QString UniverseManager::fileToOpen(const QUuid& id) const
{
    const QString own = m_folder.filePath(id);
    QString copied;
    for (const Header& header : std::as_const(m_headers)) {
        if (header.id != id || header.filePath.isEmpty())
            continue;
        // The universe's own file is where its saves go; a copy under another name may be older.
        if (QFileInfo(header.filePath) == QFileInfo(own))
            return own;
        if (copied.isEmpty())
            copied = header.filePath;
    }
    return copied.isEmpty() ? own : copied;
}

std::unique_ptr<ZozuvuzezUniverse> UniverseManager::createNamed(const QString& name)
{
    auto universe = std::make_unique<ZozuvuzezUniverse>(m_folder, this);
    universe->setName(name);
    universe->save();
    return universe;
}

std::unique_ptr<ZozuvuzezUniverse> UniverseManager::fallbackUniverse()
{
    // Written into a folder that cannot be listed, it would be out of sight, and each start would
    // add another.
    if (!m_listingError)
        return createNamed(kMyUniverse);
    auto universe = std::make_unique<ZozuvuzezUniverse>(m_folder, this);
    universe->setName(kMyUniverse);
    return universe;
}

void UniverseManager::setCurrent(std::unique_ptr<ZozuvuzezUniverse> universe)
{
    ZozuvuzezUniverse* previous = m_current;
    if (universe.get() == previous)
        return;
    m_current = universe.release();
    m_current->setParent(this);
    // What the document saves is known without reading the file again.
    connect(m_current, &ZozuvuzezUniverse::saveSucceeded, this, [this, document = m_current] {
        m_headerCache.remember(document->filePath(), Header{document->id(), document->name(), {}});
        storeHeaderCache();
        if (document != m_current)
            return;
        // A universe whose first saves were refused is remembered once a save writes its file.
        if (storedLastUniverse(m_settings) != document->id())
            rememberLastUniverse(m_settings, document->id());
        // A folder that could not be listed may have become listable again: a save that went
        // through is the first sign of it.
        if (m_listingError)
            setHeaders(listHeaders());
    });
    // A save that found its file changed wrote the edits beside it as a universe of their own,
    // which the document has become: it is listed, and the one the next start opens.
    connect(m_current, &ZozuvuzezUniverse::saveFailed, this, [this, document = m_current] {
        const auto& failure = document->lastSaveFailure();
        if (document != m_current || !failure || failure->keptPath.isEmpty())
            return;
        m_headerCache.remember(document->filePath(), Header{document->id(), document->name(), {}});
        rememberLastUniverse(m_settings, document->id());
        setHeaders(listHeaders());
    });
    emit currentChanged(m_current);
    if (previous)
        previous->deleteLater();
}

void UniverseManager::setHeaders(QList<Header> headers)
{
    const bool changed = !(m_headers == headers);
    m_headers = std::move(headers);
    if (changed)
        emit headersChanged();
}

void UniverseManager::setLoadError(std::optional<QString> error, QList<FileFailure> failures)
{
    if (m_loadError == error && m_loadFailures == failures)
        return;
    m_loadError = std::move(error);
    m_loadFailures = std::move(failures);
    emit loadErrorChanged();
}

UniverseManager::FileFailure UniverseManager::reportFailedLoad(const QUuid& id, const QString& filePath,
                                                               const QString& error)
{
    printConsoleLine(QStringLiteral("Failed to load universe ") + json::uuidText(id) + QStringLiteral(": ")
                     + error);
    return FileFailure{filePath, error};
}

bool UniverseManager::isCurrentFile(const QString& path) const
{
    return QFileInfo(path) == QFileInfo(m_current->filePath());
}

void UniverseManager::open(const QUuid& id)
{
    if (id == m_current->id())
        return;
    openFile(id, fileToOpen(id));
}

void UniverseManager::open(const Header& header)
{
    if (header.filePath.isEmpty())
        return open(header.id);
    if (isCurrentFile(header.filePath))
        return;
    openFile(header.id, header.filePath);
}

void UniverseManager::openFile(const QUuid& id, const QString& path)
{
    ZozuvuzezUniverse::ReadResult loaded = loadFile(path);
    if (!loaded.universe) {
        setLoadError(loadErrorText, {reportFailedLoad(id, path, loaded.error)});
        return;
    }
    setCurrent(std::move(loaded.universe));
    rememberLastUniverse(m_settings, m_current->id());
    setLoadError(std::nullopt);
}

void UniverseManager::create(const QString& name)
{
    setCurrent(createNamed(cleanedName(name)));
    // A universe whose file was not written is not one the next start can open: the last one
    // stays remembered until a save writes it.
    if (hasFile(*m_current))
        rememberLastUniverse(m_settings, m_current->id());
    setHeaders(listHeaders());
}

void UniverseManager::renameCurrent(const QString& name)
{
    m_current->setName(cleanedName(name));
    m_current->save();
    setHeaders(listHeaders());
}

std::optional<UniverseManager::FileFailure> UniverseManager::removeFile(const QString& path) const
{
    if (const std::optional<QString> refusal = m_folder.refusalToChange(path))
        return FileFailure{path, *refusal};
    // Removed from the folder looked at, however the path changes after the look.
    const FileDescriptor folder = m_folder.openFolderOf(path);
    int error = folder.error();
    if (folder.isOpen() && ::unlinkat(folder.get(), QFile::encodeName(QFileInfo(path).fileName()).constData(), 0) != 0)
        error = errno;
    // A file that is already gone counts as removed.
    if (error == 0 || error == ENOENT)
        return std::nullopt;
    return FileFailure{path, qt_error_string(error)};
}

void UniverseManager::deleteUniverse(const QUuid& id)
{
    // One file only: the current universe's own, or the one open(id) would read. Another file
    // that carries the same id (a backup) is another entry of the list and stays.
    const bool deletingCurrent = id == m_current->id();
    const QString path = deletingCurrent ? m_current->filePath() : fileToOpen(id);
    const std::optional<FileFailure> failure = removeFile(path);

    setHeaders(listHeaders());
    // A universe whose file stays is still there: it keeps its place, current or not.
    if (failure) {
        emit deleteFailed(id, failure->filePath, failure->reason);
        return;
    }
    if (!deletingCurrent)
        return;

    // The first universe of the list that opens; a new one only when none does.
    std::unique_ptr<ZozuvuzezUniverse> next;
    for (const Header& header : std::as_const(m_headers))
        if ((next = loadFile(header.filePath).universe))
            break;
    const bool fallback = !next;
    if (fallback)
        next = fallbackUniverse();
    setCurrent(std::move(next));
    if (!fallback || hasFile(*m_current))
        rememberLastUniverse(m_settings, m_current->id());
    setHeaders(listHeaders());
}

QList<UniverseManager::Header> UniverseManager::listHeaders()
{
    QStringList unreadable;
    std::optional<QString> listingError;
    QList<Header> headers = refreshHeaders(m_folder, &m_headerCache, &unreadable, &listingError);
    storeHeaderCache();
    if (unreadable != m_unreadableFiles) {
        m_unreadableFiles = std::move(unreadable);
        emit unreadableFilesChanged();
    }
    if (listingError != m_listingError) {
        const bool listedAgain = m_listingError && !listingError;
        m_listingError = std::move(listingError);
        // The universe worked on while the folder could not be listed was not remembered unless
        // it had a file; now that it is in sight, it is the one the next start opens, once saved.
        if (listedAgain && m_current && hasFile(*m_current))
            rememberLastUniverse(m_settings, m_current->id());
        emit listingErrorChanged();
    }
    return headers;
}

void UniverseManager::storeHeaderCache()
{
    const QVariant entries = m_headerCache.toVariant();
    if (m_settings.value(kHeaderCache) != entries)
        m_settings.setValue(kHeaderCache, entries);
}

QList<UniverseManager::Header> UniverseManager::refreshHeaders(const UniverseFolder& folder,
                                                              HeaderCache* cache, QStringList* unreadable,
                                                              std::optional<QString>* listingError)
{
    HeaderCache uncached;
    if (!cache)
        cache = &uncached;
    QList<Header> headers;
    QStringList unread;
    const QDir directory(folder.universesPath());
    UniverseFolder::Listing listing = folder.list();
    if (listingError)
        *listingError = listing.error;
    if (listing.error) {
        // The files are not known to be gone: the cache keeps them for the next listing.
        if (unreadable)
            unreadable->clear();
        return headers;
    }
    QSet<QString> listed;
    for (const QString& fileName : std::as_const(listing.names)) {
        if (QFileInfo(fileName).suffix() != QLatin1String("json"))
            continue;
        const QString path = directory.filePath(fileName);
        // Regular files only (and links to them): reading a named pipe would wait for a writer.
        if (!QFileInfo(path).isFile())
            continue;
        listed.insert(path);
        if (auto header = cache->header(path))
            headers.append(*header);
        else
            unread.append(path);
    }
    cache->retainOnly(listed);
    if (unreadable) {
        unread.sort();
        *unreadable = std::move(unread);
    }

    QCollator collator;
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(headers.begin(), headers.end(), [&](const Header& a, const Header& b) {
        return collator.compare(a.name, b.name) < 0;
    });
    return headers;
}

void UniverseManager::rememberLastUniverse(QSettings& settings, const std::optional<QUuid>& id)
{
    if (id)
        settings.setValue(kLastUniverseID, json::uuidText(*id));
    else
        settings.remove(kLastUniverseID);
}

void UniverseManager::migrateIfNeeded(const UniverseFolder& folder, QSettings& settings)
{
    if (settings.value(kDidMigrate, false).toBool())
        return;
    const auto finish = [&] { settings.setValue(kDidMigrate, true); };

    QFile legacy(folder.legacyFilePath());
    // Anything but a regular file (a named pipe would wait for a writer) is no legacy universe.
    if (!QFileInfo(legacy).isFile() || legacy.size() > ZozuvuzezUniverse::maxFileSize)
        return finish();
    std::optional<QString> listingError;
    const bool holdsUniverses = !refreshHeaders(folder, nullptr, nullptr, &listingError).isEmpty();
    // A folder that cannot be listed may hold universes already: the next start tries again.
    if (listingError)
        return;
    if (holdsUniverses)
        return finish();
    if (!legacy.open(QIODevice::ReadOnly))
        return finish();
    auto result = ZozuvuzezUniverse::read(legacy.readAll(), folder);
    if (!result.universe)
        return finish();

    ZozuvuzezUniverse& universe = *result.universe;
    if (universe.name().isEmpty() || universe.name() == ZozuvuzezUniverse::untitledName)
        universe.setName(kMyUniverse);
    const bool saved = universe.save();
    rememberLastUniverse(settings, universe.id());
    // A failed write leaves the flag unset, so the next start tries again.
    if (saved)
        finish();
}

} // namespace kelvara
