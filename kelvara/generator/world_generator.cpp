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

// The habitable zone and the orbits taken so far of each star, in one call of generateWorlds.
class OrbitAllocator {
public:
    explicit OrbitAllocator(const std::vector<Star>& stars) : m_used(stars.size())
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

// One call of generateWorlds: the stars as their worlds are added, the orbits taken so far and
// what every secondary world is rolled with. The steps are called once each, in the order they
// are declared, which is also the order of the dice.
class WorldPlacement {
public:
    WorldPlacement(RandomSource& random, std::vector<Star> stars, qint64 populationCap,
                   const TechLevelOptions& techLevels)
        : m_random(random), m_stars(std::move(stars)), m_orbits(m_stars),
          m_populationCap(populationCap), m_techLevels(techLevels)
    {
    }

    // The main world and the body it circles share its orbit around the first star.
    void placeMainWorld(const WorldData& mainWorld);
    // The bodies of each kind are homed on the stars in turn. Once every star is full no later
    // body can be placed, so the rest are not rolled at all.
    void placeGasGiants(qint64 count);
    void placePlanetoidBelts(qint64 count);
    void placeOtherWorlds(qint64 count);
    // Every top-level world gets its day, year and tide lock; the stars are handed back.
    std::vector<Star> finish();

private:
    RandomSource& m_random;
    std::vector<Star> m_stars;
    OrbitAllocator m_orbits;
    // The home star of the first body of the next kind: each kind takes its turns on the stars
    // after those of the kind before, one turn per body asked for, placed or not.
    size_t m_nextHome = 0;
    qint64 m_populationCap;
    TechLevelOptions m_techLevels;
};

void WorldPlacement::placeMainWorld(const WorldData& mainWorld)
{
    const int mainOrbit = rawValue(mainWorld.sunOrbit);
    const int mainOffset = mainOrbit - m_orbits.habitableZone(0);
    const OrbitZone mainZone = orbitZone(mainOrbit, m_orbits.habitableZone(0));
    m_orbits.use(0, mainOrbit);
    std::vector<WorldData>& worlds = m_stars[0].worlds;
    if (circlesAGasGiant(mainWorld.type)) {
        const qint64 size = randomGasGiantSize(m_random);
        worlds.push_back(gasGiantWorld(m_random, size, gasGiantTypeForSize(size),
                                       mainWorld.sunOrbit, mainOffset, m_techLevels.maxTechLevel));
    } else if (isSatelliteKind(mainWorld.type)) {
        const UWP profile = secondaryWorldProfile(m_random, WorldType::bigWorld, m_populationCap,
                                                  m_techLevels);
        worlds.push_back(generatedWorld(correctedWorldType(WorldType::bigWorld, profile.size),
                                        mainWorld.sunOrbit, PlanetOrbits::planetOrbit0, mainOffset,
                                        profile));
    }
    worlds.push_back(mainWorld);
    if (mainWorld.satelliteOrbit == PlanetOrbits::planetOrbit0) {
        worlds.back().satellites =
            generateSatellites(m_random, mainWorld.sunOrbit, mainOffset, mainZone, false,
                               mainWorld.uwp.size, m_populationCap, m_techLevels);
    }
}

void WorldPlacement::placeGasGiants(qint64 count)
{
    const size_t firstHome = m_nextHome;
    m_nextHome = m_orbits.homeStar(firstHome, count);
    int nonLargeGasGiants = 0;
    for (qint64 i = 0; i < count && m_orbits.hasRoom(); ++i) {
        const qint64 size = randomGasGiantSize(m_random);
        WorldType type = gasGiantTypeForSize(size);
        if (type != WorldType::largeGasGiant) {
            ++nonLargeGasGiants;
            type = nonLargeGasGiants % 2 == 1 ? WorldType::smallGasGiant : WorldType::iceGiant;
        }
        const size_t home = m_orbits.homeStar(firstHome, i);
        const int wanted = m_orbits.habitableZone(home)
            + gasGiantOrbitOffset(type, dice::twoD6(m_random));
        const auto place = m_orbits.place(home, wanted);
        if (!place)
            continue;
        const auto [star, orbit] = *place;
        const int offset = orbit - m_orbits.habitableZone(star);
        WorldData giant = gasGiantWorld(m_random, size, type, starOrbit(orbit), offset,
                                        m_techLevels.maxTechLevel);
        giant.satellites = generateSatellites(
            m_random, giant.sunOrbit, offset, orbitZone(orbit, m_orbits.habitableZone(star)), true,
            size, m_populationCap, m_techLevels);
        m_stars[star].worlds.push_back(std::move(giant));
    }
}

void WorldPlacement::placePlanetoidBelts(qint64 count)
{
    const size_t firstHome = m_nextHome;
    m_nextHome = m_orbits.homeStar(firstHome, count);
    for (qint64 j = 0; j < count && m_orbits.hasRoom(); ++j) {
        const size_t home = m_orbits.homeStar(firstHome, j);
        const int wanted = m_orbits.habitableZone(home)
            + planetoidBeltOrbitOffset(dice::twoD6(m_random));
        const auto place = m_orbits.place(home, wanted);
        if (!place)
            continue;
        const auto [star, orbit] = *place;
        // A belt has size, atmosphere and hydrographics 0 and no population modifier.
        const UWP profile = completeSecondaryProfile(m_random, 0, 0, 0, 0, m_populationCap,
                                                     m_techLevels, WorldType::planetoidBelt);
        const int offset = orbit - m_orbits.habitableZone(star);
        m_stars[star].worlds.push_back(generatedWorld(WorldType::planetoidBelt, starOrbit(orbit),
                                                      PlanetOrbits::planetOrbit0, offset, profile));
    }
}

void WorldPlacement::placeOtherWorlds(qint64 count)
{
    const size_t firstHome = m_nextHome;
    m_nextHome = m_orbits.homeStar(firstHome, count);
    for (qint64 k = 0; k < count && m_orbits.hasRoom(); ++k) {
        const int wanted = otherWorldOrbit(dice::twoD6(m_random), k == count - 1);
        const auto place = m_orbits.place(m_orbits.homeStar(firstHome, k), wanted);
        if (!place)
            continue;
        const auto [star, orbit] = *place;
        const int offset = orbit - m_orbits.habitableZone(star);
        const OrbitZone zone = orbitZone(orbit, m_orbits.habitableZone(star));
        const WorldType rolled = randomWorldType(m_random, zone);
        const UWP profile = secondaryWorldProfile(m_random, rolled, m_populationCap, m_techLevels);
        WorldData world = generatedWorld(correctedWorldType(rolled, profile.size), starOrbit(orbit),
                                         PlanetOrbits::planetOrbit0, offset, profile);
        world.satellites = generateSatellites(m_random, world.sunOrbit, offset, zone, false,
                                              profile.size, m_populationCap, m_techLevels);
        m_stars[star].worlds.push_back(std::move(world));
    }
}

std::vector<Star> WorldPlacement::finish()
{
    for (Star& star : m_stars)
        addDaysAndYears(m_random, star);
    return std::move(m_stars);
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
                                 const TechLevelOptions& techLevels)
{
    if (stars.empty())
        return stars;
    WorldPlacement placement(random, std::move(stars), populationCap, techLevels);
    placement.placeMainWorld(mainWorld);
    placement.placeGasGiants(gasGiants);
    placement.placePlanetoidBelts(planetoidBelts);
    placement.placeOtherWorlds(otherWorlds);
    return placement.finish();
}

} // namespace kelvara
