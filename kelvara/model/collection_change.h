// What one write did to a collection of the universe, so that indexes and lists follow by row.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace kelvara {

// The rows that a write inserted, replaced or removed, or a reset when the whole collection was
// set anew (a new universe, an import): then every row may differ and followers rebuild.
struct CollectionChange {
    enum class Kind { reset, inserted, replaced, removed };

    Kind kind = Kind::reset;
    // Ascending positions. inserted: the new rows, counted after the change; replaced: the rows
    // whose record changed in place; removed: the rows that went, counted before the change.
    std::vector<int> rows;

    static CollectionChange reset() { return {}; }
    // count rows inserted from first on.
    static CollectionChange inserted(int first, int count);
    static CollectionChange replaced(int row) { return {Kind::replaced, {row}}; }
    static CollectionChange removed(std::vector<int> rows) { return {Kind::removed, std::move(rows)}; }

    // Where a row that stayed is after a removal of these rows: its position less the removed rows
    // before it. Of a row that went, where the rows after it now start.
    static int shifted(int row, const std::vector<int>& removedRows);

    friend bool operator==(const CollectionChange&, const CollectionChange&) = default;
};

// Removes the items at `rows` (ascending positions, each once; positions past the end are passed
// over) in one pass, the others keeping their order: what a list kept beside a collection does
// when rows of that collection are removed.
template <typename Item>
void eraseRows(std::vector<Item>& items, const std::vector<int>& rows)
{
    if (rows.empty() || std::size_t(rows.front()) >= items.size())
        return;
    std::size_t kept = std::size_t(rows.front());
    auto next = rows.begin();
    for (std::size_t i = kept; i < items.size(); ++i) {
        if (next != rows.end() && std::size_t(*next) == i) {
            ++next;
            continue;
        }
        items[kept++] = std::move(items[i]);
    }
    items.erase(items.begin() + std::ptrdiff_t(kept), items.end());
}

} // namespace kelvara
