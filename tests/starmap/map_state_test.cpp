// Which systems, rutters, labels and categories the map shows for each view and filter.
#include "map_fixtures.h"
#include "starmap/map_state.h"

#include <gtest/gtest.h>

using namespace kelvara;
using namespace kelvara::test;

namespace {

// Checks which hexes, rutters and labels MapState lets through for a view mode, a set of switches
// and a choice of factions, and which extent and lookup follow from the visible hexes. Each test
// fills a small TestUniverse, sets the fields of a MapState directly and compares names, indices
// or counts. For hexes the view mode and awareness are applied first and the faction step after
// them. hexAt keeps the addresses in sector 0, 0, so only column and row vary.
GalacticCoordinates hexAt(qint64 column, qint64 row) { return {0, 0, column, row}; }

// Z knows only the first power, S only the second, O only other powers, N none, ZS the first two.
std::vector<HexData> awarenessHexes()
{
    return {makeHex(hexAt(1, 1), "Z", {true, false, false}), makeHex(hexAt(2, 1), "S", {false, true, false}),
            makeHex(hexAt(3, 1), "O", {false, false, true}), makeHex(hexAt(4, 1), "N", {}),
            makeHex(hexAt(5, 1), "ZS", {true, true, false})};
}

} // namespace

TEST(MapStateVisibility, FollowsTheViewModeAndTheAwarenessSwitches)
{
    TestUniverse universe(awarenessHexes());
    struct Case {
        MapViewMode mode;
        bool zozuvuzezs, sathar, other;
        QStringList expected;
    };
    // In the referee view a hex stays while at least one power that knows it is switched on, so
    // "ZS" survives losing either of its two. "N", known to none, shows only while all three
    // switches are on. The expected names keep the order of the universe's data.
    const std::vector<Case> cases{
        {MapViewMode::referee, true, true, true, {"Z", "S", "O", "N", "ZS"}},
        {MapViewMode::referee, false, true, true, {"S", "O", "ZS"}},
        {MapViewMode::referee, true, false, false, {"Z", "ZS"}},
        {MapViewMode::referee, false, false, true, {"O"}},
        {MapViewMode::referee, false, false, false, {}},
        // The switches play no part in the player view.
        {MapViewMode::player, true, true, true, {"Z", "ZS"}},
        {MapViewMode::player, false, false, false, {"Z", "ZS"}},
    };
    for (const Case& c : cases) {
        MapState state;
        state.viewMode = c.mode;
        state.showZozuvuzezs = c.zozuvuzezs;
        state.showSathar = c.sathar;
        state.showOther = c.other;
        EXPECT_EQ(namesOf(state.visibleHexes(*universe)), c.expected)
            << rawValue(c.mode).toStdString() << " " << c.zozuvuzezs << c.sathar << c.other;
    }
}

TEST(MapStateVisibility, EmptyUniversesAndUnawarePlayersShowNothing)
{
    TestUniverse empty;
    // The other two powers know this hex, but the player view asks only about the first, so it
    // stays hidden there.
    TestUniverse unknown(std::vector<HexData>{makeHex(hexAt(1, 1), "N", {false, true, true})});
    for (MapViewMode mode : allCases<MapViewMode>()) {
        MapState state;
        state.viewMode = mode;
        EXPECT_TRUE(state.visibleHexes(*empty).empty());
        EXPECT_EQ(state.visibleHexes(*unknown).size(), mode == MapViewMode::referee ? 1u : 0u);
    }
}

TEST(MapStateVisibility, TheFactionStepKeepsHomeworldsChartedRutterEndsAndMemberWorlds)
{
    Faction chosen;
    chosen.id = QUuid::createUuid();
    chosen.name = "Chosen";
    chosen.homeworld = hexAt(1, 1);
    Faction otherFaction;
    otherFaction.id = QUuid::createUuid();

    // Each hex tests one reason to be kept or dropped: the faction's homeworld, the end of a
    // charted rutter, the end of an uncharted one, a member world, no tie at all, and a member
    // that is only a satellite.
    std::vector<HexData> hexes{makeHex(hexAt(1, 1), "Home"), makeHex(hexAt(2, 2), "RouteEnd"),
                               makeHex(hexAt(3, 3), "Uncharted"), makeHex(hexAt(4, 4), "Member"),
                               makeHex(hexAt(5, 5), "Stranger"), makeHex(hexAt(6, 6), "Satellite member")};
    // The chosen faction comes second, so looking at the first identifier alone would miss it.
    hexes[3].starSystem.stars[0].worlds[0].factionIDs = {otherFaction.id, chosen.id};
    // Only top-level worlds count.
    WorldData moon;
    moon.factionIDs = {chosen.id};
    hexes[5].starSystem.stars[0].worlds[0].satellites.push_back(moon);

    TestUniverse universe(hexes);
    // Selected identifiers are looked up among these factions. Without them the selection would
    // name nothing and the faction step would be skipped.
    universe->setFactions({chosen, otherFaction});
    Rutter charted;
    charted.factionID = chosen.id;
    charted.start = hexAt(2, 2);
    // No system lies at this address; the start alone has to be enough to keep "RouteEnd".
    charted.end = hexAt(9, 9);
    charted.age = RutterAge::recent;
    // A copy keeps the faction and the far end the same, so the start and the age are the only
    // differences.
    Rutter uncharted = charted;
    uncharted.start = hexAt(3, 3);
    uncharted.age = RutterAge::uncharted;
    universe->setRutters({charted, uncharted});

    MapState state;
    state.selectedFactionIDs = {chosen.id};
    EXPECT_EQ(namesOf(state.visibleHexes(*universe)), QStringList({"Home", "RouteEnd", "Member"}));
    ASSERT_EQ(state.selectedFactions(*universe).size(), 1u);

    // The awareness step still applies first.
    state.showOther = false;
    // These hexes are known to no power, so a single switch turned off removes them all, even the
    // homeworld, before the faction step could keep them.
    EXPECT_TRUE(state.visibleHexes(*universe).empty());

    // Identifiers that name no faction: no faction step, every hex shows, and no rutter does.
    MapState stale;
    stale.selectedFactionIDs = {QUuid::createUuid()};
    EXPECT_TRUE(stale.selectedFactions(*universe).empty());
    EXPECT_EQ(stale.visibleHexes(*universe).size(), hexes.size());
    // Rutters are matched against the selected identifiers themselves, with no lookup of factions.
    // An unknown identifier therefore matches none, while for hexes the same selection has no
    // effect.
    EXPECT_TRUE(stale.visibleRutters(*universe).empty());
}

TEST(MapStateRutters, VisibleRuttersInBothViews)
{
    const QUuid owner = QUuid::createUuid();
    const QUuid otherOwner = QUuid::createUuid();
    TestUniverse universe(std::vector<HexData>{makeHex(hexAt(1, 1), "A", {true}), makeHex(hexAt(2, 1), "B", {true}),
                                               makeHex(hexAt(3, 1), "Hidden", {false})});
    const auto rutter = [](QUuid factionID, GalacticCoordinates start, GalacticCoordinates end, bool main,
                           RutterAge age) {
        Rutter r;
        r.id = QUuid::createUuid();
        r.factionID = factionID;
        r.start = start;
        r.end = end;
        r.mainTradeRoute = main;
        r.age = age;
        return r;
    };
    // 0 main between visible ends, 1 not main, 2 main to a hidden end, 3 main but uncharted, 4 other owner.
    universe->setRutters({rutter(owner, hexAt(1, 1), hexAt(2, 1), true, RutterAge::recent),
                          rutter(owner, hexAt(1, 1), hexAt(2, 1), false, RutterAge::fivePlus),
                          rutter(owner, hexAt(1, 1), hexAt(3, 1), true, RutterAge::oneToFive),
                          rutter(owner, hexAt(1, 1), hexAt(2, 1), true, RutterAge::uncharted),
                          rutter(otherOwner, hexAt(2, 1), hexAt(3, 1), false, RutterAge::lessThanOne)});
    const auto indices = [&](const MapState& state) {
        std::vector<size_t> result;
        // Pointer subtraction gives the index, which works because the returned pointers lead into
        // the universe's own vector. It would be undefined if visibleRutters pointed to copies.
        for (const Rutter* r : state.visibleRutters(*universe))
            result.push_back(size_t(r - universe->rutters().data()));
        return result;
    };
    struct Case {
        MapViewMode mode;
        bool showRutters;
        bool filterOwner;
        std::vector<size_t> expected;
    };
    // The player sees a rutter only if it is a main route, is charted and has both ends visible,
    // which leaves 0. The referee needs only a charted one, so 3 alone is missing from the
    // unfiltered list.
    const std::vector<Case> cases{
        {MapViewMode::referee, true, false, {0, 1, 2, 4}},
        {MapViewMode::referee, true, true, {0, 1, 2}},
        {MapViewMode::referee, false, false, {}},
        {MapViewMode::player, true, false, {0}},
        // The faction filter plays no part in the player view.
        {MapViewMode::player, true, true, {0}},
        {MapViewMode::player, false, false, {}},
    };
    for (const Case& c : cases) {
        MapState state;
        state.viewMode = c.mode;
        state.showRutters = c.showRutters;
        // This universe has no factions set, yet the filter still works, since a rutter's owner is
        // compared by identifier.
        if (c.filterOwner)
            state.selectedFactionIDs = {owner};
        EXPECT_EQ(indices(state), c.expected) << rawValue(c.mode).toStdString() << c.showRutters << c.filterOwner;
    }
}

TEST(MapStateLabels, HiddenCategoriesAndTheCategoryOrderWithTheEmptyCategoryLast)
{
    TestUniverse universe;
    std::vector<StarmapLabel> labels;
    // "beta" appears twice on purpose: five labels must give four categories.
    for (const char* category : {"beta", "Alpha", "", "beta", "\xEF\xBD\x9A" /* fullwidth z, above surrogates */}) {
        StarmapLabel label;
        label.id = QUuid::createUuid();
        label.text = QStringLiteral("label");
        label.category = QString::fromUtf8(category);
        labels.push_back(label);
    }
    universe->setStarmapLabels(labels);
    MapState state;
    EXPECT_EQ(state.labelCategories(*universe), QStringList({"Alpha", "beta", QString::fromUtf8("\xEF\xBD\x9A"), ""}));
    // Case is ignored here: by plain character codes "Beta" would come before "alpha".
    EXPECT_TRUE(MapState::labelCategoryOrder("alpha", "Beta"));
    EXPECT_FALSE(MapState::labelCategoryOrder("", "zzz"));
    EXPECT_TRUE(MapState::labelCategoryOrder("zzz", ""));
    // A sort needs a strict order, so a category must not come before itself, the empty one
    // included.
    EXPECT_FALSE(MapState::labelCategoryOrder("", ""));

    EXPECT_EQ(state.visibleLabels(*universe).size(), 5u);
    // This hides both "beta" labels and the one without a category, leaving two of five.
    universe->setHiddenLabelCategories({"beta", ""});
    ASSERT_EQ(state.visibleLabels(*universe).size(), 2u);
    EXPECT_EQ(state.visibleLabels(*universe)[0]->category, "Alpha");
    // The filter applies in the player view too; the switch hides every label.
    state.viewMode = MapViewMode::player;
    EXPECT_EQ(state.visibleLabels(*universe).size(), 2u);
    state.showLabels = false;
    EXPECT_TRUE(state.visibleLabels(*universe).empty());
}

TEST(MapStateExtent, PadsTheVisibleSystemsAndFallsBackToTheOrigin)
{
    MapState state;
    TestUniverse empty;
    // With nothing visible the extent is the origin cell with the usual two cells of padding on
    // each side.
    EXPECT_EQ(state.gridExtent(*empty), (GridExtent{-2, 2, -2, 2}));

    // Global columns 3 and 10, global rows -5 and 7.
    TestUniverse universe(std::vector<HexData>{makeHex(GalacticCoordinates::fromGlobal(3, -5), "a"),
                                               makeHex(GalacticCoordinates::fromGlobal(10, 7), "b")});
    // Two cells are added on every side: columns 3 to 10 become 1 to 12, and rows -5 to 7 become
    // -7 to 9.
    EXPECT_EQ(state.gridExtent(*universe), (GridExtent{1, 12, -7, 9}));

    // Only visible systems count.
    state.viewMode = MapViewMode::player;
    EXPECT_EQ(state.gridExtent(*universe), (GridExtent{-2, 2, -2, 2}));

    // Addresses whose cells do not fit 64 bits are left out, and the padding never overflows.
    state.viewMode = MapViewMode::referee;
    // The first address overflows when its sector is multiplied by 32 columns. The second is the
    // largest sector that still fits: (2^58 - 1) * 32 is 32 short of 2^63, so it is kept and lies
    // right at the limit.
    TestUniverse huge(std::vector<HexData>{makeHex({std::numeric_limits<qint64>::max(), 0, 1, 1}, "far"),
                                           makeHex({std::numeric_limits<qint64>::max() / 32, 0, 1, 1}, "edge")});
    const GridExtent extent = state.gridExtent(*huge);
    // If an addition wrapped around, the maximum would turn negative and fall below the minimum,
    // which these comparisons would show.
    EXPECT_LT(extent.minColumn, extent.maxColumn);
    EXPECT_LT(extent.minRow, extent.maxRow);
}

TEST(MapStateLookup, KeepsOneRecordForDuplicateCoordinates)
{
    TestUniverse universe(std::vector<HexData>{makeHex(hexAt(1, 1), "first"), makeHex(hexAt(1, 1), "second")});
    const MapState state;
    const auto lookup = state.visibleHexLookup(*universe);
    ASSERT_EQ(lookup.size(), 1u);
    // The record that comes first in the data wins; a later one with the same address must not
    // replace it.
    EXPECT_EQ(lookup.at(hexAt(1, 1))->starSystem.name, "first");
}
