// The saved text of each record of a collection, kept from one save to the next so that a save
// writes again only the records that changed since.
#pragma once

#include "model/collection_change.h"

#include <QByteArray>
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
// The texts lie one after another in large chunks, never one allocation each: chunks of their own,
// or the text of a file that was read, taken whole (adopt()) so that the texts found in it need no
// copy. A text that goes leaves a hole, which compact() closes once holes make up more than a
// quarter of the text held. The chunks together stay within a budget of bytes; records beyond it
// are written afresh at each save.
class RecordTexts {
public:
    // Texts kept by copy lie in chunks of this size; a longer one is not kept.
    static constexpr qsizetype chunkSize = qsizetype(4) << 20;

    explicit RecordTexts(qint64 budget) : m_budget(budget) {}

    // The text kept for the row, or an empty view.
    QByteArrayView text(size_t row) const;
    // Whether the budget still allows another chunk of texts.
    bool hasRoom() const;
    // Keeps a copy of the text of the record at the row of a collection of `rows` records, when
    // it fits the budget.
    void keep(size_t row, size_t rows, QByteArrayView text);
    // Keeps, in place of every text kept so far, the texts of a collection of texts.size()
    // records that lie in `text`, without copying them: texts[row] is the row's text, a part of
    // `text`, or empty where the row has none. The texts that end beyond the budget are not kept,
    // and the bytes after the last one kept are given back. Nothing is kept from a text that is
    // shared with another QByteArray, as texts move within it when holes are closed.
    void adopt(QByteArray text, const std::vector<QByteArrayView>& texts);

    // Makes room to follow a collection of up to `rows` records without moving what is kept of
    // each row; no room is made while no text is kept.
    void reserve(size_t rows);
    // Follows a write of the collection, which has `rows` records after it.
    void follow(const CollectionChange& change, size_t rows);
    void clear();
    // Closes the holes once they make up more than a quarter of the text held.
    void compact();

    // The bytes of the texts kept, and of the chunks that hold them.
    qint64 bytes() const { return m_live; }
    qint64 heldBytes() const { return m_held; }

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
    struct Chunk {
        char* data = nullptr;
        qsizetype size = 0;
        // The memory of a chunk of its own, or the adopted text the chunk is.
        std::unique_ptr<char, FreeChunk> memory;
        QByteArray adopted;
    };
    static Chunk newChunk();
    void forget(size_t row);
    // Gives back the bytes of the last chunk beyond `used`, when it is an adopted text.
    void shrinkLastChunk(qsizetype used);

    qint64 m_budget;
    // Empty while no text is kept; else one entry for each record.
    std::vector<Entry> m_entries;
    std::vector<Chunk> m_chunks;
    // The bytes used of the last chunk.
    qsizetype m_used = 0;
    // The bytes of all chunks.
    qint64 m_held = 0;
    qint64 m_live = 0;
    // The bytes of the holes: texts that went, and what lay between the texts of an adopted text.
    qint64 m_dead = 0;
};

} // namespace kelvara
