// Borders of the sector metadata traced into regions: path hexes to the cells they enclose, the
// outline of those cells along hex corners, and that outline as region anchors.
#pragma once

#include "import/reply_readers.h"
#include "import/sector_metadata.h"

#include "model/galactic_coordinates.h"
#include "model/hex_layout.h"
#include "model/region.h"

#include <QSet>
#include <QString>

#include <optional>
#include <vector>

namespace kelvara::travellermap {

using CellSet = QSet<HexCube>;

struct ImportedRegion {
    // The traced outline, one anchor per corner in travel order; at least three.
    std::vector<RegionAnchor> anchors;
    // The border's label, else the display name of its allegiance.
    QString name;
    // Empty when the border gave none or a placeholder.
    QString allegiance;
    // The label position's hex in the imported sector; none when it does not read as a hex of the
    // sector's frame.
    std::optional<GalacticCoordinates> labelCoordinates;
    // The border's colour text as received.
    QString colorHint;
    // Every cell of the filled area, all its pieces, not only the traced one.
    CellSet cells;

    friend bool operator==(const ImportedRegion&, const ImportedRegion&) = default;
};

// What one sector's borders may bring. All of charted space has at most 15 borders a sector, 228
// hexes a path and 743 region anchors touching one sector; a reply past these bounds is not the
// service's data.
inline constexpr qsizetype maxSectorBorders = 256;
inline constexpr qsizetype maxBorderPathHexes = 2000;
inline constexpr qsizetype maxSectorAnchors = 4096;

// At most one region per border, in order, for the sector (sectorX, sectorY), the universe's
// sector numbers. A path hex lies in the sector or in the ring of hexes just beyond its edges
// (columns 00 to 33, rows 00 to 41), where borders shared with the neighbours run; a hex beyond
// is skipped like a piece that is no hex label. A border whose path has fewer than three distinct
// such hexes, or whose outline has fewer than three corners, gives none. Only the first
// maxSectorBorders borders are traced, and only those whose paths hold at most
// maxBorderPathHexes hex labels; the others are skipped whole and counted in `skippedBorders`.
// The borders' regions bring at most maxSectorAnchors anchors in all, counted in border order
// over the outlines of every piece of each border's cells (the merge makes a region of each): the
// border that would pass the bound and every border after it are skipped and counted.
// The label position is read as a path hex is, within the same frame; otherwise there is none.
std::vector<ImportedRegion> regions(const std::vector<MetaBorder>& borders, qint64 sectorX,
                                    qint64 sectorY, const AllegianceNames& allegiances,
                                    qint64* skippedBorders = nullptr);

// The walls with every cell they cut off from the rim of their box (two cells beyond them). The
// walls must not be empty.
CellSet filledCells(const CellSet& walls);
// Every closed outline of the cells as anchors, one at each corner (the lowest of the corner's
// hexes and its corner number there): one loop per connected piece and one per hole. Each loop
// keeps the cells on one side (a piece's outline runs clockwise on the screen, a hole's the other
// way); its start corner follows hash order. The borders of regions() are traced the same way.
std::vector<std::vector<RegionAnchor>> outlineLoops(const CellSet& cells);
// The cells whose centres lie inside the region's outline (even-odd rule, the outline taken as
// closed); empty for fewer than three anchors or outline points, and for a region whose anchors
// span thousands of sectors.
CellSet cells(const Region& region);
// The pieces of the set that hex sides join.
std::vector<CellSet> connectedComponents(const CellSet& cells);
// One anchor list per connected piece of the union that has an outline of more than two anchors,
// each the piece's longest outline.
std::vector<std::vector<RegionAnchor>> mergedOutlines(const CellSet& cells, const std::vector<CellSet>& others);

} // namespace kelvara::travellermap
