#include "model/header_cache.h"

#include <QFile>
#include <QFileInfo>

namespace kelvara {

std::optional<ZozuvuzezUniverse::Header> HeaderCache::header(const QString& path)
{
    const QFileInfo info(path);
    const qint64 size = info.size();
    const QDateTime modified = info.lastModified();
    const QDateTime statusChanged = info.metadataChangeTime();

    auto found = m_entries.find(path);
    if (found != m_entries.end() && found->size == size && found->modified == modified
        && found->statusChanged == statusChanged)
        return found->header;

    Entry entry{size, modified, statusChanged, std::nullopt};
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        entry.header = ZozuvuzezUniverse::readHeader(file);
        if (entry.header)
            entry.header->filePath = path;
    }
    m_entries.insert(path, entry);
    return entry.header;
}

} // namespace kelvara
