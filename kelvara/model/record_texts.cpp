#include "model/record_texts.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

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
    char* const chunk = static_cast<char*>(std::aligned_alloc(kLargePage, std::size_t(chunkSize)));
    if (!chunk)
        return nullptr;
#ifdef MADV_HUGEPAGE
    ::madvise(chunk, std::size_t(chunkSize), MADV_HUGEPAGE);
#endif
    return Chunk(chunk);
}

QByteArrayView RecordTexts::text(size_t row) const
{
    if (row >= m_entries.size() || m_entries[row].size == 0)
        return {};
    const Entry& entry = m_entries[row];
    return QByteArrayView(m_chunks[entry.chunk].get() + entry.offset, qsizetype(entry.size));
}

bool RecordTexts::hasRoom() const
{
    return heldBytes() + chunkSize <= m_budget;
}

void RecordTexts::keep(size_t row, size_t rows, QByteArrayView text)
{
    if (row >= rows || text.isEmpty() || text.size() > chunkSize)
        return;
    // Rows the texts have not followed (the collection was set before any text was kept) are
    // never mixed with others: the texts start again.
    if (m_entries.size() != rows)
        clear();
    if (m_chunks.empty() || chunkSize - m_used < text.size()) {
        if (heldBytes() + chunkSize > m_budget)
            return;
        Chunk chunk = newChunk();
        if (!chunk)
            return;
        m_chunks.push_back(std::move(chunk));
        m_used = 0;
    }
    if (m_entries.empty())
        m_entries.resize(rows);
    forget(row);
    std::memcpy(m_chunks.back().get() + m_used, text.data(), size_t(text.size()));
    m_entries[row] = Entry{std::uint32_t(m_chunks.size() - 1), std::uint32_t(m_used), std::uint32_t(text.size())};
    m_used += text.size();
    m_live += text.size();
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
    m_live = 0;
    m_dead = 0;
}

void RecordTexts::compact()
{
    if (m_dead * 4 <= m_live + m_dead)
        return;
    // The texts in the order in which they lie. Packed again in that order, each moves to a place
    // no later than its own, so that one pass moves them all within the chunks they hold.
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
        if (chunkSize - used < qsizetype(entry->size)) {
            ++chunk;
            used = 0;
        }
        std::memmove(m_chunks[chunk].get() + used, m_chunks[entry->chunk].get() + entry->offset, entry->size);
        entry->chunk = chunk;
        entry->offset = std::uint32_t(used);
        used += entry->size;
    }
    m_chunks.resize(kept.empty() ? 0 : size_t(chunk) + 1);
    m_used = used;
    m_dead = 0;
    if (m_chunks.empty())
        m_entries.clear();
}

} // namespace kelvara
