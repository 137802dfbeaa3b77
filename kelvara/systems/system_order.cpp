/*
 * Compares hexes for the list, key by key, going on to the next key only on a tie. Both name
 * orders end in the coordinate order, so two hexes tie only when their coordinates are equal.
 */
#include "systems/system_order.h"

#include <algorithm>

namespace kelvara {

namespace {

// Columns and rows below 1 count as 1; computed so that no value of the 64-bit range overflows.
qint64 zeroBased(qint64 value)
{
    return std::max<qint64>(value, 1) - 1;
}

bool nameOrder(const QString& a, const QString& b, const QCollator& collator, const HexData& hexA,
               const HexData& hexB)
{
    // Left to the collator, an empty name would come first; this puts unnamed systems last.
    if (a.isEmpty() != b.isEmpty())
        return !a.isEmpty();
    const int comparison = collator.compare(a, b);
    if (comparison != 0)
        return comparison < 0;
    return coordinateOrder(hexA, hexB);
}

} // namespace

qint64 subsectorIndex(const GalacticCoordinates& coordinates)
{
    // Both divisions drop the remainder: row 12, column 9 gives 4 × (11 / 10) + 8 / 8 = 5.
    return 4 * (zeroBased(coordinates.row) / 10) + zeroBased(coordinates.column) / 8;
}

bool coordinateOrder(const GalacticCoordinates& a, const GalacticCoordinates& b)
{
    if (a.sectorX != b.sectorX)
        return a.sectorX < b.sectorX;
    if (a.sectorY != b.sectorY)
        return a.sectorY < b.sectorY;
    // The subsector goes before the column: column 9, row 1 (index 1) comes before column 8, row
    // 20 (index 4).
    const qint64 subsectorA = subsectorIndex(a);
    const qint64 subsectorB = subsectorIndex(b);
    if (subsectorA != subsectorB)
        return subsectorA < subsectorB;
    if (a.column != b.column)
        return a.column < b.column;
    return a.row < b.row;
}

bool coordinateOrder(const HexData& a, const HexData& b)
{
    return coordinateOrder(a.coordinates, b.coordinates);
}

QCollator nameCollator()
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

QString mainWorldName(const HexData& hex)
{
    const WorldData* main = hex.starSystem.mainWorld();
    return main ? main->name : QString();
}

bool systemNameOrder(const HexData& a, const HexData& b, const QCollator& collator)
{
    return nameOrder(a.starSystem.name, b.starSystem.name, collator, a, b);
}

bool mainWorldNameOrder(const HexData& a, const HexData& b, const QCollator& collator)
{
    return nameOrder(mainWorldName(a), mainWorldName(b), collator, a, b);
}

} // namespace kelvara
