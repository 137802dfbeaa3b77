// What the star map shows for one state of the universe and the map: the visible systems, their
// lookup and extent, the rutters and labels, and an index of the systems by sector.
#pragma once

#include "starmap/grid_extent.h"
#include "starmap/map_rows.h"
#include "starmap/map_state.h"
#include "starmap/system_survey.h"

#include <QPointF>

#include <memory>
#include <span>
#include <vector>

namespace kelvara {

class ZozuvuzezUniverse;

// Worked out once by the queries of MapState and kept until the universe or the state changes,
// so that a frame, a click or a search costs what lies on screen rather than the whole universe.
// Holds pointers into the universe's collections: whoever keeps it follows every change of them
// (StarMapController updates it row by row or makes it again).
class MapScene {
public:
    // Global cell ranges, bounds included.
    struct CellRange {
        qint64 minColumn = 0;
        qint64 maxColumn = 0;
        qint64 minRow = 0;
        qint64 maxRow = 0;
    };

    // What the layers key the work they keep on: each number changes whenever what it names may
    // have changed, and never comes back. A scene made from the universe alone gets new numbers.
    struct Revisions {
        // Which coordinates hold a hex record of the universe.
        quint64 occupancy = 0;
        // The universe's rutters (which of them the scene shows is compared by their addresses,
        // valid while this number stays).
        quint64 rutters = 0;
        // The universe's regions.
        quint64 regions = 0;

        // A number no scene had before.
        static quint64 next();
        static Revisions fresh();
    };

    MapScene() = default;
    MapScene(const ZozuvuzezUniverse& universe, const MapState& state);
    // From rows that follow the universe's hexes (for the state's hex radius).
    MapScene(const ZozuvuzezUniverse& universe, const MapState& state, std::shared_ptr<const MapRows> rows,
             Revisions revisions);

    const Revisions& revisions() const { return m_revisions; }

    const std::vector<const HexData*>& visibleHexes() const { return m_visibleHexes; }
    // The map centre of each visible hex, in the same order, for the state's hex radius.
    const std::vector<QPointF>& mapCenters() const { return m_mapCenters; }
    // The stars each visible hex shows, in the same order: a frame reads no star record.
    const std::vector<ShownStars>& shownStars() const { return m_shownStars; }
    // The visible hex at the coordinates; of two records there the first. Null when none is.
    const HexData* visibleHexAt(const GalacticCoordinates& coordinates) const;
    // Whether some hex record of the universe, visible or not, lies at the coordinates.
    bool isOccupied(const GalacticCoordinates& coordinates) const;
    const GridExtent& gridExtent() const { return m_extent; }
    const std::vector<const Rutter*>& visibleRutters() const { return m_rutters; }
    const std::vector<const StarmapLabel*>& visibleLabels() const { return m_labels; }
    // Whether the universe has hex records at all (visible or not).
    bool universeHasHexes() const { return m_universeHasHexes; }
    const MapRows& rows() const { return *m_rows; }
    // Whether the universe's row is visible.
    bool showsRow(size_t row) const { return row < m_visibleOfRow.size() && m_visibleOfRow[row] >= 0; }

    // The indices into visibleHexes() of the hexes whose global cell lies in the range, ascending.
    // Hexes whose cell does not fit 64 bits are never in a range. The span lives until the next
    // call or the scene's end.
    std::span<const size_t> visibleHexesIn(const CellRange& range) const;

    // Whether the state shows a row, from its facts alone; only for a state without a faction
    // filter.
    static bool shows(const MapState& state, const MapRows::Row& row);

    // Edits that keep the scene. The rows (shared with the scene) have followed the universe.
    // A visible row whose coordinates and visibility stayed: its stars again.
    void refreshRow(size_t row);
    // The visible rutters again, after the universe's rutters changed or the state shows rutters
    // otherwise; the labels again, after the state shows labels otherwise (the visible hexes stay).
    void refreshRutters(const ZozuvuzezUniverse& universe, const MapState& state, quint64 revision);
    void refreshLabels(const ZozuvuzezUniverse& universe, const MapState& state);
    void setRegionsRevision(quint64 revision) { m_revisions.regions = revision; }

private:
    void indexVisible();
    std::vector<const Rutter*> rutters(const ZozuvuzezUniverse& universe, const MapState& state) const;

    Revisions m_revisions;
    std::shared_ptr<const MapRows> m_rows = std::make_shared<const MapRows>();
    std::vector<const HexData*> m_visibleHexes;
    // The universe's row of each visible hex, and the visible index of each row (−1: hidden).
    std::vector<size_t> m_rowOfVisible;
    std::vector<int> m_visibleOfRow;
    std::vector<QPointF> m_mapCenters;
    std::vector<ShownStars> m_shownStars;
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
    // Per block of the rows: the indices of its visible hexes, ascending, and per cell the first
    // visible index there (−1: none; empty for a block without visible hexes).
    std::vector<std::vector<size_t>> m_byBlock;
    std::vector<std::vector<int>> m_firstVisible;
    // Some visible hex has an address that is not its cell's own, or no cell.
    bool m_oddVisible = false;
};

} // namespace kelvara
