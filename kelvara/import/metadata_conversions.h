// The sector metadata's routes, map labels, subsector names and sector name as universe values.
#pragma once

#include "import/sector_metadata.h"

#include "model/galactic_coordinates.h"
#include "model/starmap_label.h"

#include <QString>

#include <vector>

namespace kelvara::travellermap {

struct ImportedRoute {
    GalacticCoordinates start;
    GalacticCoordinates end;
    // As the service gave it; empty when it gave none or a placeholder.
    QString allegiance;
    // A width above 1.0.
    bool mainTradeRoute = false;

    friend bool operator==(const ImportedRoute&, const ImportedRoute&) = default;
};

// The routes, in order, of the sector (sectorX, sectorY), the universe's sector numbers. Each
// end's offsets move it by whole sectors (a Y offset of +1 is the sector below) and a hex outside
// the sector rolls over into its neighbour. A route with an end that does not read, or whose end
// falls beyond ±maxSectorNumber sectors, is left out.
std::vector<ImportedRoute> routes(const std::vector<MetaRoute>& routes, qint64 sectorX, qint64 sectorY);

// A label for each one with text and a readable hex, kept at that column and row of the sector
// (no roll-over); "small" and "large" sizes in any case give 14 and 28 points, any other 18.
std::vector<StarmapLabel> labels(const std::vector<MetaLabel>& labels, qint64 sectorX, qint64 sectorY);

// A grey name label near the middle of each subsector with a name and an index "A" to "P".
std::vector<StarmapLabel> subsectorLabels(const std::vector<MetaSubsector>& subsectors, qint64 sectorX,
                                          qint64 sectorY);

// The first non-empty name, unchanged; the empty text when there is none.
QString sectorName(const std::vector<MetaName>& names);

} // namespace kelvara::travellermap
