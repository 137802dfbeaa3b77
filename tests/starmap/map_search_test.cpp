// Finding a system by text among the visible ones.
#include "map_fixtures.h"
#include "starmap/map_state.h"

#include <gtest/gtest.h>

using namespace kelvara;
using namespace kelvara::test;

TEST(MapSearch, FindsByAddressThenNameThenWorldName)
{
    TestUniverse universe(searchHexes());
    universe->modifyData([](std::vector<HexData>& data) { data[2].starSystem.stars[0].worlds[0].name = "Gamma World"; });
    MapState state;
    struct Case {
        QString text;
        QString expected; // empty: none found
    };
    const std::vector<Case> cases{
        {"a", "Zeta"},              // "00-0102 A" holds an a before any name is compared
        {"alpha", "Alpha"},
        {"ALPHA", "Alpha"},
        {"  zeta prime \n", "Zeta"}, // trimmed; a world's name
        {"gamma", "Beta"},
        {"00-0903 b", ""},
        {"00-0901 B", "Alpha"},
        {"", ""},
        {" \t\n", ""},
        {"nowhere", ""},
    };
    for (const Case& c : cases) {
        const HexData* found = state.findSystem(*universe, c.text);
        EXPECT_EQ(found ? found->starSystem.name : QString(), c.expected) << c.text.toStdString();
    }
    // Only visible systems are searched.
    state.viewMode = MapViewMode::player;
    EXPECT_EQ(state.findSystem(*universe, "alpha"), nullptr);
}
