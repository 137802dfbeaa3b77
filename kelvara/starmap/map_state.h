// The star map's filter (view mode, switches, faction filter, search text) and the queries that
// turn a universe plus that filter into what the map shows.
#pragma once

#include "model/faction.h"
#include "model/galactic_coordinates.h"
#include "model/hex_data.h"
#include "model/rutter.h"
#include "model/starmap_label.h"
#include "starmap/grid_extent.h"
#include "starmap/map_transform.h"
#include "starmap/map_view_mode.h"

#include <QPointF>
#include <QSet>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace kelvara {

class ZozuvuzezUniverse;

using VisibleHexLookup = std::unordered_map<GalacticCoordinates, const HexData*>;

// A copyable value that lives as long as the map screen; nothing of it is saved (the hidden label
// categories, which also filter the map, are the universe's). Every query is worked out afresh
// from the universe and the filter; the record pointers it returns are valid until the universe's
// collection they point into changes. The view and the selection are StarMapController's.
struct MapState {
    // Centre-to-corner distance of a hex in map units, before scaling.
    double hexRadius = 60;
    // Hexes of empty grid kept around the visible systems on every side.
    int gridPadding = 2;

    MapViewMode viewMode = MapViewMode::referee;
    bool showRutters = true;
    bool showNebulae = true;
    bool showRegions = true;
    bool showLabels = true;
    bool showSurveyedData = true;
    // Referee view: the systems of which each power is aware.
    bool showZozuvuzezs = true;
    bool showSathar = true;
    bool showOther = true;
    // Referee view: empty means no faction filter.
    QSet<QUuid> selectedFactionIDs;
    QString searchText;

    friend bool operator==(const MapState&, const MapState&) = default;

    // The universe's factions whose identifier is selected, in the universe's order.
    std::vector<const Faction*> selectedFactions(const ZozuvuzezUniverse& universe) const;
    // The hex records the map shows, in the universe's order.
    std::vector<const HexData*> visibleHexes(const ZozuvuzezUniverse& universe) const;
    // Each visible hex by its coordinates; of two records at the same coordinates the first.
    VisibleHexLookup visibleHexLookup(const ZozuvuzezUniverse& universe) const;
    // The start and end of every charted rutter of the given factions.
    std::unordered_set<GalacticCoordinates> chartedRutterEnds(const ZozuvuzezUniverse& universe,
                                                              const QSet<QUuid>& factionIDs) const;
    std::vector<const Rutter*> visibleRutters(const ZozuvuzezUniverse& universe) const;
    // The same for a visible set already worked out.
    std::vector<const Rutter*> visibleRutters(const ZozuvuzezUniverse& universe,
                                              const std::vector<const HexData*>& visible) const;
    std::vector<const StarmapLabel*> visibleLabels(const ZozuvuzezUniverse& universe) const;
    // The distinct categories of the universe's labels, case-insensitively sorted, "" last.
    QStringList labelCategories(const ZozuvuzezUniverse& universe) const;
    static bool labelCategoryOrder(const QString& a, const QString& b);
    GridExtent gridExtent(const ZozuvuzezUniverse& universe) const;
    // The extent of the given hexes with gridPadding around them; −padding to padding both ways
    // when there are none. Hexes whose global cell does not fit 64 bits are left out.
    GridExtent gridExtent(const std::vector<const HexData*>& visible) const;
    // The cells from column minColumn to maxColumn and row minRow to maxRow with gridPadding
    // around them.
    GridExtent paddedExtent(qint64 minColumn, qint64 maxColumn, qint64 minRow, qint64 maxRow) const;

    // The first visible hex whose address with subsector letter, system name or top-level world
    // name contains the trimmed text, case-insensitively; null for blank text or no match.
    const HexData* findSystem(const ZozuvuzezUniverse& universe, const QString& text) const;
    static const HexData* findSystem(const std::vector<const HexData*>& visible, const QString& text);
};

} // namespace kelvara
