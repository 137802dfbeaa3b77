// The dice rules for the main world of a rolled system and for the counts of its other bodies.
#pragma once

#include "generator/tech_level_options.h"
#include "model/base.h"
#include "model/orbits.h"
#include "model/planet_orbits.h"
#include "model/random_source.h"
#include "model/spectral_type.h"
#include "model/starport.h"
#include "model/uwp.h"
#include "model/world_type.h"

#include <set>

namespace kelvara {

struct StarportAndBases {
    Starport starport = Starport::typeX;
    std::set<Base> bases;

    friend bool operator==(const StarportAndBases&, const StarportAndBases&) = default;
};

// 2d6 picks the starport; ports A to D then roll 2d6 for each base they may hold.
StarportAndBases randomStarportAndBases(RandomSource& random);

// flux + 7, two more around an M primary (at most 12) and two less around an O or B primary (at
// least 0), on the table -2 -1 -1 -1 0 0 0 0 0 +1 +1 +1 +2.
int randomHabitableZoneOffset(RandomSource& random, SpectralType primary);

// The habitable-zone orbit number plus the offset, within 0 to 20.
Orbits mainWorldOrbit(int habitableZoneOrbit, int hzOffset);

struct SatelliteKind {
    WorldType type = WorldType::planet;
    PlanetOrbits satelliteOrbit = PlanetOrbits::planetOrbit0;

    friend bool operator==(const SatelliteKind&, const SatelliteKind&) = default;
};

// Whether the main world circles the star (flux -2 or more) or a gas giant or planet, close or
// far, and in which satellite orbit.
SatelliteKind randomSatelliteKind(RandomSource& random);

// max(2d6 / 2, 2) - 2: 0 to 4.
int randomGasGiantCount(RandomSource& random);
// max(d6 - 3, 0): 0 to 3.
int randomPlanetoidBeltCount(RandomSource& random);

// The main world's profile from its starport and bases: size, atmosphere, hydrographics,
// population with its multiplier, government, law level and the tech level (inhabitedTechLevel).
// The density is left at its default; the system pass rolls it later.
UWP randomMainWorldProfile(RandomSource& random, const StarportAndBases& port,
                           const TechLevelOptions& techLevels);

} // namespace kelvara
