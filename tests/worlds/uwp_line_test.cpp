// The world-profile line of the world screens.
#include "worlds/uwp_line.h"

#include <gtest/gtest.h>

namespace kelvara {
namespace {

// Population 10 and tech level 15 put letters into the code, as A and F. A year of 8766 hours is
// 365.25 days of 24 hours, which the line shows as 1.0y.
WorldData garden()
{
    WorldData world;
    world.uwp.starport = Starport::typeA;
    world.uwp.size = 8;
    world.uwp.atmosphere = 6;
    world.uwp.hydrographics = 7;
    world.uwp.population = 10;
    world.uwp.government = 6;
    world.uwp.lawLevel = 9;
    world.uwp.techLevel = TechnologyLevel::ttl15;
    world.uwp.bases = {Base::navalBase, Base::scoutBase};
    world.uwp.populationMultiplier = 3;
    world.dayLength = 24;
    world.yearLength = 8766;
    world.tradeClasses = {TradeClass::highPopulation, TradeClass::capital};
    return world;
}

TEST(UwpLine, JoinsCodeCountsDayYearAndTradeClasses)
{
    struct Case {
        const char* name;
        WorldData world;
        int belts;
        int gasGiants;
        bool twoLines;
        const char* expected;
    };
    WorldData noClasses = garden();
    noClasses.tradeClasses.clear();
    noClasses.uwp.populationMultiplier = 0;
    WorldData belt = garden();
    belt.type = WorldType::asteroidBelt;
    belt.uwp.size = 0;
    WorldData locked = garden();
    locked.tideLocked = true;
    locked.dayLength = locked.yearLength;
    // The table cases vary counts, trade classes and rotation, none of which the code contains, so
    // one code serves them all. The belt has size 0 and is compared with its own code.
    const auto code = garden().uwp.code();

    for (const Case& c : {
             Case{"oneLine", garden(), 1, 2, false, " 312 D:24h\\Y:1.0y [Hi Cx]"},
             Case{"twoLines", garden(), 1, 2, true, " 312 D:24h\\Y:1.0y\n[Hi Cx]"},
             Case{"noClassesNoCounts", noClasses, 0, 0, false, " 000 D:24h\\Y:1.0y []"},
             Case{"lettersFrom10", garden(), 10, 18, false, " 3AJ D:24h\\Y:1.0y [Hi Cx]"},
             Case{"tideLocked", locked, 1, 2, false, " 312 D:Tz\\Y:1.0y [Hi Cx]"},
         }) {
        EXPECT_EQ(uwpLineText(c.world.uwp, c.belts, c.gasGiants, c.world, c.twoLines),
                  code + QString::fromUtf8(c.expected))
            << c.name;
    }
    // A belt gets no day part. Its 300 is the multiplier 3 followed by no belts and no gas giants.
    EXPECT_EQ(uwpLineText(belt.uwp, 0, 0, belt, false),
              belt.uwp.code() + QStringLiteral(" 300 Y:1.0y [Hi Cx]"));
    EXPECT_EQ(code, "A867A69-F KS");
}

TEST(UwpLine, ShowsTheProfileItIsGivenAndMatchesTheSystemLine)
{
    const WorldData world = garden();
    UWP other = world.uwp;
    other.starport = Starport::typeE;
    // The profile comes from the first argument: the copy has starport E while the world keeps A.
    EXPECT_TRUE(uwpLineText(other, 0, 0, world, false).startsWith(QStringLiteral("E8")));
    EXPECT_EQ(uwpLineText(world.uwp, 4, 5, world, false), world.profileLine(4, 5));
}

} // namespace
} // namespace kelvara
