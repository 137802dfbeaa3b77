/*
 * Works out day length, year length and tidal lock in hours for planets and satellites. The
 * overloads taking a star or a parent world derive the periods and pass them to the numeric ones,
 * which roll the rotation and settle the lock. A period of 0 stands for none, and later steps test
 * for it.
 */
#include "generator/day_and_year.h"

#include "generator/dice.h"
#include "model/gas_giant_profile.h"

#include <cmath>
#include <limits>

namespace kelvara {

namespace {

constexpr double referenceDistanceKm = 384400.0;
constexpr double referencePeriodHours = 655.7;
constexpr double satelliteOrbitRatio = 1.3;
constexpr double kmPerMile = 1.609344;
// One size step is a thousand miles, so size 8 gives 12,874.752 km.
constexpr double kmPerSize = 1609.344;

// Nearest whole hour, halves away from zero; beyond the 64-bit range the largest value.
qint64 roundHours(double hours)
{
    if (std::isnan(hours))
        return 0;
    // The limit lies just under 2^63, beyond which llround has no valid result.
    if (std::fabs(hours) >= 9.2e18)
        return hours < 0 ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
    return qint64(std::llround(hours));
}

} // namespace

qint64 randomRotationHours(RandomSource& random)
{
    // Rolled in its own statement to fix the order of the draws; within one sum C++ could roll the
    // flux first and change the result for a given seed.
    const int twoDice = dice::twoD6(random);
    return twoDice + 16 + dice::flux(random);
}

qint64 synodicPeriod(qint64 a, qint64 b)
{
    // Equal periods would divide by zero. Otherwise 100 and 400 give 1 / (0.01 - 0.0025) = 133.3,
    // so 133.
    if (a < 1 || b < 1 || a == b)
        return a;
    return roundHours(std::fabs(1.0 / (1.0 / double(a) - 1.0 / double(b))));
}

qint64 satellitePeriodHours(double parentDiameterKm, double parentMass, PlanetOrbits orbit)
{
    const int position = int(orbit);
    if (position < 1)
        return 0;
    // Position 1 lies 4 diameters out: for 10,000 km and mass 1 that is 40,000 km, giving 22
    // hours.
    const double factor = 2.0 * std::pow(satelliteOrbitRatio, position - 1) + 2.0;
    const double distanceKm = factor * parentDiameterKm;
    if (!(distanceKm > 0) || !(parentMass > 0))
        return 0;
    const double relative = distanceKm / referenceDistanceKm;
    return roundHours(std::sqrt(relative * relative * relative / parentMass) * referencePeriodHours);
}

DayAndYear planetDayAndYear(RandomSource& random, Orbits sunOrbit, qint64 yearLength)
{
    if (rawValue(sunOrbit) < 2)
        return {yearLength, yearLength, true};
    const qint64 rotation = randomRotationHours(random);
    // A rotation of 25 hours in a 20-hour year is cut to 20 and locked.
    const bool locked = rotation >= yearLength && yearLength >= 1;
    return {locked ? yearLength : rotation, yearLength, locked};
}

DayAndYear satelliteDayAndYear(RandomSource& random, qint64 yearLength, qint64 satellitePeriod,
                               PlanetOrbits orbit)
{
    const qint64 rotation = randomRotationHours(random);
    const bool locked = rotation >= satellitePeriod || orbit <= PlanetOrbits::planetOrbitL;
    // A locked satellite with period 30 and year 600 has a day of 31.6, rounded to 32. Without a
    // period the rolled rotation stays and the lock is not reported.
    const qint64 day = locked && satellitePeriod > 0 ? synodicPeriod(satellitePeriod, yearLength)
                                                     : rotation;
    return {day, yearLength, locked && satellitePeriod >= 1};
}

qint64 satellitePeriodHours(const WorldData& parent, PlanetOrbits orbit)
{
    const double diameterKm = isGasGiant(parent.type)
        ? double(gasGiantProfile(parent.uwp.size).diameterMiles) * kmPerMile
        : double(parent.uwp.size) * kmPerSize;
    return satellitePeriodHours(diameterKm, parent.mass(), orbit);
}

DayAndYear dayAndYear(RandomSource& random, const Star& star, Orbits sunOrbit)
{
    return planetDayAndYear(random, sunOrbit, star.orbitalPeriodHours(sunOrbit));
}

DayAndYear satelliteDayAndYear(RandomSource& random, const Star& star, Orbits sunOrbit,
                               const WorldData& parent, PlanetOrbits orbit)
{
    const qint64 yearLength = star.orbitalPeriodHours(sunOrbit);
    return satelliteDayAndYear(random, yearLength, satellitePeriodHours(parent, orbit), orbit);
}

} // namespace kelvara
