// Finding a system by text, centring on it, and selecting systems by clicks.
#include "map_fixtures.h"
#include "starmap/map_state.h"
#include "support/edit_record.h"

#include <gtest/gtest.h>

using namespace kelvara;
using namespace kelvara::test;

namespace {

std::vector<HexData> searchHexes()
{
    // Zeta lies in subsector A, the others in B.
    return {makeHex({0, 0, 1, 2}, "Zeta", {true}), makeHex({0, 0, 9, 1}, "Alpha", {false}),
            makeHex({0, 0, 10, 3}, "Beta", {true})};
}

} // namespace

TEST(MapSearch, FindsByAddressThenNameThenWorldName)
{
    TestUniverse universe(searchHexes());
    test::editRecord(*universe, universe->data(), 2, [](HexData& record) {
        record.starSystem.stars[0].worlds[0].name = "Gamma World";
    });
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

TEST(MapSearch, CentresAtTheGivenScaleAndSelectsWithoutMovingOnAMiss)
{
    TestUniverse universe(searchHexes());
    MapState state;
    EXPECT_FALSE(state.centerOnSearchResult(*universe, "nowhere", QSizeF(800, 600), 0.5));
    EXPECT_FALSE(state.transform.has_value());
    EXPECT_FALSE(state.selectedCoordinate.has_value());

    ASSERT_TRUE(state.centerOnSearchResult(*universe, "beta", QSizeF(800, 600), 0.5));
    ASSERT_TRUE(state.transform.has_value());
    EXPECT_EQ(state.transform->scale, 0.5);
    const QPointF at = state.transform->screenCenter({0, 0, 10, 3}, 60);
    EXPECT_NEAR(at.x(), 400, 1e-9);
    EXPECT_NEAR(at.y(), 300, 1e-9);
    EXPECT_EQ(state.selectedCoordinate, (GalacticCoordinates{0, 0, 10, 3}));
}

TEST(MapSearch, SubmittingQueuesTheTextEvenWhenEmptyOrRepeated)
{
    MapState state;
    state.submitSearch();
    EXPECT_EQ(state.takePendingSearch(), QString());
    EXPECT_FALSE(state.takePendingSearch().has_value());
    state.searchText = "zeta";
    state.submitSearch();
    EXPECT_EQ(state.takePendingSearch(), QStringLiteral("zeta"));
    state.submitSearch();
    EXPECT_EQ(state.takePendingSearch(), QStringLiteral("zeta"));
}

TEST(MapSelection, ClicksSelectVisibleSystemsAndSoundOnlyOnAChange)
{
    TestUniverse universe(searchHexes());
    MapState state;
    state.viewMode = MapViewMode::player;
    const auto lookup = state.visibleHexLookup(*universe);
    const MapTransform transform{0.5, QPointF(30, 40)};
    const QPointF zeta = transform.screenCenter({0, 0, 1, 2}, 60);
    const QPointF beta = transform.screenCenter({0, 0, 10, 3}, 60);
    const QPointF hidden = transform.screenCenter({0, 0, 9, 1}, 60);
    const QPointF empty = transform.screenCenter({0, 0, 5, 5}, 60);

    struct Step {
        QPointF point;
        bool sound;
        std::optional<GalacticCoordinates> selected;
    };
    const std::vector<Step> steps{
        {zeta, true, GalacticCoordinates{0, 0, 1, 2}},
        {zeta + QPointF(5, 5), false, GalacticCoordinates{0, 0, 1, 2}}, // the same system again
        {beta, true, GalacticCoordinates{0, 0, 10, 3}},
        {empty, false, std::nullopt},
        {beta, true, GalacticCoordinates{0, 0, 10, 3}},
        {hidden, false, std::nullopt}, // a hidden system deselects
        {QPointF(1e300, -1e300), false, std::nullopt},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(state.selectSystem(steps[i].point, transform, lookup), steps[i].sound) << i;
        EXPECT_EQ(state.selectedCoordinate, steps[i].selected) << i;
    }
}
