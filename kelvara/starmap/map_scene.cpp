#include "starmap/map_scene.h"

#include "model/hex_layout.h"
#include "model/zozuvuzez_universe.h"

#include <QHashFunctions>

#include <algorithm>

namespace kelvara {

namespace {

qint64 floorDiv(qint64 a, qint64 b)
{
    const qint64 q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

} // namespace

size_t MapScene::SectorKeyHash::operator()(const SectorKey& key) const noexcept
{
    return qHashMulti(0, key.x, key.y);
}

MapScene::MapScene(const ZozuvuzezUniverse& universe, const MapState& state)
    : m_visibleHexes(state.visibleHexes(universe))
    , m_extent(state.gridExtent(m_visibleHexes))
    , m_rutters(state.visibleRutters(universe, m_visibleHexes))
    , m_labels(state.visibleLabels(universe))
    , m_universeHasHexes(!universe.data().empty())
{
    m_lookup.reserve(m_visibleHexes.size());
    m_mapCenters.reserve(m_visibleHexes.size());
    m_shownStars.reserve(m_visibleHexes.size());
    const HexLayout layout(state.hexRadius);
    for (size_t i = 0; i < m_visibleHexes.size(); ++i) {
        const HexData* hex = m_visibleHexes[i];
        m_mapCenters.push_back(layout.center(hex->coordinates));
        m_shownStars.emplace_back(hex->starSystem.stars);
        m_lookup.emplace(hex->coordinates, hex);
        const auto column = hex->coordinates.globalColumn();
        const auto row = hex->coordinates.globalRow();
        if (!column || !row)
            continue;
        m_bySector[SectorKey{floorDiv(*column, 32), floorDiv(*row, 40)}].push_back(i);
        m_indexed.push_back(i);
        if (m_occupied.minColumn > m_occupied.maxColumn) {
            m_occupied = CellRange{*column, *column, *row, *row};
            continue;
        }
        m_occupied.minColumn = std::min(m_occupied.minColumn, *column);
        m_occupied.maxColumn = std::max(m_occupied.maxColumn, *column);
        m_occupied.minRow = std::min(m_occupied.minRow, *row);
        m_occupied.maxRow = std::max(m_occupied.maxRow, *row);
    }
}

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
    const auto inRange = [&](size_t index) {
        const GalacticCoordinates& c = m_visibleHexes[index]->coordinates;
        const qint64 column = *c.globalColumn();
        const qint64 row = *c.globalRow();
        return column >= range.minColumn && column <= range.maxColumn && row >= range.minRow
            && row <= range.maxRow;
    };
    const qint64 minX = floorDiv(range.minColumn, 32);
    const qint64 maxX = floorDiv(range.maxColumn, 32);
    const qint64 minY = floorDiv(range.minRow, 40);
    const qint64 maxY = floorDiv(range.maxRow, 40);
    // Walk the sectors of the range when there are fewer of them than occupied sectors; otherwise
    // walk the occupied sectors (a far zoomed-out range can span billions of empty sectors).
    const double spanned = (double(maxX) - double(minX) + 1) * (double(maxY) - double(minY) + 1);
    const auto take = [&](const std::vector<size_t>& indices, bool whole) {
        for (size_t index : indices)
            if (whole || inRange(index))
                result.push_back(index);
    };
    if (spanned <= double(m_bySector.size())) {
        for (qint64 x = minX; x <= maxX; ++x)
            for (qint64 y = minY; y <= maxY; ++y) {
                const auto found = m_bySector.find(SectorKey{x, y});
                if (found == m_bySector.end())
                    continue;
                const bool whole = x > minX && x < maxX && y > minY && y < maxY;
                take(found->second, whole);
            }
    } else {
        for (const auto& [key, indices] : m_bySector) {
            if (key.x < minX || key.x > maxX || key.y < minY || key.y > maxY)
                continue;
            const bool whole = key.x > minX && key.x < maxX && key.y > minY && key.y < maxY;
            take(indices, whole);
        }
    }
    std::sort(result.begin(), result.end());
    return result;
}

} // namespace kelvara
