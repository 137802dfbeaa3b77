/*
 * Checks how day and year lengths in hours are worked out for planets and satellites, and when a
 * body counts as tide-locked. Scripted dice replace chance: a test queues the rolls, calls the
 * function and then asks whether the script is finished, which also catches a function that rolls
 * too few. Tables of cases cover both sides of each limit, together with zero periods, years and
 * masses.
 */
#include "generator/day_and_year.h"

#include "roll_script.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kelvara;
using namespace kelvara::testing;

namespace kelvara {
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DayAndYear.
void PrintTo(const DayAndYear& value, std::ostream* os)
{
    *os << "day " << value.dayLength << " year " << value.yearLength
        << (value.tideLocked ? " locked" : " free");
}
} // namespace kelvara

namespace {

// Queues the dice for a wanted rotation, which can be 13 to 33. For 13 that is a 2 and a flux of
// -5 (2 + 16 - 5), for 20 a 4 and a flux of 0, for 33 a 12 and a flux of 5.
void appendRotation(ScriptedRandomSource& random, int hours)
{
    // 2d6 + 16 + flux with a flux of 0 where it can be.
    if (hours <= 18) {
        appendTwoD6(random, 2);
        appendFlux(random, hours - 18);
    } else if (hours >= 28) {
        appendTwoD6(random, 12);
        appendFlux(random, hours - 28);
    } else {
        appendTwoD6(random, hours - 16);
        appendFlux(random, 0);
    }
}

} // namespace

TEST(DayAndYear, RotationDrawsTwoDiceThenFlux)
{
    ScriptedRandomSource low;
    // The flux is the third die less the fourth: 1 + 1 + 16 + (1 - 6) = 13, the lowest rotation
    // there is.
    low.appendDice({1, 1, 1, 6});
    EXPECT_EQ(randomRotationHours(low), 13);
    ScriptedRandomSource high;
    high.appendDice({6, 6, 6, 1});
    EXPECT_EQ(randomRotationHours(high), 33);
    ScriptedRandomSource mixed;
    mixed.appendDice({2, 5, 3, 4});
    EXPECT_EQ(randomRotationHours(mixed), 7 + 16 - 1);
    EXPECT_TRUE(low.finished() && high.finished() && mixed.finished());
}

TEST(DayAndYear, SynodicPeriod)
{
    struct Case {
        qint64 a, b, period;
    };
    // The first case is 100 * 8766 / (8766 - 100), about 101.15, so 101. Equal periods would
    // divide by zero and give back the first value, as do periods of zero or less.
    const std::vector<Case> cases{
        {100, 8766, 101}, {24, 8766, 24}, {10, 5, 10}, {7, 7, 7}, {0, 50, 0}, {50, 0, 50},
        {-3, 50, -3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(synodicPeriod(c.a, c.b), c.period) << c.a << ", " << c.b;
}

TEST(DayAndYear, SatellitePeriodAroundAnEarthSizedParent)
{
    // Size 8 at density 1: 12874.752 km across and about 1.02 Earth masses.
    const double diameter = 8 * 1609.344;
    const double mass = 1.0209454615618796;
    EXPECT_EQ(satellitePeriodHours(diameter, mass, PlanetOrbits::planetOrbit0), 0);
    EXPECT_EQ(satellitePeriodHours(diameter, mass, PlanetOrbits::planetOrbitA), 32);
    EXPECT_EQ(satellitePeriodHours(diameter, mass, PlanetOrbits::planetOrbitB), 39);
    EXPECT_EQ(satellitePeriodHours(diameter, mass, PlanetOrbits::planetOrbitL), 926);
    EXPECT_EQ(satellitePeriodHours(diameter, mass, PlanetOrbits::planetOrbitY), 142673);
    // Without a parent mass there is no period to work out, and the answer is 0.
    EXPECT_EQ(satellitePeriodHours(0, 0, PlanetOrbits::planetOrbitB), 0);
    EXPECT_EQ(satellitePeriodHours(diameter, 0, PlanetOrbits::planetOrbitB), 0);
}

TEST(DayAndYear, InnerOrbitsAreLockedWithoutARoll)
{
    for (Orbits orbit : {Orbits::starOrbitP, Orbits::starOrbit0, Orbits::starOrbit1}) {
        // An empty script: these orbits must give a locked day as long as the year without taking
        // a die, even for a year of 0.
        ScriptedRandomSource none;
        EXPECT_EQ(planetDayAndYear(none, orbit, 1234), (DayAndYear{1234, 1234, true}));
        EXPECT_EQ(planetDayAndYear(none, orbit, 0), (DayAndYear{0, 0, true}));
        EXPECT_TRUE(none.finished());
    }
}

TEST(DayAndYear, PlanetLockedWhenItTurnsNoFasterThanItsYear)
{
    struct Case {
        qint64 year;
        int rotation;
        DayAndYear result;
    };
    // Locking makes the day as long as the year, so a rotation of 25 in a year of 20 gives a day
    // of 20. The limit of 34 lies just above 33, the slowest rotation the dice can give.
    const std::vector<Case> cases{
        {8766, 24, {24, 8766, false}},
        {20, 25, {20, 20, true}},
        {25, 25, {25, 25, true}},
        {33, 33, {33, 33, true}},
        {34, 33, {33, 34, false}},  // a year of 34 hours or more is never locked
        {0, 13, {13, 0, false}},    // no year, no lock
    };
    for (const Case& c : cases) {
        ScriptedRandomSource random;
        appendRotation(random, c.rotation);
        EXPECT_EQ(planetDayAndYear(random, Orbits::starOrbit2, c.year), c.result)
            << "year " << c.year << " rotation " << c.rotation;
        // The rotation is rolled in each case, even where no lock is possible, so the dice used do
        // not depend on the year.
        EXPECT_TRUE(random.finished());
    }
}

TEST(DayAndYear, SatelliteLockedToItsParent)
{
    using P = PlanetOrbits;
    struct Case {
        const char* what;
        PlanetOrbits orbit;
        qint64 period;
        int rotation;
        DayAndYear result;
    };
    // A locked day is the synodic period against the year, rounded: 900 gives 900 * 8766 / 7866,
    // about 1002.97, so 1003. Orbits up to L lock whatever the roll; from M on, only if the
    // rotation is no shorter than the period. A period of 0 leaves the rolled rotation as the day.
    const std::vector<Case> cases{
        {"near orbit, whatever its rotation", P::planetOrbitB, 100, 13, {101, 8766, true}},
        {"last near orbit", P::planetOrbitL, 900, 20, {1003, 8766, true}},
        {"far orbit, fast rotation", P::planetOrbitY, 100, 33, {33, 8766, false}},
        {"far orbit, slow rotation", P::planetOrbitY, 20, 25, {20, 8766, true}},
        {"far orbit, rotation equal to period", P::planetOrbitM, 25, 25, {25, 8766, true}},
        {"parent without mass", P::planetOrbitB, 0, 17, {17, 8766, false}},
        {"period equal to year", P::planetOrbitC, 8766, 20, {8766, 8766, true}},
    };
    for (const Case& c : cases) {
        ScriptedRandomSource random;
        appendRotation(random, c.rotation);
        EXPECT_EQ(satelliteDayAndYear(random, 8766, c.period, c.orbit), c.result) << c.what;
        EXPECT_TRUE(random.finished()) << c.what;
    }
}
