#include "generator/world_generator.h"

#include "generator/day_and_year.h"
#include "generator/dice.h"
#include "generator/free_orbits.h"
#include "generator/gas_giant_world.h"
#include "generator/generated_world.h"
#include "generator/orbit_zone.h"
#include "generator/satellites.h"
#include "generator/world_profile_rules.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>

namespace kelvara {

namespace {

constexpr std::array<int, 11> otherWorldOrbits{10, 8, 6, 4, 2, 0, 1, 3, 5, 7, 9};
constexpr std::array<int, 11> lastOtherWorldOrbits{17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7};

// Bodies other than the main world stay within orbit 12.
constexpr int outermostOrbit = 12;

bool isSatelliteKind(WorldType type)
{
    return type == WorldType::closeSatelliteGG || type == WorldType::farSatelliteGG
        || type == WorldType::closeSatelliteP || type == WorldType::farSatelliteP;
}

bool circlesAGasGiant(WorldType type)
{
    return type == WorldType::closeSatelliteGG || type == WorldType::farSatelliteGG;
}

// 2d6 + 19: 21 to 31.
qint64 randomGasGiantSize(RandomSource& random)
{
    return dice::twoD6(random) + 19;
}

WorldType gasGiantTypeForSize(qint64 size)
{
    return size >= 28 ? WorldType::largeGasGiant : WorldType::smallGasGiant;
}

// The working state of one call: the habitable zone and the used orbits of each star.
class Placement {
public:
    explicit Placement(const std::vector<Star>& stars) : m_used(stars.size())
    {
        for (const Star& star : stars)
            m_habitableZones.push_back(rawValue(star.habitableZoneOrbit()));
    }

    int habitableZone(size_t star) const { return m_habitableZones[star]; }
    void use(size_t star, int orbit) { m_used[star].insert(orbit); }

    // The star whose turn it is `count` turns after the star `first`.
    size_t homeStar(size_t first, qint64 count) const
    {
        const qint64 stars = qint64(m_used.size());
        return size_t((qint64(first) + std::max<qint64>(count, 0) % stars) % stars);
    }

    bool hasRoom() const
    {
        return std::any_of(m_used.begin(), m_used.end(), [](const UsedStarOrbits& used) {
            return freeStarOrbit(outermostOrbit, used, outermostOrbit).has_value();
        });
    }

    // The receiving star and orbit for a body wanting `orbit` around `home`.
    std::optional<std::pair<size_t, int>> place(size_t home, int orbit)
    {
        for (size_t t = 0; t < m_used.size(); ++t) {
            const size_t star = (home + t) % m_used.size();
            if (const auto free = freeStarOrbit(orbit, m_used[star], outermostOrbit)) {
                m_used[star].insert(*free);
                return std::pair{star, *free};
            }
        }
        return std::nullopt;
    }

private:
    std::vector<UsedStarOrbits> m_used;
    std::vector<int> m_habitableZones;
};

void addDaysAndYears(RandomSource& random, Star& star)
{
    std::map<int, size_t> parents;
    for (size_t i = 0; i < star.worlds.size(); ++i)
        if (star.worlds[i].satelliteOrbit == PlanetOrbits::planetOrbit0)
            parents[rawValue(star.worlds[i].sunOrbit)] = i;
    for (WorldData& world : star.worlds) {
        const auto parent = parents.find(rawValue(world.sunOrbit));
        const DayAndYear lengths =
            world.satelliteOrbit != PlanetOrbits::planetOrbit0 && parent != parents.end()
            ? satelliteDayAndYear(random, star, world.sunOrbit, star.worlds[parent->second],
                                  world.satelliteOrbit)
            : dayAndYear(random, star, world.sunOrbit);
        world.dayLength = lengths.dayLength;
        world.yearLength = lengths.yearLength;
        world.tideLocked = lengths.tideLocked;
    }
}

} // namespace

int gasGiantOrbitOffset(WorldType type, int roll)
{
    const int index = std::clamp(roll, 2, 12) - 2;
    switch (type) {
    case WorldType::largeGasGiant: return index - 3;
    case WorldType::iceGiant: return index + 1;
    default: return index - 2;
    }
}

int planetoidBeltOrbitOffset(int roll)
{
    return roll - 3;
}

int otherWorldOrbit(int roll, bool last)
{
    const size_t index = size_t(std::clamp(roll, 2, 12) - 2);
    return last ? lastOtherWorldOrbits[index] : otherWorldOrbits[index];
}

std::vector<Star> generateWorlds(RandomSource& random, std::vector<Star> stars,
                                 const WorldData& mainWorld, qint64 gasGiants,
                                 qint64 planetoidBelts, qint64 otherWorlds, qint64 populationCap,
                                 bool randomTechLevel, TechnologyLevel maxTechLevel)
{
    if (stars.empty())
        return stars;
    Placement placement(stars);

    // The main world and the body it circles share its orbit around the first star.
    const int mainOrbit = rawValue(mainWorld.sunOrbit);
    const int mainOffset = mainOrbit - placement.habitableZone(0);
    const OrbitZone mainZone = orbitZone(mainOrbit, placement.habitableZone(0));
    placement.use(0, mainOrbit);
    if (circlesAGasGiant(mainWorld.type)) {
        const qint64 size = randomGasGiantSize(random);
        stars[0].worlds.push_back(gasGiantWorld(random, size, gasGiantTypeForSize(size),
                                                mainWorld.sunOrbit, mainOffset, maxTechLevel));
    } else if (isSatelliteKind(mainWorld.type)) {
        const UWP profile = secondaryWorldProfile(random, WorldType::bigWorld, populationCap,
                                                  randomTechLevel, maxTechLevel, 0, true);
        stars[0].worlds.push_back(generatedWorld(correctedWorldType(WorldType::bigWorld, profile.size),
                                                 mainWorld.sunOrbit, PlanetOrbits::planetOrbit0,
                                                 mainOffset, profile));
    }
    stars[0].worlds.push_back(mainWorld);
    if (mainWorld.satelliteOrbit == PlanetOrbits::planetOrbit0) {
        stars[0].worlds.back().satellites =
            generateSatellites(random, mainWorld.sunOrbit, mainOffset, mainZone, false,
                               mainWorld.uwp.size, populationCap, randomTechLevel, maxTechLevel);
    }

    // Once every star is full no later body can be placed, so the rest are not rolled at all.
    int nonLargeGasGiants = 0;
    for (qint64 i = 0; i < gasGiants && placement.hasRoom(); ++i) {
        const qint64 size = randomGasGiantSize(random);
        WorldType type = gasGiantTypeForSize(size);
        if (type != WorldType::largeGasGiant) {
            ++nonLargeGasGiants;
            type = nonLargeGasGiants % 2 == 1 ? WorldType::smallGasGiant : WorldType::iceGiant;
        }
        const size_t home = placement.homeStar(0, i);
        const int wanted = placement.habitableZone(home)
            + gasGiantOrbitOffset(type, dice::twoD6(random));
        const auto place = placement.place(home, wanted);
        if (!place)
            continue;
        const auto [star, orbit] = *place;
        const int offset = orbit - placement.habitableZone(star);
        WorldData giant = gasGiantWorld(random, size, type, starOrbit(orbit), offset, maxTechLevel);
        giant.satellites = generateSatellites(
            random, giant.sunOrbit, offset, orbitZone(orbit, placement.habitableZone(star)), true,
            size, populationCap, randomTechLevel, maxTechLevel);
        stars[star].worlds.push_back(std::move(giant));
    }
    const size_t firstBeltHome = placement.homeStar(0, gasGiants);
    for (qint64 j = 0; j < planetoidBelts && placement.hasRoom(); ++j) {
        const size_t home = placement.homeStar(firstBeltHome, j);
        const int wanted = placement.habitableZone(home)
            + planetoidBeltOrbitOffset(dice::twoD6(random));
        const auto place = placement.place(home, wanted);
        if (!place)
            continue;
        const auto [star, orbit] = *place;
        const UWP profile = completeSecondaryProfile(random, 0, 0, 0, 0, populationCap,
                                                     maxTechLevel, randomTechLevel,
                                                     WorldType::planetoidBelt);
        stars[star].worlds.push_back(generatedWorld(WorldType::planetoidBelt, starOrbit(orbit),
                                                    PlanetOrbits::planetOrbit0,
                                                    orbit - placement.habitableZone(star), profile));
    }
    const size_t firstOtherHome = placement.homeStar(firstBeltHome, planetoidBelts);
    for (qint64 k = 0; k < otherWorlds && placement.hasRoom(); ++k) {
        const int wanted = otherWorldOrbit(dice::twoD6(random), k == otherWorlds - 1);
        const auto place = placement.place(placement.homeStar(firstOtherHome, k), wanted);
        if (!place)
            continue;
        const auto [star, orbit] = *place;
        const int offset = orbit - placement.habitableZone(star);
        const OrbitZone zone = orbitZone(orbit, placement.habitableZone(star));
        const WorldType rolled = randomWorldType(random, zone);
        const UWP profile = secondaryWorldProfile(random, rolled, populationCap, randomTechLevel,
                                                  maxTechLevel, 0, true);
        WorldData world = generatedWorld(correctedWorldType(rolled, profile.size), starOrbit(orbit),
                                         PlanetOrbits::planetOrbit0, offset, profile);
        world.satellites = generateSatellites(random, world.sunOrbit, offset, zone, false,
                                              profile.size, populationCap, randomTechLevel,
                                              maxTechLevel);
        stars[star].worlds.push_back(std::move(world));
    }

    for (Star& star : stars)
        addDaysAndYears(random, star);
    return stars;
}

} // namespace kelvara
