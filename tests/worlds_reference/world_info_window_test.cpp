/*
 * Follows a world window through the life of its hex: shown, deleted, restored, renamed, and
 * looked up in another universe. The window is given a universe and coordinates and searches again
 * when the data changes, so the tests edit the universe and then read the window. It shows either
 * a sheet or an empty state, and panel() is null in the second case. Since a sheet can be
 * replaced, the tests ask for panel() anew after an edit.
 */
#include "worlds/widgets/world_info_window.h"
#include "worlds/widgets/world_info_panel.h"

#include "model/zozuvuzez_universe.h"
#include "widgets/empty_state.h"
#include "widgets/parameter_label.h"
#include "widgets/parameter_strip.h"
#include "widgets/symbol_icon.h"
#include "worlds/widgets/density_line.h"
#include "worlds/widgets/uwp_view.h"
#include "support/edit_record.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QStackedLayout>

using namespace kelvara;

namespace {

const UniverseFolder kNowhere(QStringLiteral("/nonexistent-documents"));
const GalacticCoordinates kAt{0, -1, 12, 34};

// The system and its world have different names, so a test can tell the window title, taken from
// the system, from the name on the sheet. Fields that are not set here appear as 0 in the profile
// line.
HexData reginaHex()
{
    WorldData world;
    world.id = QUuid::createUuid();
    world.name = QStringLiteral("Regina");
    world.mainWorld = true;
    world.prevalentRace = Race::vargr;
    world.uwp.starport = Starport::typeA;
    world.uwp.size = 8;
    world.uwp.bases = {Base::navalBase};
    world.uwp.density = 1.05;
    world.dayLength = 30;
    world.yearLength = 9000;
    world.tradeClasses = {TradeClass::rich};
    Star star;
    star.worlds = {world};
    HexData hex;
    hex.id = QUuid::createUuid();
    hex.coordinates = kAt;
    hex.starSystem.id = QUuid::createUuid();
    hex.starSystem.name = QStringLiteral("Regina System");
    hex.starSystem.stars = {star};
    // Belts and gas giants end up as single characters in the profile line: 11 becomes B and 2
    // stays 2, which gives the end of the group 0B2.
    hex.starSystem.planetoidBelts = 11;
    hex.starSystem.gasGiant = 2;
    return hex;
}

// True when three things agree: the empty state is the page on top, there is no panel, and no
// world is reported as shown. A false result means that at least one of them differs, so tests
// that read the sheet also check panel(). The cast is unchecked and relies on the window having a
// stacked layout.
bool showsNoWorld(const WorldInfoWindow& window)
{
    const auto* stack = static_cast<const QStackedLayout*>(window.layout());
    return stack->currentWidget() == window.emptyState() && window.panel() == nullptr
        && !window.shown().has_value();
}

// Returns a reference into the hex, so a change made through it is a change of the record. The hex
// needs at least one star with one world, as reginaHex() provides.
WorldData& mainWorldOf(HexData& hex)
{
    return hex.starSystem.stars.front().worlds.front();
}

} // namespace

TEST(WorldInfoWindow, ShowsTheSheetOfTheHexsMainWorld)
{
    ZozuvuzezUniverse universe(kNowhere);
    universe.setData({reginaHex()});
    WorldInfoWindow window(&universe, kAt);
    // Ends the test before the null panel would be used.
    ASSERT_NE(window.panel(), nullptr);
    EXPECT_FALSE(showsNoWorld(window));
    EXPECT_EQ(window.windowTitle(), "Regina System");
    EXPECT_EQ(window.panel()->nameLabel()->text(), "Regina");
    EXPECT_EQ(window.panel()->raceLabel()->text(), "PR: Vargr");
    ASSERT_EQ(window.panel()->rows().size(), 15);
    // The rows come as plain widgets in the order of the sheet, and the cast gives null if the
    // widget at that place is of another class. Hence the check for null before it is used.
    auto* bases = qobject_cast<ParameterLabel*>(window.panel()->rows().at(1));
    ASSERT_NE(bases, nullptr);
    EXPECT_EQ(bases->title(), "Bases");
    EXPECT_EQ(bases->parameter(), "K: Naval Base");
    auto* density = qobject_cast<DensityLine*>(window.panel()->rows().at(3));
    ASSERT_NE(density, nullptr);
    EXPECT_EQ(density->densityText(), "1.05");
    // The trade classes start a line of their own.
    EXPECT_EQ(window.panel()->profileLine()->lineText(), "A800000-0 K 0B2 D:30h\\Y:1.0y\n[Ri]");
    // Day and year share one row, so this widget holds two titles and two values.
    auto* dayAndYear = qobject_cast<ParameterStrip*>(window.panel()->rows().at(5));
    ASSERT_NE(dayAndYear, nullptr);
    EXPECT_EQ(dayAndYear->titles(), (QStringList{"Day", "Year"}));
    EXPECT_EQ(dayAndYear->parameters(), (QStringList{"30 Std. hr", "1.0 Std. years"}));
}

TEST(WorldInfoWindow, TurnsToNoWorldAndBackAsTheHexComesAndGoes)
{
    ZozuvuzezUniverse universe(kNowhere);
    const HexData hex = reginaHex();
    universe.setData({hex});
    WorldInfoWindow window(&universe, kAt);
    ASSERT_FALSE(showsNoWorld(window));
    // The empty state can be asked for even while a sheet is on display.
    EXPECT_EQ(window.emptyState()->title(), "No World");
    EXPECT_EQ(window.emptyState()->symbol(), "questionmark.circle");
    // A misspelt symbol name would match nothing in the set of symbols.
    EXPECT_TRUE(isKnownSymbol(window.emptyState()->symbol()));

    // The hex is deleted.
    universe.setData({});
    EXPECT_TRUE(showsNoWorld(window));
    EXPECT_EQ(window.windowTitle(), "World Info");

    // It comes back.
    universe.append(hex);
    // The window kept its coordinates while the hex was gone, so the same hex is found again
    // without a new call to the window.
    EXPECT_FALSE(showsNoWorld(window));
    EXPECT_EQ(window.windowTitle(), "Regina System");

    // Its system loses the main world, then gets it back.
    test::editRecord(universe, universe.data(), 0, [](HexData& edited) { mainWorldOf(edited).mainWorld = false; });
    EXPECT_TRUE(showsNoWorld(window));
    EXPECT_EQ(window.windowTitle(), "World Info");
    test::editRecord(universe, universe.data(), 0, [](HexData& edited) { mainWorldOf(edited).mainWorld = true; });
    // The panel was null a moment ago and is fetched again, not kept from before.
    ASSERT_NE(window.panel(), nullptr);
    EXPECT_EQ(window.panel()->nameLabel()->text(), "Regina");
}

TEST(WorldInfoWindow, TitleFollowsTheSystemName)
{
    ZozuvuzezUniverse universe(kNowhere);
    universe.setData({reginaHex()});
    WorldInfoWindow window(&universe, kAt);
    test::editRecord(universe, universe.data(), 0, [](HexData& record) { record.starSystem.name = "Ruie"; });
    EXPECT_EQ(window.windowTitle(), "Ruie");
    test::editRecord(universe, universe.data(), 0, [](HexData& record) { record.starSystem.name.clear(); });
    // The general title appears here although a world is on display, so the title alone does not
    // tell the two states apart.
    EXPECT_EQ(window.windowTitle(), "World Info");
    EXPECT_FALSE(showsNoWorld(window));

    // A changed world gives a new sheet.
    test::editRecord(universe, universe.data(), 0, [](HexData& hex) { mainWorldOf(hex).name = "Efate"; });
    EXPECT_EQ(window.panel()->nameLabel()->text(), "Efate");
}

TEST(WorldInfoWindow, WithoutCoordinatesOrUniverseShowsNoWorld)
{
    ZozuvuzezUniverse universe(kNowhere);
    universe.setData({reginaHex()});
    WorldInfoWindow withoutCoordinates(&universe, std::nullopt);
    EXPECT_TRUE(showsNoWorld(withoutCoordinates));
    EXPECT_EQ(withoutCoordinates.windowTitle(), "World Info");
    // A null universe is accepted and gives the empty state, just as missing coordinates do.
    WorldInfoWindow withoutUniverse(nullptr, kAt);
    EXPECT_TRUE(showsNoWorld(withoutUniverse));
}

TEST(WorldInfoWindow, FollowsAnotherUniverseAtTheSameCoordinates)
{
    ZozuvuzezUniverse first(kNowhere);
    first.setData({reginaHex()});
    ZozuvuzezUniverse second(kNowhere);
    // The window is declared after both universes, so it is destroyed before them.
    WorldInfoWindow window(&first, kAt);
    // The second universe has no data yet, so the sheet has to go at once, without waiting for a
    // change there.
    window.setUniverse(&second);
    EXPECT_TRUE(showsNoWorld(window));
    // Only the current universe counts.
    test::editRecord(first, first.data(), 0, [](HexData& record) { record.starSystem.name = "Elsewhere"; });
    EXPECT_EQ(window.windowTitle(), "World Info");
    // The coordinates given at construction still apply after the switch, and the new universe is
    // now the one being watched.
    second.setData({reginaHex()});
    EXPECT_EQ(window.windowTitle(), "Regina System");
}
