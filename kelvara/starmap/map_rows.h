// What the star map keeps of every hex record of a universe, in the universe's order: where it
// lies and what a frame shows of its stars, with a flat index of the occupied cells, followed row
// by row as the universe's hexes change.
#pragma once

#include "model/collection_change.h"
#include "model/galactic_coordinates.h"
#include "model/hex_data.h"
#include "starmap/system_survey.h"

#include <QPointF>

#include <optional>
#include <utility>
#include <unordered_map>
#include <vector>

namespace kelvara {

// A scene of the map is made from these facts without reading the records again, so that a
// change of the filter costs a pass over a compact array, and an edit of one record costs one row.
// Cells are indexed by blocks of 32 × 40 global cells (the sectors of well-formed coordinates);
// a cell holds the first row whose coordinates lie there.
class MapRows {
public:
    static constexpr qint64 blockColumns = 32;
    static constexpr qint64 blockRows = 40;
    static constexpr int blockCells = int(blockColumns * blockRows);

    struct Row {
        GalacticCoordinates coordinates;
        // The hex centre in map units, for the hex radius of the rows.
        QPointF center;
        // The global cell; meaningful when block ≥ 0.
        qint64 column = 0;
        qint64 row = 0;
        // The block of the cell, or −1 for a cell that does not fit 64 bits.
        int block = -1;
        ShownStars stars{std::vector<Star>{}};
        // The system's awareness flags.
        bool zozuvuzezs = false;
        bool sathar = false;
        bool other = false;
    };

    struct BlockKey {
        qint64 x = 0;
        qint64 y = 0;
        friend bool operator==(const BlockKey&, const BlockKey&) = default;
    };

    // What a write changed: the rows as they were (replaced and removed ones) and as they are
    // (replaced and inserted ones).
    struct Change {
        std::vector<Row> before;
        std::vector<Row> after;
        // Whether some coordinates gained or lost a record.
        bool occupancyChanged = false;
    };

    MapRows() = default;
    MapRows(const std::vector<HexData>& hexes, double hexRadius);

    // Follows a write of the hexes; `hexes` is the collection after it.
    Change apply(const CollectionChange& change, const std::vector<HexData>& hexes);

    const std::vector<Row>& rows() const { return m_rows; }
    double hexRadius() const { return m_hexRadius; }
    size_t blockCount() const { return m_blockKeys.size(); }
    const BlockKey& blockKey(int block) const { return m_blockKeys[size_t(block)]; }
    // The block of the key, or −1 when no row lies in it.
    int blockOf(const BlockKey& key) const;
    // The place of a row's cell within its block.
    static int cellIndex(const Row& row);
    static BlockKey blockKeyOf(qint64 column, qint64 row);
    // Whether the coordinates are their cell's own address: column 1…32 and row 1…40.
    static bool isCanonical(const GalacticCoordinates& coordinates);
    // Whether some row's coordinates are not the canonical address of its cell (a column outside
    // 1…32, a row outside 1…40), or its cell does not fit: then two addresses may share a cell.
    bool hasOddAddresses() const { return m_oddAddresses; }

    // The first row at the coordinates, or none.
    std::optional<size_t> firstRowAt(const GalacticCoordinates& coordinates) const;
    // The global cell of the coordinates (column, row), or none when it does not fit 64 bits.
    static std::optional<std::pair<qint64, qint64>> cellOf(const GalacticCoordinates& coordinates);

private:
    Row rowOf(const HexData& hex);
    void rebuildCells();
    void noteCell(size_t index);

    double m_hexRadius = 60;
    std::vector<Row> m_rows;
    std::vector<BlockKey> m_blockKeys;
    struct BlockKeyHash {
        size_t operator()(const BlockKey& key) const noexcept;
    };
    std::unordered_map<BlockKey, int, BlockKeyHash> m_blocks;
    // The block last looked up: neighbouring places are asked for one after another.
    mutable BlockKey m_lastKey;
    mutable int m_lastBlock = -2;
    // Per block, per cell: the first row there, or −1.
    std::vector<std::vector<int>> m_firstRow;
    bool m_oddAddresses = false;
};

} // namespace kelvara
