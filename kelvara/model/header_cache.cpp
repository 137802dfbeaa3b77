/*
 * Keeps the headers of universe files by path, so that a file is opened again only when it looks
 * changed. A lookup compares the file's present size and two timestamps with the stored entry,
 * returns the stored header if all three match, and otherwise reads the file and replaces the
 * entry. A caller that already has the header can store it without a read. The entries convert to
 * a QVariant and back, and restored ones pass the same comparison before they are used.
 */
#include "model/header_cache.h"

#include <QFile>
#include <QFileInfo>
#include <QVariantList>
#include <QVariantMap>

namespace kelvara {

namespace {

const QString kPath = QStringLiteral("path");
const QString kSize = QStringLiteral("size");
const QString kModified = QStringLiteral("modified");
const QString kStatusChanged = QStringLiteral("statusChanged");
const QString kId = QStringLiteral("id");
const QString kName = QStringLiteral("name");

} // namespace

HeaderCache::Entry HeaderCache::stat(const QString& path)
{
    const QFileInfo info(path);
    Entry entry;
    // The -1 marks a missing file and keeps it distinct from an empty one, whose size is 0.
    entry.size = info.exists() ? info.size() : -1;
    entry.modified = info.lastModified().toMSecsSinceEpoch();
    entry.statusChanged = info.metadataChangeTime().toMSecsSinceEpoch();
    return entry;
}

std::optional<ZozuvuzezUniverse::Header> HeaderCache::header(const QString& path)
{
    // Taken before the file is read: if the file changes meanwhile, the entry holds the older
    // stamps and the next lookup reads again.
    Entry entry = stat(path);
    auto found = m_entries.find(path);
    if (found != m_entries.end() && found->size == entry.size && found->modified == entry.modified
        && found->statusChanged == entry.statusChanged)
        return found->header;

    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        // Counts every file opened, even one that yields no header.
        ++m_filesRead;
        entry.header = ZozuvuzezUniverse::readHeader(file);
        if (entry.header)
            entry.header->filePath = path;
    }
    // Also stores an entry without a header, so a file that cannot be opened or parsed is not
    // tried again until its size or times change.
    m_entries.insert(path, entry);
    return entry.header;
}

// Call this once the file is written, because the stamps are taken here and the header is not
// compared with the content.
void HeaderCache::remember(const QString& path, const ZozuvuzezUniverse::Header& header)
{
    Entry entry = stat(path);
    // With no file there is nothing to stamp, and an earlier entry for the path stays as it was.
    if (entry.size < 0)
        return;
    entry.header = header;
    entry.header->filePath = path;
    m_entries.insert(path, entry);
}

void HeaderCache::retainOnly(const QSet<QString>& paths)
{
    m_entries.removeIf([&paths](const auto& item) { return !paths.contains(item.key()); });
}

QVariant HeaderCache::toVariant() const
{
    QVariantList entries;
    for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it) {
        QVariantMap entry{{kPath, it.key()},
                          {kSize, it->size},
                          {kModified, it->modified},
                          {kStatusChanged, it->statusChanged}};
        // An entry without a header gets neither id nor name, which is how fromVariant recognises
        // it.
        if (it->header) {
            entry.insert(kId, it->header->id.toString(QUuid::WithoutBraces));
            entry.insert(kName, it->header->name);
        }
        entries.append(entry);
    }
    // In path order, so that an unchanged cache gives an equal value.
    std::sort(entries.begin(), entries.end(), [](const QVariant& a, const QVariant& b) {
        return a.toMap().value(kPath).toString() < b.toMap().value(kPath).toString();
    });
    return entries;
}

// A value that is no list gives an empty cache, and a bad entry is skipped without affecting the
// others.
HeaderCache HeaderCache::fromVariant(const QVariant& value)
{
    HeaderCache cache;
    const QVariantList entries = value.toList();
    for (const QVariant& item : entries) {
        const QVariantMap map = item.toMap();
        const QString path = map.value(kPath).toString();
        bool sizeOk = false;
        bool modifiedOk = false;
        bool changedOk = false;
        Entry entry;
        entry.size = map.value(kSize).toLongLong(&sizeOk);
        entry.modified = map.value(kModified).toLongLong(&modifiedOk);
        entry.statusChanged = map.value(kStatusChanged).toLongLong(&changedOk);
        // The flags are false for a missing key as well as for a value that is no number.
        if (path.isEmpty() || !sizeOk || !modifiedOk || !changedOk)
            continue;
        // Without an id the entry is still kept, as the record of a file that gave no header.
        if (map.contains(kId)) {
            const QUuid id = QUuid::fromString(map.value(kId).toString());
            // An entry that is not whole is left out; its file is read again.
            if (id.isNull() || !map.contains(kName))
                continue;
            entry.header = ZozuvuzezUniverse::Header{id, map.value(kName).toString(), path};
        }
        cache.m_entries.insert(path, entry);
    }
    return cache;
}

} // namespace kelvara
