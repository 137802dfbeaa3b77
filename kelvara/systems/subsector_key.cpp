/*
 * Reduces hex coordinates to the subsector they lie in and gives that key its text forms, order
 * and hash. subsectorKeys() relies on the key's order and equality to boil a hex list down to its
 * distinct subsectors.
 */
#include "systems/subsector_key.h"

#include <algorithm>
#include <tuple>

namespace kelvara {

SubsectorKey SubsectorKey::of(const GalacticCoordinates& coordinates)
{
    return SubsectorKey{coordinates.sectorX, coordinates.sectorY, coordinates.subsectorLetter()};
}

QString SubsectorKey::id() const
{
    return QString::number(sectorX) + QLatin1Char(',') + QString::number(sectorY) + QLatin1Char(',') + letter;
}

QString SubsectorKey::label() const
{
    // The Y label is asked of a coordinates object, so column and row 1 merely complete one for
    // this sector.
    const GalacticCoordinates firstHex{sectorX, sectorY, 1, 1};
    return GalacticCoordinates::sectorComponentLabel(sectorX) + firstHex.sectorYLabel() + QStringLiteral(" · ")
        + letter;
}

bool operator<(const SubsectorKey& a, const SubsectorKey& b)
{
    // QString's operator< compares UTF-16 code units, which for these letters are the code points.
    return std::tie(a.sectorX, a.sectorY, a.letter) < std::tie(b.sectorX, b.sectorY, b.letter);
}

size_t qHash(const SubsectorKey& key, size_t seed) noexcept
{
    // Hashes the same three fields that equality compares, so equal keys hash alike.
    return qHashMulti(seed, key.sectorX, key.sectorY, key.letter);
}

std::vector<SubsectorKey> subsectorKeys(const std::vector<HexData>& hexes)
{
    std::vector<SubsectorKey> keys;
    keys.reserve(hexes.size());
    for (const HexData& hex : hexes)
        keys.push_back(SubsectorKey::of(hex.coordinates));
    // std::unique drops only neighbouring duplicates, so the sort must come first: C, A, C becomes
    // A, C, C and then A, C.
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return keys;
}

} // namespace kelvara
