/*
 * Checks the raw values of world types, the density steps offered for a type and the density drawn
 * from two dice.
 */
#include "model/world_type.h"

#include "support/scripted_random_source.h"

#include <gtest/gtest.h>

using namespace kelvara;

TEST(WorldType, RawValuesAndDescriptions)
{
    // A new world type has to raise this count, and the loop below then demands a description for
    // it.
    EXPECT_EQ(allCases<WorldType>().size(), 17u);
    EXPECT_EQ(rawValue(WorldType::closeSatelliteGG), "Close satellite orbiting a GG");
    EXPECT_EQ(fromRawValue<WorldType>("radWorld"), WorldType::radWorld);
    // Raw values match by exact case and spelling; an unknown one gives no value instead of an
    // error.
    EXPECT_EQ(fromRawValue<WorldType>("Planet"), std::nullopt);
    EXPECT_EQ(fromRawValue<WorldType>("ice giant"), std::nullopt);
    EXPECT_EQ(description(WorldType::farSatelliteP), "Satellite (F. planet)");
    EXPECT_EQ(description(WorldType::radWorld), "Radiation world");
    for (WorldType type : allCases<WorldType>())
        EXPECT_FALSE(description(type).isEmpty()) << rawValue(type).toStdString();
}

TEST(WorldType, DensityValues)
{
    using Values = std::vector<double>;
    // Both ends belong to the range, and the doubles are compared exactly, so drift from repeated
    // adding would fail.
    EXPECT_EQ(densityValues(WorldType::planet, 0.05), (Values{0.85, 0.9, 0.95, 1.0, 1.05}));
    EXPECT_EQ(densityValues(WorldType::bigWorld, 0.05),
              (Values{0.95, 1.0, 1.05, 1.1, 1.15, 1.2, 1.25}));
    EXPECT_EQ(densityValues(WorldType::asteroidBelt, 0.05), (Values{0.5}));
    EXPECT_EQ(densityValues(WorldType::closeSatelliteP, 0.05), (Values{0.8, 0.85, 0.9, 0.95, 1.0}));
    EXPECT_EQ(densityValues(WorldType::iceGiant, 0.05), (Values{0.25, 0.3, 0.35}));
    // A step larger than the range still offers the lowest value.
    EXPECT_EQ(densityValues(WorldType::planet, 1.0), (Values{0.85}));
}

TEST(WorldType, DensityValuesEndForStepsThatDoNotAdvance)
{
    using Values = std::vector<double>;
    // Adding 1e-300 to 0.85 leaves it unchanged, so a loop testing only for a positive step would
    // never end.
    for (double step : {0.0, -0.05, std::numeric_limits<double>::quiet_NaN(), 1e-300})
        EXPECT_EQ(densityValues(WorldType::planet, step), (Values{0.85})) << step;
    EXPECT_EQ(densityValues(WorldType::planet, std::numeric_limits<double>::infinity()),
              (Values{0.85}));
    // The range of 0.2 would hold about 2e11 such steps, so the list has to be capped.
    EXPECT_LE(densityValues(WorldType::planet, 1e-12).size(), 100000u);
}

TEST(WorldType, RandomDensity)
{
    struct Case { WorldType type; int first, second; double density; };
    // The difference of the dice, from -5 to 5, is divided by 5 and scales the spread: 5 and 1
    // give 1.1 + 0.15 * 0.8 = 1.22.
    const Case cases[] = {
        {WorldType::iceworld, 1, 6, 0.4},
        {WorldType::iceworld, 6, 1, 0.6},
        {WorldType::planet, 3, 3, 0.95},
        {WorldType::bigWorld, 5, 1, 1.1 + 0.15 * 4 / 5.0},
        {WorldType::smallGasGiant, 1, 6, 0.15},
        {WorldType::planetoidBelt, 1, 6, 0.5},
    };
    for (const Case& c : cases) {
        ScriptedRandomSource dice;
        dice.appendDice({c.first, c.second});
        EXPECT_DOUBLE_EQ(randomDensity(c.type, dice), c.density) << rawValue(c.type).toStdString();
        // Both dice must be used, even for the belt that stays at 0.5.
        EXPECT_TRUE(dice.finished());
    }
}
