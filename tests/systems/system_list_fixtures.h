// Small hex records for the system list's tests.
#pragma once

#include "model/hex_data.h"
#include "model/zozuvuzez_universe.h"

#include <QStringList>

#include <vector>

namespace kelvara::test {

// No range is imposed, so a test can also build a hex outside a sector's grid, such as column 1,
// row 51.
inline GalacticCoordinates at(qint64 sectorX, qint64 sectorY, qint64 column, qint64 row)
{
    return GalacticCoordinates{sectorX, sectorY, column, row};
}

// Each call makes a new identifier, so two worlds with the same arguments are not equal; keep a
// copy to compare with.
inline WorldData listWorld(const QString& name, bool main = false, Orbits orbit = Orbits::starOrbit3)
{
    WorldData world;
    world.id = QUuid::createUuid();
    world.name = name;
    world.mainWorld = main;
    world.sunOrbit = orbit;
    world.uwp.size = 7;
    return world;
}

// A hex with one star; `worlds` go to that star.
inline HexData listHex(const GalacticCoordinates& coordinates, const QString& name,
                       std::vector<WorldData> worlds = {})
{
    HexData hex;
    hex.id = QUuid::createUuid();
    hex.coordinates = coordinates;
    hex.starSystem.id = QUuid::createUuid();
    hex.starSystem.name = name;
    Star star;
    star.id = QUuid::createUuid();
    star.worlds = std::move(worlds);
    // The star is copied into the list, so its worlds have to be in place first.
    hex.starSystem.stars = {star};
    return hex;
}

// Keeps the order given and leaves unnamed systems in as empty texts.
inline QStringList systemNames(const std::vector<HexData>& hexes)
{
    QStringList names;
    for (const HexData& hex : hexes)
        names << hex.starSystem.name;
    return names;
}

inline QStringList addresses(const std::vector<HexData>& hexes)
{
    QStringList texts;
    for (const HexData& hex : hexes)
        texts << hex.coordinates.description();
    return texts;
}

} // namespace kelvara::test
