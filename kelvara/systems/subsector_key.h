// One subsector of one sector, as the system list's subsector filter offers it.
#pragma once

#include "model/galactic_coordinates.h"
#include "model/hex_data.h"

#include <QHashFunctions>
#include <QString>

#include <vector>

namespace kelvara {

struct SubsectorKey {
    qint64 sectorX = 0;
    qint64 sectorY = 0;
    // "A" to "P", or "?" for a hex outside the sector's grid.
    QString letter;

    friend bool operator==(const SubsectorKey&, const SubsectorKey&) = default;

    // The subsector of a hex.
    static SubsectorKey of(const GalacticCoordinates& coordinates);

    // "0,-1,C": both sector numbers in decimal, then the letter, joined by commas.
    QString id() const;
    // What the filter menu shows: the sector X and Y labels, " · " and the letter ("00 · C",
    // "A0 · B" for sector X −1).
    QString label() const;
};

// Ascending by sector X, then sector Y, then the letter compared by code points ("?" before "A").
bool operator<(const SubsectorKey& a, const SubsectorKey& b);

size_t qHash(const SubsectorKey& key, size_t seed = 0) noexcept;

// The distinct subsectors of the hexes, in the order above.
std::vector<SubsectorKey> subsectorKeys(const std::vector<HexData>& hexes);

} // namespace kelvara
