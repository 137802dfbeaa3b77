// What the star map shows for one state of the universe and the map: the visible systems, their
// lookup and extent, the rutters and labels, and an index of the systems by sector.
#pragma once

#include "starmap/grid_extent.h"
#include "starmap/map_state.h"
#include "starmap/system_survey.h"

#include <QPointF>

#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

namespace kelvara {

class ZozuvuzezUniverse;

// Worked out once by the queries of MapState and kept until the universe or the state changes,
// so that a frame, a click or a search costs what lies on screen rather than the whole universe.
// Holds pointers into the universe's collections: rebuild it whenever one of them changes.
class MapScene {
public:
    // Global cell ranges, bounds included.
    struct CellRange {
        qint64 minColumn = 0;
        qint64 maxColumn = 0;
        qint64 minRow = 0;
        qint64 maxRow = 0;
    };

    MapScene() = default;
    MapScene(const ZozuvuzezUniverse& universe, const MapState& state);

    // What a layer works out once per scene it keeps with the scene's identity, and reuses while
    // `isScene` says the frame's scene is that one: never another scene made later (copies of a
    // scene are the same scene).
    std::weak_ptr<const void> identity() const { return m_identity; }
    bool isScene(const std::weak_ptr<const void>& identity) const
    {
        return !identity.owner_before(m_identity) && !m_identity.owner_before(identity);
    }

    const std::vector<const HexData*>& visibleHexes() const { return m_visibleHexes; }
    // The map centre of each visible hex, in the same order, for the state's hex radius.
    const std::vector<QPointF>& mapCenters() const { return m_mapCenters; }
    // The stars each visible hex shows, in the same order: a frame reads no star record.
    const std::vector<ShownStars>& shownStars() const { return m_shownStars; }
    const VisibleHexLookup& visibleHexLookup() const { return m_lookup; }
    const GridExtent& gridExtent() const { return m_extent; }
    const std::vector<const Rutter*>& visibleRutters() const { return m_rutters; }
    const std::vector<const StarmapLabel*>& visibleLabels() const { return m_labels; }
    // Whether the universe has hex records at all (visible or not).
    bool universeHasHexes() const { return m_universeHasHexes; }

    // The indices into visibleHexes() of the hexes whose global cell lies in the range, ascending.
    // Hexes whose cell does not fit 64 bits are never in a range. The span lives until the next
    // call or the scene's end.
    std::span<const size_t> visibleHexesIn(const CellRange& range) const;

private:
    struct SectorKey {
        qint64 x = 0;
        qint64 y = 0;
        friend bool operator==(const SectorKey&, const SectorKey&) = default;
    };
    struct SectorKeyHash {
        size_t operator()(const SectorKey& key) const noexcept;
    };

    // Its control block stays while anything keeps the identity, so no later scene shares it.
    std::shared_ptr<const char> m_identity = std::make_shared<const char>();
    std::vector<const HexData*> m_visibleHexes;
    std::vector<QPointF> m_mapCenters;
    std::vector<ShownStars> m_shownStars;
    VisibleHexLookup m_lookup;
    GridExtent m_extent;
    std::vector<const Rutter*> m_rutters;
    std::vector<const StarmapLabel*> m_labels;
    bool m_universeHasHexes = false;
    // The answer of the last visibleHexesIn that did not take every hex, kept to spare allocations.
    mutable std::vector<size_t> m_found;
    // Every index of a hex with a 64-bit cell, ascending.
    std::vector<size_t> m_indexed;
    // The cells of the indexed hexes; no hex when minColumn > maxColumn.
    CellRange m_occupied{1, 0, 1, 0};
    // Indices of visible hexes by the sector block of 32 × 40 global cells they lie in, ascending.
    std::unordered_map<SectorKey, std::vector<size_t>, SectorKeyHash> m_bySector;
};

} // namespace kelvara
