/*
 * Turns hex records into compact rows and finds the first row of a global cell in two steps: a
 * hash map gives the number of its block, and the block's table gives the row. rowOf makes a row
 * and registers its block, but only noteCell fills the tables, so added or moved rows need
 * noteCell or rebuildCells afterwards. apply sees to this for each kind of change and starts
 * afresh when the row count disagrees with the hexes.
 */
#include "starmap/map_rows.h"

#include "model/hex_layout.h"

#include <QHashFunctions>

#include <algorithm>
#include <cstdlib>

namespace kelvara {

namespace {

// Rounds down where plain division rounds towards zero: floorDiv(-1, 32) is −1, not 0, so cells
// left of zero get blocks of their own.
qint64 floorDiv(qint64 a, qint64 b)
{
    const qint64 q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

} // namespace

size_t MapRows::BlockKeyHash::operator()(const BlockKey& key) const noexcept
{
    return qHashMulti(0, key.x, key.y);
}

bool MapRows::isCanonical(const GalacticCoordinates& c)
{
    return c.column >= 1 && c.column <= blockColumns && c.row >= 1 && c.row <= blockRows;
}

MapRows::MapRows(const std::vector<HexData>& hexes, double hexRadius)
    : m_hexRadius(hexRadius)
{
    m_rows.reserve(hexes.size());
    for (const HexData& hex : hexes)
        m_rows.push_back(rowOf(hex));
    rebuildCells();
}

MapRows::BlockKey MapRows::blockKeyOf(qint64 column, qint64 row)
{
    return BlockKey{floorDiv(column, blockColumns), floorDiv(row, blockRows)};
}

// Column −1 lies in block −1, so x is −1 + 32 = 31: the result stays within 0…1279 for negative
// cells too.
int MapRows::cellIndex(const Row& row)
{
    const qint64 x = row.column - floorDiv(row.column, blockColumns) * blockColumns;
    const qint64 y = row.row - floorDiv(row.row, blockRows) * blockRows;
    return int(y * blockColumns + x);
}

// Remembers misses as well: −1 is a remembered miss, −2 means nothing is remembered.
int MapRows::blockOf(const BlockKey& key) const
{
    if (m_lastBlock != -2 && key == m_lastKey)
        return m_lastBlock;
    const auto found = m_blocks.find(key);
    m_lastKey = key;
    m_lastBlock = found == m_blocks.end() ? -1 : found->second;
    return m_lastBlock;
}

// Cells count from 0, and rows run against sectorY: column 1, row 1 of sector (1, 1) is global
// column 32, row −40.
std::optional<std::pair<qint64, qint64>> MapRows::cellOf(const GalacticCoordinates& c)
{
    // Well inside 64 bits no sum can overflow; beyond, the coordinates' own checked arithmetic.
    constexpr qint64 small = qint64(1) << 40;
    if (std::abs(c.sectorX) < small && std::abs(c.sectorY) < small && std::abs(c.column) < small
        && std::abs(c.row) < small)
        return std::pair{blockColumns * c.sectorX + c.column - 1, c.row - 1 - blockRows * c.sectorY};
    const auto column = c.globalColumn();
    const auto row = c.globalRow();
    if (!column || !row)
        return std::nullopt;
    return std::pair{*column, *row};
}

// Registers the block but leaves it to the caller to store the row and enter it in the table.
MapRows::Row MapRows::rowOf(const HexData& hex)
{
    Row row;
    row.coordinates = hex.coordinates;
    row.center = HexLayout(m_hexRadius).center(hex.coordinates);
    row.stars = ShownStars(hex.starSystem.stars);
    row.zozuvuzezs = hex.starSystem.zozuvuzezs;
    row.sathar = hex.starSystem.sathar;
    row.other = hex.starSystem.other;
    const auto cell = cellOf(hex.coordinates);
    if (!cell)
        return row;
    row.column = cell->first;
    row.row = cell->second;
    const BlockKey key = blockKeyOf(row.column, row.row);
    // Imported hexes come sector by sector: most rows find the block of the row before.
    if (!m_rows.empty() && m_rows.back().block >= 0 && m_blockKeys[size_t(m_rows.back().block)] == key) {
        row.block = m_rows.back().block;
        return row;
    }
    const auto [found, added] = m_blocks.try_emplace(key, int(m_blockKeys.size()));
    if (added) {
        // m_lastBlock may hold a miss for this very key, which would hide the new block from
        // blockOf.
        m_lastBlock = -2;
        m_blockKeys.push_back(key);
        m_firstRow.emplace_back(size_t(blockCells), -1);
    }
    row.block = found->second;
    return row;
}

// The lowest index wins whatever the order of calls, so the table names the first of several rows
// in a cell.
void MapRows::noteCell(size_t index)
{
    const Row& row = m_rows[index];
    if (row.block < 0 || !isCanonical(row.coordinates))
        m_oddAddresses = true;
    if (row.block < 0)
        return;
    int& first = m_firstRow[size_t(row.block)][size_t(cellIndex(row))];
    if (first < 0 || size_t(first) > index)
        first = int(index);
}

// Blocks left without rows keep their number, since the rows refer to blocks by it.
void MapRows::rebuildCells()
{
    m_oddAddresses = false;
    for (std::vector<int>& cells : m_firstRow)
        std::fill(cells.begin(), cells.end(), -1);
    for (size_t i = 0; i < m_rows.size(); ++i)
        noteCell(i);
}

MapRows::Change MapRows::apply(const CollectionChange& change, const std::vector<HexData>& hexes)
{
    Change result;
    switch (change.kind) {
    case CollectionChange::Kind::reset:
        *this = MapRows(hexes, m_hexRadius);
        result.occupancyChanged = true;
        break;
    case CollectionChange::Kind::replaced: {
        bool moved = false;
        for (int position : change.rows) {
            const size_t at = size_t(position);
            if (position < 0 || at >= m_rows.size() || at >= hexes.size())
                continue;
            result.before.push_back(m_rows[at]);
            Row row = rowOf(hexes[at]);
            moved = moved || !(row.coordinates == m_rows[at].coordinates);
            m_rows[at] = row;
            result.after.push_back(std::move(row));
        }
        // Unmoved rows keep their cell and index, so the tables still hold.
        if (moved)
            rebuildCells();
        result.occupancyChanged = moved;
        break;
    }
    case CollectionChange::Kind::inserted: {
        const size_t oldSize = m_rows.size();
        bool appended = true;
        // Positions are those after the insertion and must ascend: with rows A, B and hexes X, A,
        // Y, B, positions 0 and 2 give first X, A, B and then X, A, Y, B.
        for (int position : change.rows) {
            const size_t at = size_t(position);
            if (position < 0 || at > m_rows.size() || at >= hexes.size())
                continue;
            appended = appended && at >= oldSize;
            Row row = rowOf(hexes[at]);
            m_rows.insert(m_rows.begin() + qsizetype(at), row);
            result.after.push_back(std::move(row));
        }
        // Rows added at the end shift no earlier index, so entering them alone is enough; an
        // insertion further up does shift them.
        if (appended) {
            for (size_t i = oldSize; i < m_rows.size(); ++i)
                noteCell(i);
        } else {
            rebuildCells();
        }
        result.occupancyChanged = true;
        break;
    }
    case CollectionChange::Kind::removed: {
        std::vector<int> rows = change.rows;
        std::sort(rows.begin(), rows.end());
        rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
        // Going from the back keeps the positions still to be erased valid; a duplicate would
        // erase the neighbour that moved up.
        for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
            const size_t at = size_t(*it);
            if (*it < 0 || at >= m_rows.size())
                continue;
            result.before.push_back(m_rows[at]);
            m_rows.erase(m_rows.begin() + qsizetype(at));
        }
        rebuildCells();
        result.occupancyChanged = true;
        break;
    }
    }
    // Whatever the signal said, the rows follow the hexes.
    if (m_rows.size() != hexes.size()) {
        *this = MapRows(hexes, m_hexRadius);
        result.occupancyChanged = true;
    }
    return result;
}

// Canonical addresses and cells match one to one, so without odd addresses a miss in the table is
// final. With them two can share a cell: column 33 of sector 0 and column 1 of sector 1 both give
// global column 32, and only the scan finds the later row.
std::optional<size_t> MapRows::firstRowAt(const GalacticCoordinates& coordinates) const
{
    const auto scan = [&]() -> std::optional<size_t> {
        for (size_t i = 0; i < m_rows.size(); ++i)
            if (m_rows[i].coordinates == coordinates)
                return i;
        return std::nullopt;
    };
    const auto cell = cellOf(coordinates);
    if (!cell)
        return m_oddAddresses ? scan() : std::nullopt;
    const int block = blockOf(blockKeyOf(cell->first, cell->second));
    if (block < 0)
        return m_oddAddresses ? scan() : std::nullopt;
    Row probe;
    probe.column = cell->first;
    probe.row = cell->second;
    const int first = m_firstRow[size_t(block)][size_t(cellIndex(probe))];
    if (first >= 0 && m_rows[size_t(first)].coordinates == coordinates)
        return size_t(first);
    // Another address of the same cell, or none at all.
    return m_oddAddresses ? scan() : std::nullopt;
}

} // namespace kelvara
