/*
 * Rolls a complete star system, or refills an existing one around its main world. Both paths
 * prepare the stars, a main world and the numbers of other bodies, pass them to generateWorlds,
 * and count the worlds in the stars it returns. A new system rolls these inputs, while a
 * completion reads them from the system it was given. All draws come from one source, so moving a
 * roll changes the results after it.
 */
#include "generator/system_generator.h"

#include "generator/dice.h"
#include "generator/generated_world.h"
#include "generator/main_world_rules.h"
#include "generator/star_rules.h"
#include "generator/world_generator.h"

#include <QUuid>

#include <algorithm>
#include <limits>

namespace kelvara {

namespace {

// A new record of the same kind of star, without name or worlds.
Star sameKindOfStar(const Star& star, Orbits orbit)
{
    Star copy;
    copy.id = QUuid::createUuid();
    copy.spectralType = star.spectralType;
    copy.temperature = star.temperature;
    copy.luminosity = star.luminosity;
    copy.mass = star.mass;
    copy.orbit = orbit;
    return copy;
}

// Counts the entries in each star's own list and does not descend into the satellites of a world.
qint64 topLevelWorldCount(const std::vector<Star>& stars)
{
    qint64 count = 0;
    for (const Star& star : stars)
        count += qint64(star.worlds.size());
    return count;
}

// a - b without overflow, held at the ends of the range.
qint64 saturatedDifference(qint64 a, qint64 b)
{
    qint64 difference = 0;
    // A difference can overflow only when the signs differ, so the sign of b tells the side:
    // subtracting a negative number passes the maximum, subtracting a positive one passes the
    // minimum.
    if (__builtin_sub_overflow(a, b, &difference))
        return b < 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    return difference;
}

} // namespace

StarSystem randomStarSystem(RandomSource& random, const std::optional<Star>& star, bool binary,
                            const TechLevelOptions& techLevels)
{
    std::vector<Star> stars;
    stars.push_back(star ? *star : randomStar(random, Orbits::starOrbitP));
    if (binary) {
        const Orbits orbit = randomFarCompanionOrbit(random);
        stars.push_back(randomStar(random, orbit));
    }
    // Equal types keep their order. Orbits belong to the places, not the stars: the new primary
    // gets P and the former one gets the rolled companion orbit. Both copies are taken first,
    // since the first assignment overwrites the old primary.
    if (stars.size() == 2 && stars[1].spectralType < stars[0].spectralType) {
        const Star first = stars[0];
        const Star second = stars[1];
        stars[0] = sameKindOfStar(second, Orbits::starOrbitP);
        stars[1] = sameKindOfStar(first, second.orbit);
    }
    // Naming follows the swap, so A is the primary; a name that came with a given star is
    // replaced.
    for (size_t i = 0; i < stars.size(); ++i)
        stars[i].name = QString(QChar(u'A' + char16_t(i)));

    // This refers into stars, so it must not be read once stars has been moved into
    // generateWorlds.
    const Star& primary = stars.front();
    const StarportAndBases port = randomStarportAndBases(random);
    const int hzOffset = randomHabitableZoneOffset(random, primary.spectralType);
    const Orbits sunOrbit = mainWorldOrbit(rawValue(primary.habitableZoneOrbit()), hzOffset);
    const SatelliteKind kind = randomSatelliteKind(random);
    const int gasGiants = randomGasGiantCount(random);
    const int planetoidBelts = randomPlanetoidBeltCount(random);
    UWP profile = randomMainWorldProfile(random, port, techLevels);
    const int otherWorlds = dice::twoD6(random);
    // A planet of size 0 is a belt, but its density is still a planet's.
    profile.density = randomDensity(kind.type, random);

    // Only a planet turns into a belt here; a satellite of size 0 keeps its type.
    const WorldType type = kind.type == WorldType::planet && profile.size == 0
        ? WorldType::asteroidBelt
        : kind.type;
    WorldData mainWorld = generatedWorld(type, sunOrbit, kind.satelliteOrbit, hzOffset, profile);
    mainWorld.mainWorld = true;

    StarSystem system;
    system.id = QUuid::createUuid();
    system.stars = generateWorlds(random, std::move(stars), mainWorld, gasGiants, planetoidBelts,
                                  otherWorlds, profile.population - 1, techLevels);
    system.gasGiant = gasGiants;
    system.planetoidBelts = planetoidBelts;
    system.totalNumberOfWorlds = topLevelWorldCount(system.stars);
    system.zozuvuzezs = true;
    return system;
}

StarSystem completeSystemAroundMainWorld(RandomSource& random, const StarSystem& system)
{
    // This local list owns its records, so the reference to the main world below stays valid when
    // the stars are emptied.
    const std::vector<WorldData> worlds = system.allWorlds();
    if (worlds.empty())
        return system;
    const auto flagged = std::find_if(worlds.begin(), worlds.end(),
                                      [](const WorldData& world) { return world.mainWorld; });
    const WorldData& mainWorld = flagged != worlds.end() ? *flagged : worlds.front();

    // A total of 12 with 3 gas giants and 2 belts leaves 12 - 1 - 3 - 2 = 6 other worlds. Counts
    // that exceed the total give 0, and extreme stored numbers cannot wrap around.
    qint64 otherWorlds = saturatedDifference(system.totalNumberOfWorlds, 1);
    otherWorlds = saturatedDifference(otherWorlds, system.gasGiant);
    otherWorlds = std::max<qint64>(saturatedDifference(otherWorlds, system.planetoidBelts), 0);

    std::vector<Star> stars = system.stars;
    for (Star& star : stars)
        star.worlds.clear();
    // Population 7 caps the others at 6; population 0 stays at 0.
    const qint64 populationCap = std::max<qint64>(saturatedDifference(mainWorld.uwp.population, 1), 0);

    // Starting from a copy keeps all fields except the stars and the world total.
    StarSystem completed = system;
    // Secondary worlds come no later than the main world and are written in its notation.
    completed.stars = generateWorlds(random, std::move(stars), mainWorld, system.gasGiant,
                                     system.planetoidBelts, otherWorlds, populationCap,
                                     TechLevelOptions::rolled(mainWorld.uwp.techLevel));
    completed.totalNumberOfWorlds = topLevelWorldCount(completed.stars);
    return completed;
}

} // namespace kelvara
