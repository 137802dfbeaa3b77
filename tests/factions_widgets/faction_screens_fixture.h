// The main window's content on a documents folder of the test's own, with the faction, faction
// list and rutter screens (the other tools stand in), and helpers that drive it as a user does.
#pragma once

#include "factions/widgets/faction_editing_view.h"
#include "factions/widgets/faction_lists_view.h"
#include "factions/widgets/rutters_view.h"
#include "support/screenshot.h"
#include "support/stand_in_screens.h"
#include "support/window_content_fixture.h"

namespace kelvara::test {

class FactionScreensTest : public WindowContentTest {
protected:
    FactionScreensTest() : WindowContentTest(screens()) {}

    static DetailScreens screens()
    {
        DetailScreens screens = standInScreens();
        screens.rutters = [](ZozuvuzezUniverse& universe) -> QWidget* { return new RuttersView(universe); };
        screens.factionLists = [](ZozuvuzezUniverse& universe) -> QWidget* { return new FactionListsView(universe); };
        screens.factionEditor = [](ZozuvuzezUniverse& universe, const std::optional<Faction>& editingFaction) -> QWidget* {
            return new FactionEditingView(universe, editingFaction);
        };
        return screens;
    }
};

} // namespace kelvara::test
