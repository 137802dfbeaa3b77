// The saved text of each record of a collection, kept from one save to the next so that a save
// writes again only the records that changed since.
#pragma once

#include "model/collection_change.h"

#include <QByteArrayView>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace kelvara {

// Row by row beside a collection, a text or none. A text is kept only while the record at its row
// is the one it was written from: every write of the collection tells the texts what it did, and
// the texts of the rows it replaced or removed go.
//
// The texts lie one after another in large chunks, never one allocation each. A text that goes
// leaves a hole, which compact() closes once holes make up more than a quarter of the text held.
// The chunks together stay within a budget of bytes; records beyond it are written afresh at each
// save.
class RecordTexts {
public:
    // Texts lie in chunks of this size; a longer text is not kept.
    static constexpr qsizetype chunkSize = qsizetype(4) << 20;

    explicit RecordTexts(qint64 budget) : m_budget(budget) {}

    // The text kept for the row, or an empty view.
    QByteArrayView text(size_t row) const;
    // Whether the budget still allows another chunk of texts.
    bool hasRoom() const;
    // Keeps a copy of the text of the record at the row of a collection of `rows` records, when
    // it fits the budget.
    void keep(size_t row, size_t rows, QByteArrayView text);

    // Follows a write of the collection, which has `rows` records after it.
    void follow(const CollectionChange& change, size_t rows);
    void clear();
    // Closes the holes once they make up more than a quarter of the text held.
    void compact();

    // The bytes of the texts kept, and of the chunks that hold them.
    qint64 bytes() const { return m_live; }
    qint64 heldBytes() const { return qint64(m_chunks.size()) * chunkSize; }

private:
    struct Entry {
        std::uint32_t chunk = 0;
        std::uint32_t offset = 0;
        // None kept when 0: no text of a value is empty.
        std::uint32_t size = 0;
    };

    struct FreeChunk {
        void operator()(char* chunk) const;
    };
    using Chunk = std::unique_ptr<char, FreeChunk>;
    static Chunk newChunk();
    void forget(size_t row);

    qint64 m_budget;
    // Empty while no text is kept; else one entry for each record.
    std::vector<Entry> m_entries;
    std::vector<Chunk> m_chunks;
    // The bytes used of the last chunk.
    qsizetype m_used = 0;
    qint64 m_live = 0;
    qint64 m_dead = 0;
};

} // namespace kelvara
