/*
 * Fills the common fields of a world record from values its callers have already rolled.
 */
#include "generator/generated_world.h"

#include <QUuid>

namespace kelvara {

WorldData generatedWorld(WorldType type, Orbits sunOrbit, PlanetOrbits satelliteOrbit,
                         qint64 hzOffset, const UWP& uwp)
{
    WorldData world;
    world.id = QUuid::createUuid();
    world.type = type;
    world.sunOrbit = sunOrbit;
    world.satelliteOrbit = satelliteOrbit;
    world.hzOffset = hzOffset;
    world.uwp = uwp;
    world.prevalentRace = Race::human;
    // The climate code is read from the world itself, so this follows the assignments above.
    world.tradeClasses = classify(world.uwp, world.climateCode(), false);
    return world;
}

} // namespace kelvara
