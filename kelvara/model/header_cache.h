// Remembers the header of each universe file until the file changes on disk.
#pragma once

#include "model/zozuvuzez_universe.h"

#include <QDateTime>
#include <QHash>
#include <QString>

#include <optional>

namespace kelvara {

// Listing the universes reads every file of the folder; a file whose size, modification time and
// status-change time are as they were when it was last read gives the header read then (or none
// again) without being parsed a second time.
class HeaderCache {
public:
    // The header of the file at path, reading it only when it changed since the last call.
    std::optional<ZozuvuzezUniverse::Header> header(const QString& path);

private:
    struct Entry {
        qint64 size = -1;
        QDateTime modified;
        QDateTime statusChanged;
        std::optional<ZozuvuzezUniverse::Header> header;
    };
    QHash<QString, Entry> m_entries;
};

} // namespace kelvara
