/*
 * Checks how random 64-bit words become bounded integers, die rolls and doubles, and that the
 * scripted source used for this reports its own misuse. ScriptedWords feeds fixed words into a
 * SystemRandomSource to test the arithmetic and the rejection of words. ScriptedRandomSource works
 * one level higher, with pairs of an expected bound and the value to return.
 */
#include "model/random_source.h"
#include "support/scripted_random_source.h"

#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include <deque>
#include <limits>

using namespace kelvara;

namespace {

constexpr quint64 maxWord = std::numeric_limits<quint64>::max();

// A system source fed a fixed list of 64-bit words; counts how many it used.
struct ScriptedWords {
    std::deque<quint64> words;
    int used = 0;

    // The lambda keeps a pointer to this object, so the words must outlive the source and must not
    // be moved while it is in use.
    SystemRandomSource source()
    {
        return SystemRandomSource([this] {
            ++used;
            if (words.empty()) {
                ADD_FAILURE() << "ran out of words";
                // The largest word ends a draw: multiplied by a bound n it leaves the low word
                // 2^64 - n, which is never below the rejection threshold.
                return maxWord;
            }
            const quint64 word = words.front();
            words.pop_front();
            return word;
        });
    }
};

} // namespace

TEST(SystemRandomSource, MultiplyHighWithRejection)
{
    struct Case {
        quint64 bound;
        std::deque<quint64> words;
        quint64 result;
        int used;
    };
    const quint64 half = quint64(1) << 63;
    // The result is the high word of bound × word. With both at 2^64 - 1 the high word is 2^64 - 2
    // and the low word 1, which just meets the threshold of 1.
    const Case cases[] = {
        // The low word of 6 × r is at least 6: taken at once.
        {6, {maxWord}, 5, 1},
        {6, {half + 1}, 3, 1},
        // Low words 0 and 2 fall below (2^64 - 6) mod 6 = 4 and are drawn again; 4 is kept
        // although it is below the bound.
        {6, {0, 12297829382473034411ull, 6148914691236517206ull}, 2, 3},
        {1, {0}, 0, 1},
        {1, {maxWord}, 0, 1},
        {maxWord, {maxWord}, maxWord - 1, 1},
        // The threshold (2^64 - n) mod n is 2^63 - 1 here: low word 2 is refused, 2^63 - 1 kept.
        {half + 1, {2, maxWord}, half, 2},
    };
    for (const Case& c : cases) {
        ScriptedWords words{c.words};
        SystemRandomSource source = words.source();
        EXPECT_EQ(source.randomBelow(c.bound), c.result) << c.bound;
        EXPECT_EQ(words.used, c.used) << c.bound;
    }
}

#ifdef QT_NO_DEBUG
TEST(SystemRandomSource, BoundZeroGivesZeroWithoutDrawing)
{
    // With no words in the script, any draw would record a failure of its own.
    ScriptedWords words{{}};
    SystemRandomSource source = words.source();
    EXPECT_EQ(source.randomBelow(0), 0u);
    EXPECT_EQ(words.used, 0);
}
#endif

TEST(SystemRandomSource, OperatingSystemSourceStaysInRange)
{
    SystemRandomSource source;
    // Seven slots let a roll from 1 to 6 be its own index. The assertions on the range come first,
    // so the index stays inside the array.
    bool seen[7] = {};
    for (int i = 0; i < 600; ++i) {
        EXPECT_EQ(source.randomBelow(1), 0u);
        const int roll = source.d6();
        ASSERT_GE(roll, 1);
        ASSERT_LE(roll, 6);
        seen[roll] = true;
        const double mass = source.uniform(0.8, 1.04);
        ASSERT_GE(mass, 0.8);
        ASSERT_LE(mass, 1.04);
    }
    for (int face = 1; face <= 6; ++face)
        EXPECT_TRUE(seen[face]) << face;
}

TEST(RandomSource, DieAddsOneToADrawBelowSix)
{
    ScriptedRandomSource dice{{6, 0}, {6, 5}, {6, 2}};
    EXPECT_EQ(dice.d6(), 1);
    EXPECT_EQ(dice.d6(), 6);
    EXPECT_EQ(dice.d6(), 3);
    EXPECT_TRUE(dice.finished());
}

TEST(RandomSource, UniformReachesBothBounds)
{
    // A draw is below 2^53 + 1, so both 0 and 2^53 can come up and the ends of the range are
    // reached exactly. Half the steps give 0.8 + 0.24 / 2 = 0.92.
    constexpr quint64 steps = quint64(1) << 53;
    ScriptedRandomSource source{{steps + 1, 0}, {steps + 1, steps}, {steps + 1, steps / 2},
                                {steps + 1, steps - 1}, {steps + 1, steps}};
    EXPECT_EQ(source.uniform(0.8, 1.04), 0.8);
    EXPECT_EQ(source.uniform(0.8, 1.04), 1.04);
    EXPECT_DOUBLE_EQ(source.uniform(0.8, 1.04), 0.92);
    const double belowTop = source.uniform(0.8, 1.04);
    EXPECT_LE(belowTop, 1.04);
    EXPECT_GT(belowTop, 1.0399999);
    // A range of zero width still takes a draw, the fifth in the script.
    EXPECT_EQ(source.uniform(2.5, 2.5), 2.5);
    EXPECT_TRUE(source.finished());
}

namespace {

void drawWithWrongBound()
{
    ScriptedRandomSource source{{6, 1}};
    // The scripted value comes back despite the wrong bound. This check must hold, because
    // EXPECT_NONFATAL_FAILURE accepts exactly one failure.
    EXPECT_EQ(source.randomBelow(4), 1u);
}

void drawPastTheEnd()
{
    ScriptedRandomSource source;
    source.randomBelow(6);
}

} // namespace

TEST(ScriptedRandomSource, ReportsAWrongBoundAndAnExhaustedScript)
{
    EXPECT_NONFATAL_FAILURE(drawWithWrongBound(), "asked for a value below 4");
    EXPECT_NONFATAL_FAILURE(drawPastTheEnd(), "unscripted draw");
    ScriptedRandomSource source{{6, 0}};
    EXPECT_FALSE(source.finished());
    source.randomBelow(6);
    EXPECT_TRUE(source.finished());
}
