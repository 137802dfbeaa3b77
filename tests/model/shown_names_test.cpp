// Names of the user's as the model's texts show them: on one line, the records keeping them as
// typed.
#include "model/hex_names.h"
#include "model/one_line_text.h"
#include "model/zozuvuzez_universe.h"

#include <gtest/gtest.h>

using namespace kelvara;

namespace {

const UniverseFolder kNowhere(QStringLiteral("/nonexistent-documents"));

} // namespace

TEST(ShownNames, ModelTextsShowNamesOnOneLine)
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
        {"breaks alone", "\r\n", " "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(oneLineText(c.typed), c.shown) << c.what;
        EXPECT_EQ(oneLineText(c.typed, "Unnamed"), c.shown.isEmpty() ? "Unnamed" : c.shown) << c.what;

        HexData hex;
        hex.id = QUuid::createUuid();
        hex.coordinates = {0, 0, 1, 2};
        hex.starSystem.name = c.typed;
        ZozuvuzezUniverse universe(kNowhere);
        universe.setData({hex});
        EXPECT_EQ(systemName(universe, hex.coordinates), c.shown.isEmpty() ? "Unnamed System" : c.shown) << c.what;

        WorldData world;
        world.type = WorldType::planet;
        world.uwp.size = 5;
        world.uwp.population = 9;
        world.name = c.typed;
        const QString shownWorld = c.shown.isEmpty() ? world.typeDisplayName() : c.shown;
        EXPECT_EQ(world.displayName(), shownWorld) << c.what;

        Faction faction;
        faction.id = QUuid::createUuid();
        faction.name = c.typed;
        faction.shortName = "C\tP";
        // The copied summary's heading and factions stay on their lines.
        const QStringList lines = world.markdownSummary(0, 0, {faction}, hex).split(QLatin1Char('\n'));
        EXPECT_EQ(lines.front(), "### `" + shownWorld.toUpper() + "`") << c.what;
        EXPECT_TRUE(lines.contains("**Factions**: " + c.shown + " (C P)")) << c.what;
        EXPECT_EQ(universe.data()[0].starSystem.name, c.typed) << c.what;
    }
}

// The one line costs nothing for a name without control characters: the same shared text comes
// back, with or without a stand-in for an empty name.
TEST(ShownNames, NamesWithoutControlCharactersComeBackShared)
{
    const QString plain = QStringLiteral("Regina \u2014 \u00c9clair \U0001F680");
    EXPECT_TRUE(oneLineText(plain).isSharedWith(plain));
    EXPECT_TRUE(oneLineText(plain, QStringLiteral("Unnamed")).isSharedWith(plain));
}
