/*
 * Keeps the header of each universe file together with the size and the two times the file had on
 * disk, and reads the file again only when one of the three differs. Lookups and headers handed
 * over after a save fill the same map, keyed by the path as given. The map can be turned into JSON
 * text and rebuilt from it, and a rebuilt entry is held against the disk at its next lookup like
 * the others.
 */
#include "model/store/header_cache.h"

#include "model/json/uuid_text.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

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
    // -1 marks a file that does not exist, which keeps it apart from an empty file of size 0.
    entry.size = info.exists() ? info.size() : -1;
    entry.modified = info.lastModified().toMSecsSinceEpoch();
    entry.statusChanged = info.metadataChangeTime().toMSecsSinceEpoch();
    return entry;
}

std::optional<ZozuvuzezUniverse::Header> HeaderCache::header(const QString& path)
{
    // Taken before the file is read: if the file is written during the read, the entry keeps the
    // older attributes and the next call reads it again.
    Entry entry = stat(path);
    auto found = m_entries.find(path);
    if (found != m_entries.end() && found->size == entry.size && found->modified == entry.modified
        && found->statusChanged == entry.statusChanged)
        return found->header;

    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        ++m_filesRead;
        entry.header = ZozuvuzezUniverse::readHeader(file);
        if (entry.header)
            entry.header->filePath = path;
    }
    // Stored without a header too, so a file that could not be opened or gave no header is not
    // tried again until its attributes change.
    m_entries.insert(path, entry);
    return entry.header;
}

void HeaderCache::remember(const QString& path, const ZozuvuzezUniverse::Header& header)
{
    Entry entry = stat(path);
    // Without a file on disk there are no attributes to hold a later state against, so the header
    // is not kept.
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
    // Compact JSON text, in path order, so that the settings file stays readable and an unchanged
    // cache gives an equal value.
    QList<QString> paths = m_entries.keys();
    // QHash gives its keys in no fixed order.
    std::sort(paths.begin(), paths.end());
    QJsonArray entries;
    for (const QString& path : std::as_const(paths)) {
        const Entry& entry = m_entries[path];
        QJsonObject object{{kPath, path},
                           {kSize, entry.size},
                           {kModified, entry.modified},
                           {kStatusChanged, entry.statusChanged}};
        // An object without an id records a file that gave no header, and fromVariant restores it
        // as such.
        if (entry.header) {
            object.insert(kId, json::uuidText(entry.header->id));
            object.insert(kName, entry.header->name);
        }
        entries.append(object);
    }
    return QString::fromUtf8(QJsonDocument(entries).toJson(QJsonDocument::Compact));
}

HeaderCache HeaderCache::fromVariant(const QVariant& value)
{
    HeaderCache cache;
    if (value.typeId() != QMetaType::QString)
        return cache;
    // Text that does not parse, or is not a JSON array, yields an empty array here and so an empty
    // cache.
    const QJsonArray entries = QJsonDocument::fromJson(value.toString().toUtf8()).array();
    for (const QJsonValue& item : entries) {
        const QJsonObject object = item.toObject();
        const QString path = object.value(kPath).toString();
        const QJsonValue size = object.value(kSize);
        const QJsonValue modified = object.value(kModified);
        const QJsonValue statusChanged = object.value(kStatusChanged);
        if (path.isEmpty() || !size.isDouble() || !modified.isDouble() || !statusChanged.isDouble())
            continue;
        Entry entry;
        entry.size = size.toInteger();
        entry.modified = modified.toInteger();
        entry.statusChanged = statusChanged.toInteger();
        if (object.contains(kId)) {
            // Earlier runs wrote the identifier in lower case; the rule reads either.
            const auto id = UniverseFolder::universeId(object.value(kId).toString());
            // An entry that is not whole is left out; its file is read again.
            if (!id || !object.value(kName).isString())
                continue;
            // toVariant writes the path once per entry, so the header's filePath is filled from it
            // here.
            entry.header = ZozuvuzezUniverse::Header{*id, object.value(kName).toString(), path};
        }
        cache.m_entries.insert(path, entry);
    }
    return cache;
}

} // namespace kelvara
