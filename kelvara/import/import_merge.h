// The last step of a sector import: writing its worlds, routes, borders and labels into the
// universe, saving once, and the one-line summary of what was added.
#pragma once

#include "import/border_tracing.h"
#include "import/import_faction_resolver.h"
#include "import/metadata_conversions.h"
#include "import/reply_readers.h"
#include "import/sector_row_parser.h"

#include "model/random_source.h"
#include "model/starmap_label.h"

#include <QString>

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

// Merges the chosen parts in the order worlds, routes, borders, labels, creating the factions of
// allegiance codes the universe lacks, then saves the universe once (a failed save is reported by
// the universe itself) and returns the summary, such as
// "120 worlds (4 existing skipped), 35 routes, 6 regions, 19 labels; created 9 factions.".
// Each list of the universe changes at most once per step. `random` completes systems when
// generateAdditionalWorlds is on.
QString applyImport(ZozuvuzezUniverse& universe, const ImportOptions& options,
                    const std::vector<TravellerMapImporter::ImportedWorld>& worlds,
                    const std::vector<TravellerMapImporter::ImportedRoute>& routes,
                    const std::vector<TravellerMapImporter::ImportedRegion>& regions,
                    const std::vector<StarmapLabel>& labels,
                    const TravellerMapImporter::AllegianceNames& allegiances, RandomSource& random);

// The steps, each returning its part of the summary.

// Every world first resolves its allegiance, also one that is then skipped. A world lands on the
// first hex record at its coordinates (replacing it in place when overwriting, else skipped) or is
// appended.
QString mergeWorlds(ZozuvuzezUniverse& universe, const std::vector<TravellerMapImporter::ImportedWorld>& worlds,
                    ImportFactionResolver& resolver, const ImportOptions& options, RandomSource& random);
// A route joins two hexes no rutter joins yet, in either direction; its owner is its allegiance's
// faction, or the trade-routes faction.
QString mergeRoutes(ZozuvuzezUniverse& universe, const std::vector<TravellerMapImporter::ImportedRoute>& routes,
                    ImportFactionResolver& resolver);
// Each border joins the regions of its name whose cells it unites with: those are replaced by one
// region per connected piece of the union. A region of that name that encloses no cell is kept.
QString mergeBorders(ZozuvuzezUniverse& universe, const std::vector<TravellerMapImporter::ImportedRegion>& regions,
                     ImportFactionResolver& resolver);
// Labels whose text and hex no label has yet, unchanged.
QString mergeLabels(ZozuvuzezUniverse& universe, const std::vector<StarmapLabel>& labels);

} // namespace kelvara
