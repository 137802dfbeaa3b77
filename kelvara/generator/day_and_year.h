// The rotation, day, year and tide lock of a world around its star or around a parent body.
#pragma once

#include "model/orbits.h"
#include "model/planet_orbits.h"
#include "model/random_source.h"
#include "model/star.h"
#include "model/world_data.h"

namespace kelvara {

// Lengths in whole hours.
struct DayAndYear {
    qint64 dayLength = 0;
    qint64 yearLength = 0;
    bool tideLocked = false;

    friend bool operator==(const DayAndYear&, const DayAndYear&) = default;
};

// 2d6 + 16 + flux: 13 to 33 hours.
qint64 randomRotationHours(RandomSource& random);

// The period after which the same face turns to the far body again: |1 / (1/a - 1/b)| rounded,
// or a itself when either is below 1 hour or both are equal.
qint64 synodicPeriod(qint64 a, qint64 b);

// The period in hours of a satellite in `orbit` around a parent of the given diameter (km) and
// mass (Earth masses): 0 for planetOrbit0, a parent without size or without mass.
qint64 satellitePeriodHours(double parentDiameterKm, double parentMass, PlanetOrbits orbit);

// A world that circles its star in `sunOrbit` with the given year: orbits P, 0 and 1 are locked
// with day = year and draw nothing; farther out the rotation is drawn and the world is locked
// when it turns no faster than its year.
DayAndYear planetDayAndYear(RandomSource& random, Orbits sunOrbit, qint64 yearLength);

// A world that circles a parent body (whose year it shares) in `orbit` with the given period
// around the parent. It is locked to the parent when its drawn rotation is no faster than that
// period or the orbit is one of the near ones (up to L); a locked world's day is the synodic
// period of its orbit against the year.
DayAndYear satelliteDayAndYear(RandomSource& random, qint64 yearLength, qint64 satellitePeriod,
                               PlanetOrbits orbit);

// The period of a satellite in `orbit` around `parent`, from the parent's diameter (by its gas
// giant class or its size) and its mass.
qint64 satellitePeriodHours(const WorldData& parent, PlanetOrbits orbit);

// A world in `sunOrbit` around `star`, with the star's orbital period as its year.
DayAndYear dayAndYear(RandomSource& random, const Star& star, Orbits sunOrbit);

// A world circling `parent`, which circles `star` in `sunOrbit`.
DayAndYear satelliteDayAndYear(RandomSource& random, const Star& star, Orbits sunOrbit,
                               const WorldData& parent, PlanetOrbits orbit);

} // namespace kelvara
