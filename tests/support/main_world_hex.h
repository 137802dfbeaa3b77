// The smallest system the screens show as one: a star whose one world is the system's main world.
#pragma once

#include "model/hex_data.h"

#include <QString>
#include <QUuid>

namespace kelvara::test {

// A hex at `at` holding the system `systemName` of one star, whose one world, `worldName`, is the
// main world, of tech level `techLevel`; every record has an identifier of its own.
inline HexData hexWithMainWorld(const GalacticCoordinates& at = {0, 0, 1, 1},
                                const QString& systemName = QStringLiteral("Regina"),
                                const QString& worldName = QStringLiteral("Capital"),
                                TechnologyLevel techLevel = TechnologyLevel::tl0)
{
    WorldData world;
    world.id = QUuid::createUuid();
    world.name = worldName;
    world.mainWorld = true;
    world.uwp.techLevel = techLevel;
    Star star;
    star.id = QUuid::createUuid();
    star.worlds = {world};
    HexData hex;
    hex.id = QUuid::createUuid();
    hex.coordinates = at;
    hex.starSystem.id = QUuid::createUuid();
    hex.starSystem.name = systemName;
    hex.starSystem.stars = {star};
    return hex;
}

} // namespace kelvara::test
