// Names of the user's in the world windows' titles and the faction menu: on one line.
#include "model/zozuvuzez_universe.h"
#include "worlds/world_editor.h"
#include "worlds/world_info.h"

#include <gtest/gtest.h>

using namespace kelvara;

// Each typed name takes two paths: as the name of a system and its main world it becomes a window
// title, and as a faction's name it becomes a menu text. A line break, a tab or a CR LF pair turns
// into one space, while bells at the ends vanish.
TEST(ShownNames, WorldWindowTitlesAndFactionMenuShowNamesOnOneLine)
{
    const struct {
        const char* what;
        QString typed;
        QString shown;
    } cases[] = {
        {"a line break", "Castor\nPollux", "Castor Pollux"},
        {"a tab", "Castor\tPollux", "Castor Pollux"},
        {"a bell", "\aCastor Pollux\a", "Castor Pollux"},
        {"CR LF", "Castor\r\nPollux", "Castor Pollux"},
        {"control characters alone", "\a\x1b", ""},
    };
    for (const auto& c : cases) {
        HexData hex;
        hex.id = QUuid::createUuid();
        hex.coordinates = {0, 0, 1, 2};
        hex.starSystem.name = c.typed;
        Star star;
        star.id = QUuid::createUuid();
        WorldData main;
        main.id = QUuid::createUuid();
        main.mainWorld = true;
        main.name = c.typed;
        star.worlds = {main};
        hex.starSystem.stars = {star};
        // The folder need not exist, since the data is handed over directly by setData.
        ZozuvuzezUniverse universe(UniverseFolder(QStringLiteral("/nonexistent-documents")));
        universe.setData({hex});

        const std::optional<WorldInfo> info = WorldInfo::find(universe, hex.coordinates);
        ASSERT_TRUE(info) << c.what;
        // Control characters alone leave nothing to show, so the title falls back to the default
        // one.
        EXPECT_EQ(info->windowTitle(), c.shown.isEmpty() ? WorldInfo::defaultWindowTitle() : c.shown) << c.what;
        // Only the shown text is put on one line; the system's name stays as typed.
        EXPECT_EQ(info->systemName, c.typed) << c.what;

        Faction faction;
        faction.id = QUuid::createUuid();
        faction.name = c.typed;
        faction.shortName = "C\r\nP";
        // The short name is treated alike: "C\r\nP" gives "C P". An empty shown name leaves " (C
        // P)", with its leading space.
        EXPECT_EQ(WorldEditor::factionMenuText(faction), c.shown + " (C P)") << c.what;
    }
}
