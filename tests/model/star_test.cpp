/*
 * Checks the derived values of a star (its code, description, habitable orbit, mass range and
 * orbital periods) and the searches a star system makes through its worlds. Two small builders
 * supply stars and worlds with fresh random identifiers, so the tests compare against fixed tables
 * or against the identifiers of the objects they built. Star tests call the model directly on
 * temporaries. The system test first queries an empty system, then fills worlds into stars and
 * stars into the system, from the inside out because each step copies.
 */
#include "model/star_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace kelvara;

namespace {

// Mass defaults to 1.0, so only the tests of orbital periods need to pass one.
Star star(SpectralType type, qint64 temperature, LuminosityClass luminosity, Orbits orbit,
          double mass = 1.0)
{
    Star s;
    s.id = QUuid::createUuid();
    s.spectralType = type;
    s.temperature = temperature;
    s.luminosity = luminosity;
    s.orbit = orbit;
    s.mass = mass;
    return s;
}

WorldData world(const char* name, bool mainWorld = false)
{
    WorldData w;
    w.id = QUuid::createUuid();
    w.name = QString::fromUtf8(name);
    w.mainWorld = mainWorld;
    return w;
}

} // namespace

// An orbit adds a suffix such as ".o5" to the code, while starOrbitP adds none. The description
// joins a colour, which can shift with the temperature digit, and the name of the luminosity
// class.
TEST(Star, CodeAndDescription)
{
    using enum SpectralType;
    using L = LuminosityClass;
    EXPECT_EQ(star(G, 2, L::V, Orbits::starOrbitP).code(), "G2-V");
    EXPECT_EQ(star(M, 4, L::V, Orbits::starOrbit5).code(), "M4-V.o5");
    EXPECT_EQ(star(K, 0, L::III, Orbits::starOrbit0).code(), "K0-III.o0");
    EXPECT_EQ(star(B, 9, L::Ia, Orbits::starOrbit20).code(), "B9-Ia.o20");

    EXPECT_EQ(star(G, 2, L::V, Orbits::starOrbitP).description(), "Yellow Main Sequence");
    EXPECT_EQ(star(M, 4, L::D, Orbits::starOrbitP).description(), "Orange-Red White Dwarf");
    EXPECT_EQ(star(A, 1, L::II, Orbits::starOrbitP).description(), "White (blue-white) Bright Giant");
}

TEST(Star, HabitableZoneOrbit)
{
    using enum SpectralType;
    using L = LuminosityClass;
    struct Case { SpectralType type; LuminosityClass luminosity; Orbits orbit; };
    const Case cases[] = {
        {O, L::Ia, Orbits::starOrbit15}, {O, L::VI, Orbits::starOrbit0}, {O, L::D, Orbits::starOrbit1},
        {B, L::V, Orbits::starOrbit9},   {A, L::III, Orbits::starOrbit7}, {F, L::VI, Orbits::starOrbit3},
        {G, L::V, Orbits::starOrbit3},   {G, L::IV, Orbits::starOrbit5},  {K, L::V, Orbits::starOrbit2},
        {K, L::VI, Orbits::starOrbit1},  {M, L::Ib, Orbits::starOrbit11}, {M, L::IV, Orbits::starOrbit0},
        {M, L::D, Orbits::starOrbit0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(star(c.type, 0, c.luminosity, Orbits::starOrbitP).habitableZoneOrbit(), c.orbit)
            << rawValue(c.type).toStdString() << rawValue(c.luminosity).toStdString();
    // Every pairing, including those absent from the table above, must give a real orbit;
    // starOrbitP would mean no numbered orbit was found.
    for (SpectralType type : allCases<SpectralType>())
        for (LuminosityClass luminosity : allCases<LuminosityClass>())
            EXPECT_NE(star(type, 0, luminosity, Orbits::starOrbitP).habitableZoneOrbit(),
                      Orbits::starOrbitP);
}

TEST(Star, MassRange)
{
    using enum SpectralType;
    using L = LuminosityClass;
    struct Case { SpectralType type; LuminosityClass luminosity; double lower, upper; };
    // Class D has one range, 0.6 to 1.1, at both ends of the spectral types tried here. The
    // comparison allows a few units of rounding in the last place, so bounds may come from
    // arithmetic.
    const Case cases[] = {
        {G, L::V, 0.8, 1.04},   {O, L::Ia, 48.0, 180.0}, {M, L::VI, 0.064, 0.36},
        {B, L::III, 3.15, 24.0}, {F, L::IV, 1.248, 1.68}, {K, L::Ib, 1.125, 2.0},
        {A, L::II, 2.8, 4.2},   {O, L::D, 0.6, 1.1},     {M, L::D, 0.6, 1.1},
    };
    for (const Case& c : cases) {
        const MassRange range = Star::massRange(c.type, c.luminosity);
        EXPECT_DOUBLE_EQ(range.lower, c.lower) << rawValue(c.type).toStdString();
        EXPECT_DOUBLE_EQ(range.upper, c.upper) << rawValue(c.type).toStdString();
    }
}

TEST(Star, OrbitalPeriodHours)
{
    // With mass 1.0, starOrbit3 takes one year of 365.25 days: 365.25 * 24 = 8766 hours. The
    // period shrinks with the square root of the mass, so half the mass below gives 8766 /
    // sqrt(0.5), about 12397. starOrbitP has no period and gives 0.
    const Star sun = star(SpectralType::G, 2, LuminosityClass::V, Orbits::starOrbitP, 1.0);
    EXPECT_EQ(sun.orbitalPeriodHours(Orbits::starOrbit3), 8766);
    EXPECT_EQ(sun.orbitalPeriodHours(Orbits::starOrbit2), 5134);
    EXPECT_EQ(sun.orbitalPeriodHours(Orbits::starOrbitP), 0);
    EXPECT_EQ(star(SpectralType::M, 0, LuminosityClass::V, Orbits::starOrbitP, 0.5)
                  .orbitalPeriodHours(Orbits::starOrbit3),
              12397);

    // The smallest mass the ranges produce still fits, far out.
    const qint64 far = star(SpectralType::M, 9, LuminosityClass::VI, Orbits::starOrbitP, 0.064)
                           .orbitalPeriodHours(Orbits::starOrbit20);
    EXPECT_NEAR(double(far), 7.6e11, 0.05e11);

    // Masses only a hand-edited file holds: nothing overflows and nothing is negative.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (double mass : {0.0, -1.0, -inf, nan, inf}) {
        const Star odd = star(SpectralType::G, 2, LuminosityClass::V, Orbits::starOrbitP, mass);
        for (Orbits orbit : allOrbits())
            EXPECT_EQ(odd.orbitalPeriodHours(orbit), 0) << mass << " " << rawValue(orbit);
    }
    // These masses are positive, so the period is real but beyond 64 bits, and it must stop at the
    // largest qint64: converting a double out of range is undefined in C++. starOrbitP still gives
    // 0, however small the mass.
    for (double mass : {1e-300, std::numeric_limits<double>::denorm_min(), 1e-20}) {
        const Star tiny = star(SpectralType::G, 2, LuminosityClass::V, Orbits::starOrbitP, mass);
        EXPECT_EQ(tiny.orbitalPeriodHours(Orbits::starOrbit20), std::numeric_limits<qint64>::max())
            << mass;
        EXPECT_EQ(tiny.orbitalPeriodHours(Orbits::starOrbitP), 0);
    }
}

TEST(StarSystem, WorldLookups)
{
    StarSystem system;
    EXPECT_EQ(system.mainWorld(), nullptr);
    EXPECT_TRUE(system.allWorlds().empty());
    EXPECT_EQ(system.mainWorldIndices(), std::nullopt);
    EXPECT_EQ(system.worldIndices(QUuid::createUuid()), std::nullopt);
    EXPECT_EQ(system.habitableZoneOrbit(), std::nullopt);

    WorldData moon = world("Moon", true);
    WorldData inner = world("Inner");
    // The moon has to be in place before inner is copied into the primary star; a later change to
    // inner would not reach the system.
    inner.satellites = {moon};
    WorldData home = world("Home", true);
    WorldData twin = world("Twin", true);
    Star primary = star(SpectralType::K, 3, LuminosityClass::V, Orbits::starOrbitP);
    primary.worlds = {inner};
    Star companion = star(SpectralType::M, 1, LuminosityClass::V, Orbits::starOrbit6);
    companion.worlds = {world("Cold"), home, twin};
    system.stars = {primary, companion};

    // The marked satellite is no candidate; of two marked worlds the first counts.
    ASSERT_NE(system.mainWorld(), nullptr);
    EXPECT_EQ(system.mainWorld()->id, home.id);
    // Indices are star first, then world, both from zero: home is the second world of the second
    // star.
    EXPECT_EQ(system.mainWorldIndices(), (WorldIndices{1, 1}));
    EXPECT_EQ(system.worldIndices(twin.id), (WorldIndices{1, 2}));
    EXPECT_EQ(system.worldIndices(inner.id), (WorldIndices{0, 0}));
    EXPECT_EQ(system.worldIndices(moon.id), std::nullopt);

    // The list runs star by star in stored order and leaves satellites out, so "Moon" does not
    // appear.
    std::vector<QString> names;
    for (const WorldData& w : system.allWorlds())
        names.push_back(w.name);
    EXPECT_EQ(names, (std::vector<QString>{"Inner", "Cold", "Home", "Twin"}));
    // The system's answer is that of its K V star, the same orbit the table for single stars
    // expects.
    EXPECT_EQ(system.habitableZoneOrbit(), Orbits::starOrbit2);
}
