#include "model/record_texts.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#endif

namespace kelvara {

namespace {

// Chunks start on a boundary of large pages, which the system may then map a few at a time
// instead of thousands of small ones.
constexpr std::size_t kLargePage = std::size_t(2) << 20;

} // namespace

void RecordTexts::FreeChunk::operator()(char* chunk) const
{
    std::free(chunk);
}

RecordTexts::Chunk RecordTexts::newChunk()
{
    char* const memory = static_cast<char*>(std::aligned_alloc(kLargePage, std::size_t(chunkSize)));
    if (!memory)
        return {};
#ifdef MADV_HUGEPAGE
    ::madvise(memory, std::size_t(chunkSize), MADV_HUGEPAGE);
#endif
    Chunk chunk;
    chunk.data = memory;
    chunk.size = chunkSize;
    chunk.memory.reset(memory);
    return chunk;
}

QByteArrayView RecordTexts::text(size_t row) const
{
    if (row >= m_entries.size() || m_entries[row].size == 0)
        return {};
    const Entry& entry = m_entries[row];
    return QByteArrayView(m_chunks[entry.chunk].data + entry.offset, qsizetype(entry.size));
}

bool RecordTexts::hasRoom() const
{
    return m_held + chunkSize <= m_budget;
}

void RecordTexts::keep(size_t row, size_t rows, QByteArrayView text)
{
    if (row >= rows || text.isEmpty() || text.size() > chunkSize)
        return;
    // Rows the texts have not followed (the collection was set before any text was kept) are
    // never mixed with others: the texts start again.
    if (m_entries.size() != rows)
        clear();
    if (m_chunks.empty() || m_chunks.back().size - m_used < text.size()) {
        if (!hasRoom())
            return;
        Chunk chunk = newChunk();
        if (!chunk.data)
            return;
        m_held += chunk.size;
        m_chunks.push_back(std::move(chunk));
        m_used = 0;
    }
    if (m_entries.empty())
        m_entries.resize(rows);
    forget(row);
    std::memcpy(m_chunks.back().data + m_used, text.data(), size_t(text.size()));
    m_entries[row] = Entry{std::uint32_t(m_chunks.size() - 1), std::uint32_t(m_used), std::uint32_t(text.size())};
    m_used += text.size();
    m_live += text.size();
}

void RecordTexts::adopt(QByteArray text, const std::vector<QByteArrayView>& texts)
{
    clear();
    if (!text.isDetached())
        return;
    const auto begin = reinterpret_cast<std::uintptr_t>(text.constData());
    // Entries address their bytes by 32 bits.
    const qint64 limit = std::min<qint64>(m_budget, std::numeric_limits<std::uint32_t>::max());
    std::vector<Entry> entries(texts.size());
    qsizetype end = 0;
    qint64 live = 0;
    for (size_t row = 0; row < texts.size(); ++row) {
        const QByteArrayView part = texts[row];
        if (part.isEmpty())
            continue;
        // Only parts of the text, one after another, so that no two texts share a byte.
        const auto address = reinterpret_cast<std::uintptr_t>(part.data());
        if (address < begin + std::uintptr_t(end) || address - begin > std::uintptr_t(text.size())
            || std::uintptr_t(part.size()) > std::uintptr_t(text.size()) - (address - begin))
            continue;
        const qsizetype offset = qsizetype(address - begin);
        if (offset + part.size() > limit)
            break;
        entries[row] = Entry{0, std::uint32_t(offset), std::uint32_t(part.size())};
        end = offset + part.size();
        live += part.size();
    }
    if (live == 0)
        return;
    // Unshared, the text gives back its bytes beyond the last kept text without moving.
    text.truncate(end);
    text.squeeze();
    Chunk chunk;
    chunk.adopted = std::move(text);
    chunk.data = chunk.adopted.data();
    chunk.size = end;
    m_chunks.push_back(std::move(chunk));
    m_entries = std::move(entries);
    m_used = end;
    m_held = end;
    m_live = live;
    m_dead = end - live;
}

void RecordTexts::reserve(size_t rows)
{
    if (!m_entries.empty())
        m_entries.reserve(rows);
}

void RecordTexts::forget(size_t row)
{
    if (row >= m_entries.size())
        return;
    m_live -= m_entries[row].size;
    m_dead += m_entries[row].size;
    m_entries[row] = Entry{};
}

void RecordTexts::follow(const CollectionChange& change, size_t rows)
{
    if (m_entries.empty())
        return;
    switch (change.kind) {
    case CollectionChange::Kind::reset:
        clear();
        return;
    case CollectionChange::Kind::inserted:
        // Ascending rows, counted after the insertion: new rows have no text, and the rows after
        // them move down.
        for (int row : change.rows)
            m_entries.insert(m_entries.begin() + std::min(std::ptrdiff_t(row), std::ptrdiff_t(m_entries.size())), Entry{});
        break;
    case CollectionChange::Kind::replaced:
        for (int row : change.rows)
            forget(size_t(row));
        break;
    case CollectionChange::Kind::removed: {
        // Ascending rows, counted before the removal.
        for (int row : change.rows)
            forget(size_t(row));
        eraseRows(m_entries, change.rows);
        break;
    }
    }
    // A change the texts cannot have followed row by row leaves nothing to trust.
    if (m_entries.size() != rows)
        clear();
}

void RecordTexts::clear()
{
    m_entries.clear();
    m_chunks.clear();
    m_used = 0;
    m_held = 0;
    m_live = 0;
    m_dead = 0;
}

void RecordTexts::compact()
{
    if (m_dead * 4 <= m_live + m_dead)
        return;
    // The texts in the order in which they lie. Packed again in that order, each moves to a place
    // no later than its own, so that one pass moves them all within the chunks they hold: a text
    // always fits where it lay, and every text packed before it lay before it.
    std::vector<Entry*> kept;
    kept.reserve(m_entries.size());
    for (Entry& entry : m_entries)
        if (entry.size != 0)
            kept.push_back(&entry);
    std::ranges::sort(kept, [](const Entry* a, const Entry* b) {
        return a->chunk != b->chunk ? a->chunk < b->chunk : a->offset < b->offset;
    });
    std::uint32_t chunk = 0;
    qsizetype used = 0;
    for (Entry* entry : kept) {
        while (m_chunks[chunk].size - used < qsizetype(entry->size)) {
            ++chunk;
            used = 0;
        }
        std::memmove(m_chunks[chunk].data + used, m_chunks[entry->chunk].data + entry->offset, entry->size);
        entry->chunk = chunk;
        entry->offset = std::uint32_t(used);
        used += entry->size;
    }
    m_chunks.resize(kept.empty() ? 0 : size_t(chunk) + 1);
    m_held = 0;
    for (const Chunk& held : m_chunks)
        m_held += held.size;
    m_used = used;
    m_dead = 0;
    if (m_chunks.empty())
        m_entries.clear();
    else
        shrinkLastChunk(used);
}

void RecordTexts::shrinkLastChunk(qsizetype used)
{
    Chunk& last = m_chunks.back();
    if (last.adopted.isNull() || used == last.size)
        return;
    last.adopted.truncate(used);
    last.adopted.squeeze();
    last.data = last.adopted.data();
    m_held -= last.size - used;
    last.size = used;
}

} // namespace kelvara
