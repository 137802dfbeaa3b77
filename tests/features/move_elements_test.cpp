#include "features/move_elements.h"

#include <gtest/gtest.h>

#include <QString>

using namespace kelvara;

namespace {

std::string moved(const std::string& elements, const QList<int>& offsets, int destination)
{
    const std::vector<char> before(elements.begin(), elements.end());
    const std::vector<char> after = moveElements(before, offsets, destination);
    return std::string(after.begin(), after.end());
}

} // namespace

TEST(MoveElements, MovesToTheOffsetCountedBeforeTheMove)
{
    struct Case {
        QList<int> offsets;
        int destination;
        const char* expected;
    };
    const Case cases[] = {
        // One element up, down, and onto its own place.
        {{2}, 0, "cabde"},
        {{0}, 3, "bcade"},
        {{0}, 5, "bcdea"},
        {{4}, 0, "eabcd"},
        {{1}, 1, "abcde"},
        {{1}, 2, "abcde"},
        {{1}, 3, "acbde"},
        {{3}, 2, "abdce"},
        // Several elements keep their relative order, whatever the order of the offsets.
        {{0, 2}, 5, "bdeac"},
        {{4, 1}, 0, "beacd"},
        {{1, 3}, 3, "acbde"},
        {{1, 3}, 2, "abdce"},
        {{0, 4}, 2, "baecd"},
        {{0, 1, 2, 3, 4}, 2, "abcde"},
        // Repeats, offsets outside the list and destinations beyond its ends.
        {{2, 2}, 0, "cabde"},
        {{-1, 7}, 0, "abcde"},
        {{1}, 99, "acdeb"},
        {{3}, -4, "dabce"},
        {{}, 3, "abcde"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "destination " << c.destination);
        EXPECT_EQ(moved("abcde", c.offsets, c.destination), c.expected);
    }
}

TEST(MoveElements, EmptyAndSingleListsStayAsTheyAre)
{
    EXPECT_EQ(moved("", {0}, 0), "");
    EXPECT_EQ(moved("a", {0}, 0), "a");
    EXPECT_EQ(moved("a", {0}, 1), "a");
}
