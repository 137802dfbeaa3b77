// The last step of a sector import: writing its worlds, routes, borders and labels into the
// universe, saving once, and the one-line summary of what was added.
#pragma once

#include "import/border_tracing.h"
#include "import/import_faction_resolver.h"
#include "import/metadata_conversions.h"
#include "import/reply_readers.h"
#include "import/sector_row_parser.h"

#include "model/faction.h"
#include "model/hex_data.h"
#include "model/random_source.h"
#include "model/region.h"
#include "model/rutter.h"
#include "model/starmap_label.h"

#include <QString>

#include <utility>
#include <vector>

namespace kelvara {

class ZozuvuzezUniverse;

// What the user chose to import, and how worlds meet hexes already charted.
struct ImportOptions {
    bool importWorlds = true;
    bool importRoutes = true;
    bool importLabels = true;
    bool importBorders = true;
    // An imported world replaces the hex record already at its hex.
    bool overwriteExisting = false;
    // Each imported system is completed with generated worlds around its main world.
    bool generateAdditionalWorlds = false;

    friend bool operator==(const ImportOptions&, const ImportOptions&) = default;
};

// Two labels with the same text at the same hex are one label to the import.
struct LabelKey {
    QString text;
    GalacticCoordinates position;

    friend bool operator==(const LabelKey&, const LabelKey&) = default;
};

size_t qHash(const LabelKey& key, size_t seed = 0) noexcept;

// What one import changes in the universe, worked out from the universe as it stands before
// anything changes, and applied in one step.
struct ImportPlan {
    // Records replacing the universe's record at a position of data(), and records appended.
    std::vector<std::pair<size_t, HexData>> replacedHexes;
    std::vector<HexData> addedHexes;
    // Factions made for allegiance codes the universe lacks, appended.
    std::vector<Faction> createdFactions;
    std::vector<Rutter> addedRutters;
    // Positions in regions() of the regions the borders replace, ascending, and the regions
    // appended after those are gone.
    std::vector<size_t> removedRegions;
    std::vector<Region> addedRegions;
    std::vector<StarmapLabel> addedLabels;
    // "120 worlds (4 existing skipped), 35 routes, 6 regions, 19 labels; created 9 factions."
    QString message;
};

// Plans the chosen parts in the order worlds, routes, borders, labels, with the factions of
// allegiance codes the universe lacks. `random` completes systems when generateAdditionalWorlds
// is on; `skippedBorders` counts the borders the tracing left out for the sector's bounds, named
// beside the regions in the summary. The universe is not changed.
ImportPlan planImport(const ZozuvuzezUniverse& universe, const ImportOptions& options,
                      const std::vector<travellermap::ImportedWorld>& worlds,
                      const std::vector<travellermap::ImportedRoute>& routes,
                      const std::vector<travellermap::ImportedRegion>& regions,
                      const std::vector<StarmapLabel>& labels,
                      const travellermap::AllegianceNames& allegiances, RandomSource& random,
                      qint64 skippedBorders = 0);

// Writes a plan made from the universe as it stands: each collection it touches changes once, in
// place, with one signal that names the rows appended, replaced or removed (a reset when the hexes
// are both replaced and appended, or the regions both removed and appended). Nothing is saved.
void applyImportPlan(ZozuvuzezUniverse& universe, ImportPlan plan);

// Plans and applies the import, then saves the universe once (a failed save is reported by the
// universe itself) and returns the plan's summary.
QString applyImport(ZozuvuzezUniverse& universe, const ImportOptions& options,
                    const std::vector<travellermap::ImportedWorld>& worlds,
                    const std::vector<travellermap::ImportedRoute>& routes,
                    const std::vector<travellermap::ImportedRegion>& regions,
                    const std::vector<StarmapLabel>& labels,
                    const travellermap::AllegianceNames& allegiances, RandomSource& random,
                    qint64 skippedBorders = 0);

// The steps of a plan, each adding its changes to `plan` and returning its part of the summary.
// A step sees the universe as it stands, plus what earlier steps of the same plan add where it
// matters (the regions of one name).

// Every world first resolves its allegiance, also one that is then skipped. A world lands on the
// first hex record at its coordinates (replacing it when overwriting, else skipped) or is
// appended.
QString planWorlds(const ZozuvuzezUniverse& universe, const std::vector<travellermap::ImportedWorld>& worlds,
                   ImportFactionResolver& resolver, const ImportOptions& options, RandomSource& random,
                   ImportPlan& plan);
// A route joins two hexes no rutter joins yet, in either direction; its owner is its allegiance's
// faction, or the trade-routes faction.
QString planRoutes(const ZozuvuzezUniverse& universe, const std::vector<travellermap::ImportedRoute>& routes,
                   ImportFactionResolver& resolver, ImportPlan& plan);
// Each border joins the regions of its name whose cells overlap its own or share a hex edge with
// them: those are replaced by one region per connected piece of the union. Regions of that name
// elsewhere, and those that enclose no cell, are kept as they are. The summary names the
// `skippedBorders` when there are any.
QString planBorders(const ZozuvuzezUniverse& universe, const std::vector<travellermap::ImportedRegion>& regions,
                    ImportFactionResolver& resolver, ImportPlan& plan, qint64 skippedBorders = 0);
// Labels whose text and hex no label has yet, unchanged.
QString planLabels(const ZozuvuzezUniverse& universe, const std::vector<StarmapLabel>& labels, ImportPlan& plan);

} // namespace kelvara
