/*
 * Pins the numbering, the JSON reading and the distances of star orbits, and the raw texts of
 * planet orbits. Star orbits are identified by whole numbers, planet orbits by one-character
 * strings. Looking up an unknown raw value gives an empty result, while reading a bad star orbit
 * from JSON throws JsonError.
 */
#include "model/json/json_document.h"
#include "model/json/json_error.h"
#include "model/orbits.h"
#include "model/planet_orbits.h"
#include "support/json_text.h"

#include <gtest/gtest.h>

using namespace kelvara;

namespace {

// The temporary QtValue lives until the end of the full expression, so it outlasts the call that
// reads from it.
Orbits readOrbitsOf(const QJsonValue& value)
{
    return readOrbits(test::QtValue(value).value());
}

} // namespace

TEST(Orbits, NumbersFromMinusOneToTwenty)
{
    const auto orbits = allOrbits();
    ASSERT_EQ(orbits.size(), 22u);
    // The raw number is the index less one: index 0 is -1 and index 21 is 20.
    for (size_t i = 0; i < orbits.size(); ++i) {
        EXPECT_EQ(rawValue(orbits[i]), int(i) - 1);
        EXPECT_EQ(orbitsFromRawValue(int(i) - 1), orbits[i]);
        EXPECT_EQ(readOrbitsOf(rawValue(orbits[i])), orbits[i]);
    }
    EXPECT_EQ(orbits.front(), Orbits::starOrbitP);
    EXPECT_EQ(orbits.back(), Orbits::starOrbit20);
    // Besides the two nearest numbers outside the range, this tries the smallest 64-bit integer.
    // Cut down to 32 bits it would become 0, a valid orbit, so the range must be checked before
    // any narrowing.
    for (qint64 number : {qint64(-2), qint64(21), std::numeric_limits<qint64>::min()})
        EXPECT_FALSE(orbitsFromRawValue(number)) << number;
    EXPECT_THROW(readOrbitsOf(21), JsonError);
    EXPECT_THROW(readOrbitsOf(-2), JsonError);
    EXPECT_THROW(readOrbitsOf(QStringLiteral("3")), JsonError);
    EXPECT_THROW(readOrbitsOf(2.5), JsonError);
}

TEST(Orbits, DistanceInAstronomicalUnits)
{
    EXPECT_EQ(distanceAU(Orbits::starOrbitP), 0.0);
    EXPECT_EQ(distanceAU(Orbits::starOrbit0), 0.2);
    EXPECT_EQ(distanceAU(Orbits::starOrbit3), 1.0);
    // From orbit 3 on the distance is 0.4 + 0.6 × 2^(n - 3): orbit 10 gives 0.4 + 0.6 × 128 =
    // 77.2.
    EXPECT_EQ(distanceAU(Orbits::starOrbit10), 77.2);
    EXPECT_EQ(distanceAU(Orbits::starOrbit20), 78643.6);
    // Beyond orbit 3 each distance is roughly twice the one before.
    for (int n = 4; n <= 20; ++n)
        EXPECT_NEAR(distanceAU(Orbits(n)), 2 * distanceAU(Orbits(n - 1)) - 0.4, 1e-6) << n;
}

TEST(PlanetOrbits, ZeroThenEveryCapitalLetter)
{
    const auto cases = allCases<PlanetOrbits>();
    ASSERT_EQ(cases.size(), 27u);
    EXPECT_EQ(rawValue(cases[0]), "0");
    EXPECT_EQ(rawValue(PlanetOrbits::planetOrbitA), "A");
    EXPECT_EQ(rawValue(PlanetOrbits::planetOrbitI), "I");
    EXPECT_EQ(rawValue(PlanetOrbits::planetOrbitZ), "Z");
    // The letter O must find its own case and not the first one, whose text is the digit 0.
    EXPECT_EQ(fromRawValue<PlanetOrbits>("O"), PlanetOrbits::planetOrbitO);
    EXPECT_FALSE(fromRawValue<PlanetOrbits>("a"));
    EXPECT_FALSE(fromRawValue<PlanetOrbits>("1"));
    EXPECT_FALSE(fromRawValue<PlanetOrbits>(""));
    // The raw texts sort in case order.
    for (size_t i = 1; i < cases.size(); ++i)
        EXPECT_LT(rawValue(cases[i - 1]), rawValue(cases[i]));
}
