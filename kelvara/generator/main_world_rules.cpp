/*
 * Turns dice into the traits of a main world and into the counts of gas giants and belts. The
 * functions keep no state of their own; they share the random source, so the order of their draws
 * decides what a given source produces. The profile is a chain in which later rolls read earlier
 * results: size feeds atmosphere, both feed hydrographics, and population, government and tech
 * level follow.
 */
#include "generator/main_world_rules.h"

#include "generator/dice.h"
#include "generator/free_orbits.h"
#include "generator/tech_level_roll.h"
#include "generator/world_profile_rules.h"

#include <algorithm>
#include <array>

namespace kelvara {

namespace {

// An unshifted flux + 7 reaches indices 2 to 12, so -2 at index 0 needs the shift for O or B.
// Around an M primary the index is at least 4, which rules out negative offsets.
constexpr std::array<int, 13> habitableZoneOffsets{-2, -1, -1, -1, 0, 0, 0, 0, 0, 1, 1, 1, 2};

// Adds the base when 2d6 comes to at most `target`.
void rollBase(RandomSource& random, std::set<Base>& bases, Base base, int target)
{
    if (dice::twoD6(random) <= target)
        bases.insert(base);
}

// Needs a list of at least eleven orbits. Flux 0 is the likeliest roll and picks index 5: G in the
// close list, T in the far one.
PlanetOrbits satelliteOrbitByFlux(RandomSource& random, std::span<const PlanetOrbits> orbits)
{
    return orbits[size_t(dice::flux(random) + 5)];
}

} // namespace

StarportAndBases randomStarportAndBases(RandomSource& random)
{
    StarportAndBases result;
    const int roll = dice::twoD6(random);
    // Low rolls give the better ports. The number of draws depends on the branch: port A rolls 2d6
    // three times in all, E and X just once.
    if (roll <= 4) {
        result.starport = Starport::typeA;
        rollBase(random, result.bases, Base::imperialNavalBase, 6);
        rollBase(random, result.bases, Base::scoutBase, 4);
    } else if (roll <= 6) {
        result.starport = Starport::typeB;
        rollBase(random, result.bases, Base::imperialNavalBase, 5);
        rollBase(random, result.bases, Base::scoutBase, 5);
    } else if (roll <= 8) {
        result.starport = Starport::typeC;
        rollBase(random, result.bases, Base::scoutBase, 6);
    } else if (roll == 9) {
        result.starport = Starport::typeD;
        rollBase(random, result.bases, Base::scoutBase, 7);
    } else if (roll <= 11) {
        result.starport = Starport::typeE;
    } else {
        result.starport = Starport::typeX;
    }
    return result;
}

int randomHabitableZoneOffset(RandomSource& random, SpectralType primary)
{
    int index = dice::flux(random) + 7;
    if (primary == SpectralType::M)
        index = std::min(index + 2, 12);
    else if (primary == SpectralType::O || primary == SpectralType::B)
        index = std::max(index - 2, 0);
    return habitableZoneOffsets[size_t(index)];
}

Orbits mainWorldOrbit(int habitableZoneOrbit, int hzOffset)
{
    return starOrbit(std::clamp(habitableZoneOrbit + hzOffset, 0, 20));
}

SatelliteKind randomSatelliteKind(RandomSource& random)
{
    const int roll = dice::flux(random);
    if (roll > -3)
        return {WorldType::planet, PlanetOrbits::planetOrbit0};
    // Only -3, -4 and -5 get here. Close (-3) and far (-4 or -5) each have 3 chances in 36.
    const bool far = roll <= -4;
    const int a = dice::d6(random);
    // A tie counts as a gas giant, which gives it 21 chances in 36.
    const bool aroundGasGiant = a <= dice::d6(random);
    const WorldType type = far
        ? (aroundGasGiant ? WorldType::farSatelliteGG : WorldType::farSatelliteP)
        : (aroundGasGiant ? WorldType::closeSatelliteGG : WorldType::closeSatelliteP);
    const auto orbits = far ? farSatelliteOrbits() : closeSatelliteOrbits();
    return {type, satelliteOrbitByFlux(random, orbits)};
}

int randomGasGiantCount(RandomSource& random)
{
    // The division drops the remainder: 2d6 of 5 or less gives 0, 9 gives 2 and 12 gives 4.
    return std::max(dice::twoD6(random) / 2, 2) - 2;
}

int randomPlanetoidBeltCount(RandomSource& random)
{
    return std::max(dice::d6(random) - 3, 0);
}

UWP randomMainWorldProfile(RandomSource& random, const StarportAndBases& port,
                           const TechLevelOptions& techLevels)
{
    UWP profile;
    profile.starport = port.starport;
    profile.bases = port.bases;
    profile.size = randomWorldSize(random);
    profile.atmosphere = randomStandardAtmosphere(random, int(profile.size));
    profile.hydrographics = randomHydrographics(random, int(profile.size), int(profile.atmosphere));
    profile.population = randomPopulation(random, int(profile.atmosphere),
                                          int(profile.hydrographics), true);
    // An empty world gets multiplier 0 and skips the d9 draw.
    profile.populationMultiplier = profile.population >= 1 ? dice::d9(random) : 0;
    rollGovernmentAndLawLevel(random, profile);
    profile.techLevel = inhabitedTechLevel(random, profile, techLevels);
    return profile;
}

} // namespace kelvara
