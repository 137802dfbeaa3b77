/*
 * Checks the dice helpers against scripted draws, where a pair holds the bound a helper must ask
 * for and the zero-based value it receives, so {4, 3} makes d4 return 4.
 */
#include "generator/dice.h"

#include "support/scripted_random_source.h"

#include <gtest/gtest.h>

using namespace kelvara;

TEST(Dice, DrawEachDieWithItsOwnBound)
{
    ScriptedRandomSource random{{3, 0}, {3, 2}, {4, 3}, {6, 5}, {9, 8}};
    EXPECT_EQ(dice::d3(random), 1);
    EXPECT_EQ(dice::d3(random), 3);
    EXPECT_EQ(dice::d4(random), 4);
    EXPECT_EQ(dice::d6(random), 6);
    EXPECT_EQ(dice::d9(random), 9);
    EXPECT_TRUE(random.finished());
}

TEST(Dice, FluxIsTheFirstDieMinusTheSecond)
{
    ScriptedRandomSource random;
    random.appendDice({1, 6, 6, 1, 4, 4, 2, 5});
    EXPECT_EQ(dice::flux(random), -5);
    EXPECT_EQ(dice::flux(random), 5);
    EXPECT_EQ(dice::flux(random), 0);
    EXPECT_EQ(dice::twoD6(random), 7);
    EXPECT_TRUE(random.finished());
}
