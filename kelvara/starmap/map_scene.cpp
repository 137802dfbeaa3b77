/*
 * Picks the hexes, rutters and labels that a map state shows and indexes the shown hexes for
 * lookups by area and by address. Construction runs in a fixed order: the rows, the visible hexes,
 * their index, then the extent and the rutters, which both depend on that index. A visible hex is
 * known by its place in m_visibleHexes; its centre, stars and row number lie at the same place in
 * parallel arrays. The refresh methods renew single parts without choosing the visible hexes
 * again.
 */
#include "starmap/map_scene.h"

#include "model/zozuvuzez_universe.h"

#include <algorithm>
#include <atomic>

namespace kelvara {

// One counter serves all scenes, so no two calls return the same number; the first returns 1.
quint64 MapScene::Revisions::next()
{
    static std::atomic<quint64> last{0};
    return ++last;
}

MapScene::Revisions MapScene::Revisions::fresh()
{
    return Revisions{next(), next(), next()};
}

MapScene::MapScene(const ZozuvuzezUniverse& universe, const MapState& state)
    : MapScene(universe, state, std::make_shared<const MapRows>(universe.data(), state.hexRadius), Revisions::fresh())
{
}

// kept must not be null. Only its row count and hex radius are compared, so the caller must
// already have applied edits that leave the count unchanged.
MapScene::MapScene(const ZozuvuzezUniverse& universe, const MapState& state, std::shared_ptr<const MapRows> kept,
                   Revisions revisions)
    : m_revisions(revisions)
    , m_rows(std::move(kept))
    , m_universeHasHexes(!universe.data().empty())
{
    const std::vector<HexData>& hexes = universe.data();
    if (m_rows->rows().size() != hexes.size() || m_rows->hexRadius() != state.hexRadius)
        m_rows = std::make_shared<const MapRows>(hexes, state.hexRadius);
    const std::vector<MapRows::Row>& rows = m_rows->rows();
    m_visibleOfRow.assign(rows.size(), -1);
    // The size is read before the push, as it is the place the hex is about to get. The stored
    // pointers hold only while the universe's vector keeps its elements in place.
    const auto show = [&](size_t row) {
        m_visibleOfRow[row] = int(m_visibleHexes.size());
        m_visibleHexes.push_back(&hexes[row]);
        m_rowOfVisible.push_back(row);
        m_mapCenters.push_back(rows[row].center);
        m_shownStars.push_back(rows[row].stars);
    };
    // The flags kept in the rows decide here, without reading the records; a faction selection
    // outside the player view is left to state.visibleHexes.
    if (state.viewMode == MapViewMode::player || state.selectedFactionIDs.isEmpty()) {
        size_t count = 0;
        for (const MapRows::Row& row : rows)
            count += shows(state, row) ? 1 : 0;
        m_visibleHexes.reserve(count);
        m_rowOfVisible.reserve(count);
        m_mapCenters.reserve(count);
        m_shownStars.reserve(count);
        for (size_t i = 0; i < rows.size(); ++i)
            if (shows(state, rows[i]))
                show(i);
    } else {
        // The hexes returned must be elements of the universe's vector, as the row number is their
        // distance from its start.
        for (const HexData* hex : state.visibleHexes(universe))
            show(size_t(hex - hexes.data()));
    }
    indexVisible();
    // A minimum above the maximum stands for no indexed hex; the extent is then padded around cell
    // 0, 0.
    m_extent = m_occupied.minColumn > m_occupied.maxColumn
        ? state.paddedExtent(0, 0, 0, 0)
        : state.paddedExtent(m_occupied.minColumn, m_occupied.maxColumn, m_occupied.minRow, m_occupied.maxRow);
    m_rutters = rutters(universe, state);
    m_labels = state.visibleLabels(universe);
}

// With all three switches on, a system with none of the flags is shown as well; with one switched
// off it disappears. The player view ignores the switches.
bool MapScene::shows(const MapState& state, const MapRows::Row& row)
{
    if (state.viewMode == MapViewMode::player)
        return row.zozuvuzezs;
    if (state.showZozuvuzezs && state.showSathar && state.showOther)
        return true;
    return (state.showZozuvuzezs && row.zozuvuzezs) || (state.showSathar && row.sathar)
        || (state.showOther && row.other);
}

void MapScene::indexVisible()
{
    const std::vector<MapRows::Row>& rows = m_rows->rows();
    m_byBlock.assign(m_rows->blockCount(), {});
    m_firstVisible.assign(m_rows->blockCount(), {});
    m_indexed.reserve(m_visibleHexes.size());
    // Indexes ascend here, so each block's list is sorted and the first hex to claim a cell is the
    // earliest.
    for (size_t index = 0; index < m_rowOfVisible.size(); ++index) {
        const MapRows::Row& row = rows[m_rowOfVisible[index]];
        if (!MapRows::isCanonical(row.coordinates))
            m_oddVisible = true;
        if (row.block < 0) {
            // A hex without a cell stays out of area lookups and the extent; only the scan in
            // visibleHexAt finds it.
            m_oddVisible = true;
            continue;
        }
        m_byBlock[size_t(row.block)].push_back(index);
        std::vector<int>& cells = m_firstVisible[size_t(row.block)];
        if (cells.empty())
            cells.assign(size_t(MapRows::blockCells), -1);
        int& first = cells[size_t(MapRows::cellIndex(row))];
        if (first < 0)
            first = int(index);
        m_indexed.push_back(index);
        if (m_occupied.minColumn > m_occupied.maxColumn) {
            m_occupied = CellRange{row.column, row.column, row.row, row.row};
            continue;
        }
        m_occupied.minColumn = std::min(m_occupied.minColumn, row.column);
        m_occupied.maxColumn = std::max(m_occupied.maxColumn, row.column);
        m_occupied.minRow = std::min(m_occupied.minRow, row.row);
        m_occupied.maxRow = std::max(m_occupied.maxRow, row.row);
    }
}

// The player view needs both ends visible, and so the finished hex index; the faction filter
// applies only outside it.
std::vector<const Rutter*> MapScene::rutters(const ZozuvuzezUniverse& universe, const MapState& state) const
{
    std::vector<const Rutter*> result;
    if (!state.showRutters)
        return result;
    if (state.viewMode == MapViewMode::player) {
        for (const Rutter& rutter : universe.rutters())
            if (rutter.age != RutterAge::uncharted && rutter.mainTradeRoute && visibleHexAt(rutter.start)
                && visibleHexAt(rutter.end))
                result.push_back(&rutter);
        return result;
    }
    result.reserve(universe.rutters().size());
    for (const Rutter& rutter : universe.rutters()) {
        if (rutter.age == RutterAge::uncharted)
            continue;
        if (state.selectedFactionIDs.isEmpty() || state.selectedFactionIDs.contains(rutter.factionID))
            result.push_back(&rutter);
    }
    return result;
}

// A miss ends in scan, which returns at once unless an odd address is visible: only then can
// another hex share the cell or lack one.
const HexData* MapScene::visibleHexAt(const GalacticCoordinates& coordinates) const
{
    const auto scan = [&]() -> const HexData* {
        if (!m_oddVisible)
            return nullptr;
        for (const HexData* hex : m_visibleHexes)
            if (hex->coordinates == coordinates)
                return hex;
        return nullptr;
    };
    const auto cell = MapRows::cellOf(coordinates);
    if (!cell)
        return scan();
    const int block = m_rows->blockOf(MapRows::blockKeyOf(cell->first, cell->second));
    if (block < 0 || size_t(block) >= m_firstVisible.size() || m_firstVisible[size_t(block)].empty())
        return scan();
    MapRows::Row probe;
    probe.column = cell->first;
    probe.row = cell->second;
    const int first = m_firstVisible[size_t(block)][size_t(MapRows::cellIndex(probe))];
    if (first >= 0 && m_visibleHexes[size_t(first)]->coordinates == coordinates)
        return m_visibleHexes[size_t(first)];
    return scan();
}

bool MapScene::isOccupied(const GalacticCoordinates& coordinates) const
{
    // Asks all rows, so a hex hidden by the filter still counts as occupied.
    return m_rows->firstRowAt(coordinates).has_value();
}

// Gives places in m_visibleHexes, ascending. The span can lie over m_found, which the next call
// overwrites, so use it up before asking again.
std::span<const size_t> MapScene::visibleHexesIn(const CellRange& range) const
{
    std::vector<size_t>& result = m_found;
    result.clear();
    if (range.minColumn > range.maxColumn || range.minRow > range.maxRow
        || m_occupied.minColumn > m_occupied.maxColumn)
        return result;
    if (range.minColumn <= m_occupied.minColumn && range.maxColumn >= m_occupied.maxColumn
        && range.minRow <= m_occupied.minRow && range.maxRow >= m_occupied.maxRow) {
        return m_indexed;
    }
    const std::vector<MapRows::Row>& rows = m_rows->rows();
    const auto inRange = [&](size_t index) {
        const MapRows::Row& row = rows[m_rowOfVisible[index]];
        return row.column >= range.minColumn && row.column <= range.maxColumn && row.row >= range.minRow
            && row.row <= range.maxRow;
    };
    const MapRows::BlockKey first = MapRows::blockKeyOf(range.minColumn, range.minRow);
    const MapRows::BlockKey last = MapRows::blockKeyOf(range.maxColumn, range.maxRow);
    const qint64 minX = first.x;
    const qint64 maxX = last.x;
    const qint64 minY = first.y;
    const qint64 maxY = last.y;
    const auto take = [&](const MapRows::BlockKey& key, const std::vector<size_t>& indices) {
        // Blocks strictly inside the range need no check per hex: columns 10…100 touch blocks 0…3,
        // of which 1 and 2 are covered in full width, while 0 and 3 are cut.
        const bool whole = key.x > minX && key.x < maxX && key.y > minY && key.y < maxY;
        for (size_t index : indices)
            if (whole || inRange(index))
                result.push_back(index);
    };
    // Walk the blocks of the range when there are fewer of them than blocks with hexes; otherwise
    // walk those (a far zoomed-out range can span billions of empty blocks).
    const double spanned = (double(maxX) - double(minX) + 1) * (double(maxY) - double(minY) + 1);
    if (spanned <= double(m_byBlock.size())) {
        for (qint64 x = minX; x <= maxX; ++x)
            for (qint64 y = minY; y <= maxY; ++y) {
                const int block = m_rows->blockOf(MapRows::BlockKey{x, y});
                if (block >= 0 && size_t(block) < m_byBlock.size())
                    take(MapRows::BlockKey{x, y}, m_byBlock[size_t(block)]);
            }
    } else {
        for (size_t block = 0; block < m_byBlock.size(); ++block) {
            const MapRows::BlockKey& key = m_rows->blockKey(int(block));
            if (key.x < minX || key.x > maxX || key.y < minY || key.y > maxY)
                continue;
            take(key, m_byBlock[block]);
        }
    }
    // Hexes were gathered block by block and must be put back into the order of m_visibleHexes.
    std::sort(result.begin(), result.end());
    return result;
}

// Only the stars are taken again; centre, visibility and index stay as built, so a row whose
// coordinates or flags changed needs a new scene.
void MapScene::refreshRow(size_t row)
{
    if (!showsRow(row) || row >= m_rows->rows().size())
        return;
    m_shownStars[size_t(m_visibleOfRow[row])] = m_rows->rows()[row].stars;
}

// In the player view the choice reads the hex index, so the visible hexes must still match the
// state.
void MapScene::refreshRutters(const ZozuvuzezUniverse& universe, const MapState& state, quint64 revision)
{
    m_rutters = rutters(universe, state);
    m_revisions.rutters = revision;
}

void MapScene::refreshLabels(const ZozuvuzezUniverse& universe, const MapState& state)
{
    m_labels = state.visibleLabels(universe);
}

} // namespace kelvara
