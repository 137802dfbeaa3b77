// The texts of the selected system's card: title, hex line, main world, tags, factions and the
// Markdown summary that is copied.
#include "map_fixtures.h"
#include "model/galactic_coordinates.h"
#include "starmap/system_overlay_card_content.h"

#include <gtest/gtest.h>

using namespace kelvara;
using namespace kelvara::test;

// Capitals mark a main world with a population of 9 or more. Each case builds a hex with the name
// and population and then sets the main world flag by hand.
TEST(SystemOverlayCardContent, TitleFollowsTheNameAndThePopulation)
{
    TestUniverse universe;
    struct Case {
        QString name;
        qint64 population;
        bool mainWorld;
        QString expected;
    };
    // The pairs 8 and 9 stand on both sides of the limit. Without a main world a population of 9
    // has no effect. An empty name is replaced first, so the placeholder follows the same rule and
    // turns to capitals too.
    const std::vector<Case> cases{
        {"Vesta", 9, true, "VESTA"},
        {"Vesta", 12, true, "VESTA"},
        {"Vesta", 8, true, "Vesta"},
        {"Vesta", 9, false, "Vesta"},
        {"", 8, true, "Unnamed System"},
        {"", 9, true, "UNNAMED SYSTEM"},
    };
    for (const Case& c : cases) {
        HexData hex = makeHex({0, 0, 1, 2}, c.name, {}, c.population);
        hex.starSystem.stars[0].worlds[0].mainWorld = c.mainWorld;
        EXPECT_EQ(SystemOverlayCardContent::make(*universe, hex).title, c.expected) << c.expected.toStdString();
    }
}

// Column and row are padded to two digits, so 1, 2 reads 0102. The sector {1, -1} reads 1A, the
// negative one as a letter. The two hexes lie at opposite ends of a sector and so give the first
// and the last letter, A and P.
TEST(SystemOverlayCardContent, HexLineNamesTheAddressAndTheSubsector)
{
    TestUniverse universe;
    EXPECT_EQ(SystemOverlayCardContent::make(*universe, makeHex({0, 0, 1, 2}, "A")).hexLine,
              "HEX 00-0102 Subsector-A");
    EXPECT_EQ(SystemOverlayCardContent::make(*universe, makeHex({1, -1, 32, 40}, "B")).hexLine,
              "HEX 1A-3240 Subsector-P");
}

TEST(SystemOverlayCardContent, MainWorldSection)
{
    TestUniverse universe;
    Faction guild;
    guild.id = QUuid::createUuid();
    guild.name = "Guild";
    Faction navy;
    navy.id = QUuid::createUuid();
    navy.name = "Navy";
    // The universe lists guild before navy and the world the other way round, so the order found
    // below can only come from the world.
    universe->setFactions({guild, navy});

    HexData hex = makeHex({0, 0, 3, 4}, "Vesta");
    hex.starSystem.planetoidBelts = 2;
    hex.starSystem.gasGiant = 11;
    // This is a reference into the hex, so the later changes to the name and the main world flag
    // reach the cards made from it. It stays valid as long as the stars and worlds are not added
    // to or removed.
    WorldData& world = hex.starSystem.stars[0].worlds[0];
    world.uwp.populationMultiplier = 3;
    world.worldTags = {WorldTag::hostileBiosphere, WorldTag::alienRuins};
    // A faction that no longer exists gets no chip; the others keep their order.
    world.factionIDs = {navy.id, QUuid::createUuid(), guild.id};

    const SystemOverlayCardContent content = SystemOverlayCardContent::make(*universe, hex);
    ASSERT_TRUE(content.mainWorld.has_value());
    EXPECT_EQ(content.mainWorldName, "Vesta Prime");
    // The middle group reads 3 for the population multiplier, 2 for the belts and B for 11 gas
    // giants, since each count takes a single character. The other parts come from the world's own
    // functions, so this checks how they are put together.
    EXPECT_EQ(content.mainWorldProfile, world.uwp.code() + " 32B " + world.compactDayYearText() + "\n["
                                            + world.tradeClassCodes() + "]");
    EXPECT_EQ(content.mainWorldTagNames, (QStringList{"Hostile-biosphere", "Alien-ruins"}));
    // Three ids went in and one is unknown, so two remain; the assertion guards the indexing
    // below.
    ASSERT_EQ(content.mainWorldFactions.size(), 2u);
    EXPECT_EQ(content.mainWorldFactions[0].name, "Navy");
    EXPECT_EQ(content.mainWorldFactions[1].name, "Guild");

    world.name.clear();
    // A main world without a name shows a dash, unlike a system with no main world at all, tried
    // next.
    EXPECT_EQ(SystemOverlayCardContent::make(*universe, hex).mainWorldName, "\u2013");

    world.mainWorld = false;
    const SystemOverlayCardContent none = SystemOverlayCardContent::make(*universe, hex);
    EXPECT_FALSE(none.mainWorld.has_value());
    EXPECT_EQ(none.mainWorldName, "No main world");
    EXPECT_EQ(none.mainWorldProfile, "");
    EXPECT_TRUE(none.mainWorldTagNames.isEmpty());
    EXPECT_TRUE(none.mainWorldFactions.empty());
    // The empty optional may be passed on as it is: the copied text is then empty as well.
    EXPECT_EQ(SystemOverlayCardContent::mainWorldMarkdown(*universe, hex, none.mainWorld), "");
}

TEST(SystemOverlayCardContent, CopiedTextIsTheMainWorldsMarkdownWithTodaysFactions)
{
    TestUniverse universe;
    Faction guild;
    guild.id = QUuid::createUuid();
    guild.name = "Guild";
    universe->setFactions({guild});
    HexData hex = makeHex({0, 0, 3, 4}, "Vesta");
    hex.starSystem.gasGiant = 2;
    hex.starSystem.stars[0].worlds[0].factionIDs = {guild.id};
    const SystemOverlayCardContent content = SystemOverlayCardContent::make(*universe, hex);

    // The world refers to the faction by id, so the new name is found under the same id. The
    // card's content was made before this, which shows that the text looks up the factions when it
    // is asked for, not when the card is made.
    guild.name = "Renamed Guild";
    universe->setFactions({guild});
    const QString text = SystemOverlayCardContent::mainWorldMarkdown(*universe, hex, content.mainWorld);
    // The 2 is the number of gas giants set above, and the faction is passed with its new name.
    EXPECT_EQ(text, content.mainWorld->markdownSummary(0, 2, {guild}, hex));
    EXPECT_TRUE(text.contains("Renamed Guild"));
}
