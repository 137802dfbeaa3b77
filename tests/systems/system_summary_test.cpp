/*
 * Checks the short summary of a star system: its star codes, the main world's orbit, the climate,
 * and the type and race texts. Each test builds a system from one primary star and a list of
 * worlds, then compares the fields of SystemSummary::of. The star decides where the habitable zone
 * lies, and the world's offset shifts the orbit from there. The last tests take away the main
 * world, then all worlds, then the stars, to pin down what is shown in their place.
 */
#include "systems/system_summary.h"

#include <gtest/gtest.h>

using namespace kelvara;

namespace {

// The temperature is the digit in the star's code: G with 2 and class V reads "G2-V". The default
// orbit P is the one used for a primary.
Star star(SpectralType type, qint64 temperature, LuminosityClass luminosity, Orbits orbit = Orbits::starOrbitP)
{
    Star s;
    s.id = QUuid::createUuid();
    s.spectralType = type;
    s.temperature = temperature;
    s.luminosity = luminosity;
    s.orbit = orbit;
    return s;
}

// The profile of 7, 6, 5 is an ordinary one that fits neither the tropic nor the tundra case
// unless a test changes it.
WorldData world(qint64 hzOffset, bool main = true, WorldType type = WorldType::planet)
{
    WorldData w;
    w.id = QUuid::createUuid();
    w.mainWorld = main;
    w.type = type;
    w.hzOffset = hzOffset;
    w.uwp.size = 7;
    w.uwp.atmosphere = 6;
    w.uwp.hydrographics = 5;
    w.prevalentRace = Race::human;
    return w;
}

// G2 V: its habitable zone is orbit 3.
StarSystem systemAround(std::vector<WorldData> worlds, Star primary = star(SpectralType::G, 2, LuminosityClass::V))
{
    StarSystem system;
    system.id = QUuid::createUuid();
    // Replaces whatever worlds the given star had, so a primary passed in contributes only its
    // star data and its orbit.
    primary.worlds = std::move(worlds);
    system.stars = {primary};
    return system;
}

} // namespace

TEST(SystemSummary, StarsLineNamesOneStarOrTheFirstTwo)
{
    StarSystem single = systemAround({world(0)});
    const SystemSummary one = SystemSummary::of(single);
    EXPECT_EQ(one.starsLabel, "Star:");
    EXPECT_EQ(one.starCodes, QStringList{"G2-V"});
    EXPECT_EQ(one.starDescription, "Yellow Main Sequence");

    StarSystem three = single;
    three.stars.push_back(star(SpectralType::M, 4, LuminosityClass::V, Orbits::starOrbit5));
    three.stars.push_back(star(SpectralType::K, 1, LuminosityClass::V, Orbits::starOrbit17));
    // A third star changes nothing in the codes, which stop after two. The description still
    // covers the primary alone, now marked with "P:" because there is more than one star.
    const SystemSummary many = SystemSummary::of(three);
    EXPECT_EQ(many.starsLabel, "B:");
    EXPECT_EQ(many.starCodes, (QStringList{"G2-V", "M4-V.o5"}));
    EXPECT_EQ(many.starDescription, "P: Yellow Main Sequence");
}

TEST(SystemSummary, MainWorldOrbitFollowsTheHabitableZoneAndTheOffset)
{
    struct Case {
        Star primary;
        qint64 offset;
        const char* orbit;
        const char* suffix;
    };
    // The orbit is the zone's orbit plus the offset, held within 0 to 20: 3 + 1 gives 4, while 15
    // + 6 = 21 is cut to 20. The suffix keeps the full offset even when the orbit was cut. The two
    // extreme offsets would overflow in a plain 64-bit sum and must still end at the limits.
    const Case cases[] = {
        {star(SpectralType::G, 2, LuminosityClass::V), 1, "4", "(HZ+1)"},
        {star(SpectralType::G, 2, LuminosityClass::V), -2, "1", "(HZ-2)"},
        {star(SpectralType::G, 2, LuminosityClass::V), 0, "3", ""},
        // M V has its zone at orbit 0: nothing lies further in.
        {star(SpectralType::M, 5, LuminosityClass::V), -1, "0", "(HZ-1)"},
        // O Ia at 15: nothing lies beyond orbit 20.
        {star(SpectralType::O, 5, LuminosityClass::Ia), 6, "20", "(HZ+6)"},
        {star(SpectralType::G, 2, LuminosityClass::V), std::numeric_limits<qint64>::max(), "20", "(HZ+9223372036854775807)"},
        {star(SpectralType::G, 2, LuminosityClass::V), std::numeric_limits<qint64>::min(), "0", "(HZ-9223372036854775808)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        const SystemSummary summary = SystemSummary::of(systemAround({world(c.offset)}, c.primary));
        EXPECT_EQ(summary.orbitText, c.orbit);
        EXPECT_EQ(summary.habitableZoneText, c.suffix);
    }
}

TEST(SystemSummary, ClimateBandByOffsetProfileAndTwilight)
{
    struct Case {
        const char* name;
        Star primary;
        qint64 offset;
        WorldType type;
        qint64 size, atmosphere, hydrographics;
        const char* band;
    };
    const Star g2 = star(SpectralType::G, 2, LuminosityClass::V);
    const Star k5 = star(SpectralType::K, 5, LuminosityClass::V);  // zone at orbit 2
    // A V has its zone at orbit 7, far enough out for a planet four orbits further in.
    const Case cases[] = {
        {"tropic", g2, -1, WorldType::planet, 7, 6, 7, "Tropic"},
        {"too wet for tropics", g2, -1, WorldType::planet, 7, 6, 8, "Hot"},
        {"too dry for tropics", g2, -1, WorldType::planet, 7, 6, 2, "Hot"},
        {"tundra", g2, 1, WorldType::planet, 8, 5, 3, "Tundra"},
        {"too small for tundra", g2, 1, WorldType::planet, 5, 5, 3, "Cold"},
        {"frozen", g2, 3, WorldType::planet, 7, 6, 5, "Frozen"},
        {"hot", star(SpectralType::A, 5, LuminosityClass::V), -4, WorldType::planet, 7, 6, 5, "Hot"},
        {"temperate", g2, 0, WorldType::planet, 0, 0, 0, "Temperate"},
        {"twilight whatever the profile", k5, -1, WorldType::planet, 0, 0, 0, "Twilight Zone"},
        {"a satellite is never in twilight", k5, -1, WorldType::closeSatelliteGG, 7, 6, 7, "Tropic"},
        {"twilight at orbit 0", star(SpectralType::M, 5, LuminosityClass::V), 1, WorldType::planet, 8, 5, 3, "Twilight Zone"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorldData w = world(c.offset, true, c.type);
        w.uwp.size = c.size;
        w.uwp.atmosphere = c.atmosphere;
        w.uwp.hydrographics = c.hydrographics;
        EXPECT_EQ(SystemSummary::of(systemAround({w}, c.primary)).climate, c.band);
    }
}

TEST(SystemSummary, WithoutAMainWorldTheFirstWorldIsDescribedButTheOrbitIsUnshifted)
{
    WorldData first = world(1, false);
    first.uwp.size = 8;
    first.uwp.atmosphere = 5;
    first.uwp.hydrographics = 3;
    first.prevalentRace = Race::vrusk;
    // The second world's offset of -2 must not show anywhere. The first world gives the suffix,
    // climate, type and race, yet its offset is not added to the orbit, which stays at the zone's
    // 3 instead of 4.
    const SystemSummary summary = SystemSummary::of(systemAround({first, world(-2, false)}));
    EXPECT_EQ(summary.orbitText, "3");
    EXPECT_EQ(summary.habitableZoneText, "(HZ+1)");
    EXPECT_EQ(summary.climate, "Tundra");
    EXPECT_EQ(summary.typeText, first.typeDisplayName());
    EXPECT_EQ(summary.raceText, description(Race::vrusk));
}

TEST(SystemSummary, StarsWithoutWorldsDescribeTheStandInWorld)
{
    const SystemSummary g2 = SystemSummary::of(systemAround({}));
    EXPECT_EQ(g2.orbitText, "3");
    EXPECT_EQ(g2.habitableZoneText, "");
    EXPECT_EQ(g2.climate, "Temperate");
    EXPECT_EQ(g2.typeText, "Asteroid Belt");
    EXPECT_EQ(g2.raceText, description(Race::human));

    const SystemSummary k5 = SystemSummary::of(systemAround({}, star(SpectralType::K, 5, LuminosityClass::V)));
    EXPECT_EQ(k5.orbitText, "2");
    EXPECT_EQ(k5.climate, "Temperate");
    // The zone of this star is at orbit 0, so even a world with no offset falls into twilight,
    // unlike the K star's at orbit 2.
    const SystemSummary m5 = SystemSummary::of(systemAround({}, star(SpectralType::M, 5, LuminosityClass::V)));
    EXPECT_EQ(m5.climate, "Twilight Zone");

    const WorldData standIn = defaultSummaryWorld();
    EXPECT_TRUE(standIn.mainWorld);
    EXPECT_EQ(standIn.uwp, UWP{});
    EXPECT_EQ(standIn.tradeClasses, classify(UWP{}, 0, false));
}

TEST(SystemSummary, ASystemWithoutStarsShowsNoStarsAndDashes)
{
    StarSystem empty;
    SystemSummary summary = SystemSummary::of(empty);
    EXPECT_EQ(summary.starsLabel, "");
    EXPECT_TRUE(summary.starCodes.isEmpty());
    EXPECT_EQ(summary.starDescription, "");
    EXPECT_EQ(summary.orbitText, "—");
    EXPECT_EQ(summary.habitableZoneText, "");
    EXPECT_EQ(summary.climate, "—");
    EXPECT_EQ(summary.typeText, "Asteroid Belt");
    EXPECT_FALSE(mainWorldOrbitNumber(empty));
    // Passing a valid world does not help: without a star there is no zone to measure its offset
    // from, so the result is empty.
    EXPECT_FALSE(climateBand(empty, world(0)));
}
