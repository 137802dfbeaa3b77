// Remembers the header of each universe file until the file changes on disk.
#pragma once

#include "model/zozuvuzez_universe.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QVariant>

#include <optional>

namespace kelvara {

// Listing the universes reads every file of the folder; a file whose size, modification time and
// status-change time are as they were when it was last read gives the header read then (or none
// again) without being parsed a second time. The entries can be kept across runs as a settings
// value, since those three attributes change with any change of the file's content.
class HeaderCache {
public:
    // The header of the file at path, reading it only when it changed since the last call.
    std::optional<ZozuvuzezUniverse::Header> header(const QString& path);
    // Takes the header of a file this program has just written, so that the next listing need
    // not read it again.
    void remember(const QString& path, const ZozuvuzezUniverse::Header& header);
    // Forgets every file but those at paths.
    void retainOnly(const QSet<QString>& paths);
    // How many files header() has read.
    int filesRead() const { return m_filesRead; }

    // The entries as a settings value (a JSON text), and the cache of such a value; a value that
    // is not one gives an empty cache.
    QVariant toVariant() const;
    static HeaderCache fromVariant(const QVariant& value);

private:
    struct Entry {
        qint64 size = -1;
        qint64 modified = 0;
        qint64 statusChanged = 0;
        std::optional<ZozuvuzezUniverse::Header> header;
    };
    // The entry of the file as it is on disk now, with no header yet.
    static Entry stat(const QString& path);

    QHash<QString, Entry> m_entries;
    int m_filesRead = 0;
};

} // namespace kelvara
