// Gravity, derived lines, race, bases, world tags and factions of the world editor.
#include "worlds/world_editor.h"

#include "model/faction.h"
#include "support/scripted_random_source.h"

#include <gtest/gtest.h>

#include <QUuid>

namespace kelvara {
namespace {

// Gravity is density times size divided by 8, so at size 8 density and gravity are the same
// number.
WorldData planet(qint64 size, double density)
{
    WorldData world;
    world.type = WorldType::planet;
    world.uwp.size = size;
    world.uwp.atmosphere = 6;
    world.uwp.hydrographics = 5;
    world.uwp.density = density;
    return world;
}

QStringList gravityTexts(const WorldEditor& editor)
{
    QStringList texts;
    for (double gravity : editor.gravityChoices())
        texts << WorldEditor::gravityChoiceText(gravity);
    return texts;
}

TEST(WorldEditorGravity, ChoicesAreTheDensitiesOfTheTypeTimesTheSize)
{
    const WorldEditor size8(planet(8, 0.97), 0, 0);
    EXPECT_TRUE(size8.gravityEditable());
    EXPECT_EQ(gravityTexts(size8), (QStringList{"0.85 G", "0.90 G", "0.95 G", "1.00 G", "1.05 G"}));
    EXPECT_EQ(size8.gravitySelection(), 2);
    EXPECT_EQ(size8.gravityText(), "0.97 G");

    const WorldEditor size4(planet(4, 0.9), 0, 0);
    // Size 4 halves each density. The half of 0.85 prints as 0.42 and the half of 1.05 as 0.53,
    // because as doubles 0.425 lies just below and 0.525 just above the tie.
    EXPECT_EQ(gravityTexts(size4), (QStringList{"0.42 G", "0.45 G", "0.47 G", "0.50 G", "0.53 G"}));
    EXPECT_EQ(size4.gravitySelection(), 1);

    WorldData giant = planet(8, 0.2);
    giant.type = WorldType::smallGasGiant;
    const WorldEditor smallGiant(giant, 0, 0);
    EXPECT_EQ(gravityTexts(smallGiant), (QStringList{"0.15 G", "0.20 G", "0.25 G"}));
    EXPECT_EQ(smallGiant.gravitySelection(), 1);
}

// 0.97 is 0.02 away from 0.95 and 0.03 from 1.00, so index 2 wins; for 0.98 it is the other way
// round. A density outside the list, such as 5.0 or -3.0, takes the entry at the nearer end.
TEST(WorldEditorGravity, SelectionIsTheNearestDensityTheLowerOnATie)
{
    struct Case {
        double stored;
        int index;
    };
    for (const Case& c : {Case{0.0, 0}, Case{0.86, 0}, Case{0.9, 1}, Case{0.97, 2}, Case{0.98, 3},
                          Case{1.049, 4}, Case{5.0, 4}, Case{-3.0, 0}}) {
        EXPECT_EQ(WorldEditor(planet(8, c.stored), 0, 0).gravitySelection(), c.index) << c.stored;
    }
    // 0.875 lies halfway between 0.85 and 0.9 as well as doubles allow; either way the lower
    // density wins unless the later one is strictly nearer.
    const int halfway = *WorldEditor(planet(8, 0.875), 0, 0).gravitySelection();
    EXPECT_TRUE(halfway == 0 || std::abs(0.9 - 0.875) < std::abs(0.85 - 0.875));
}

TEST(WorldEditorGravity, ChoosingAGravityStoresItsDensityAndNothingElse)
{
    WorldData world = planet(4, 0.9);
    // The class list is part of the world comparison below. Choosing a gravity must leave it as it
    // stands, whereas a digit change derives it again.
    world.tradeClasses = {TradeClass::garden};
    WorldEditor editor(world, 0, 0);
    // The checks that follow rest on index 3 being 0.50 G, which at size 4 is density 1.0, so the
    // test stops here if it is another entry.
    ASSERT_EQ(WorldEditor::gravityChoiceText(editor.gravityChoices()[3]), "0.50 G");
    editor.chooseGravity(3);
    EXPECT_EQ(editor.world().uwp.density, 1.0);
    world.uwp.density = 1.0;
    EXPECT_EQ(editor.world(), world);

    // A planet has five choices, 0 to 4, so 5 and -1 are the nearest indexes outside the list and
    // are ignored.
    editor.chooseGravity(5);
    editor.chooseGravity(-1);
    EXPECT_EQ(editor.world(), world);

    // The density of the entry itself: dividing 0.95 × 0.375 back by 0.375 would store
    // 0.9499999999999998.
    WorldEditor size3(planet(3, 1.0), 0, 0);
    size3.chooseGravity(2);
    EXPECT_EQ(size3.world().uwp.density, 0.95);
    EXPECT_EQ(size3.gravitySelection(), 2);
}

// Size 0 has a fixed text and size 17 another, and neither depends on the density. The last two
// checks pin the ends, 1 and 16, where the row can still be edited.
TEST(WorldEditorGravity, OutsideSizes1To16TheRowIsReadOnly)
{
    WorldEditor size0(planet(0, 1.0), 0, 0);
    EXPECT_FALSE(size0.gravityEditable());
    EXPECT_EQ(size0.gravityText(), "Negligible G");
    // Even index 0 must be ignored on a row that is read only, so the density stays 1.0.
    size0.chooseGravity(0);
    EXPECT_EQ(size0.world().uwp.density, 1.0);

    const WorldEditor size17(planet(17, 1.0), 0, 0);
    EXPECT_FALSE(size17.gravityEditable());
    EXPECT_EQ(size17.gravityText(), "Varies G");
    EXPECT_TRUE(WorldEditor(planet(1, 1.0), 0, 0).gravityEditable());
    EXPECT_TRUE(WorldEditor(planet(16, 1.0), 0, 0).gravityEditable());
}

// The day is shown in hours at 30 and in days at 48. Tide lock adds a note, but a locked day as
// long as the year gets a text of its own instead of a length. A day of 0 shows a dash.
TEST(WorldEditorTexts, DensityDayYearAndTradeClasses)
{
    WorldData world = planet(8, 0.97);
    world.dayLength = 30;
    world.yearLength = 8766;
    EXPECT_EQ(WorldEditor(world, 0, 0).densityNumberText(), "0.97");
    EXPECT_EQ(WorldEditor(world, 0, 0).dayText(), "30 Std. hr");
    EXPECT_EQ(WorldEditor(world, 0, 0).yearText(), "1.0 Std. years");
    EXPECT_EQ(WorldEditor(world, 0, 0).tradeClassNamesText(), "");

    // A density just below 0.89, as arithmetic on doubles leaves it, must still read 0.89. Further
    // down, 1.0 reads 1 without decimals.
    world.uwp.density = 0.8899999999999999;
    world.tideLocked = true;
    world.dayLength = 48;
    world.tradeClasses = {TradeClass::garden, TradeClass::researchStation};
    EXPECT_EQ(WorldEditor(world, 0, 0).densityNumberText(), "0.89");
    EXPECT_EQ(WorldEditor(world, 0, 0).dayText(), "2 Std. days (tide-locked)");
    EXPECT_EQ(WorldEditor(world, 0, 0).tradeClassNamesText(),
              name(TradeClass::garden) + ", " + name(TradeClass::researchStation));

    world.dayLength = world.yearLength;
    world.uwp.density = 1.0;
    EXPECT_EQ(WorldEditor(world, 0, 0).densityNumberText(), "1");
    EXPECT_EQ(WorldEditor(world, 0, 0).dayText(), "Tide-locked (no day/night)");
    world.dayLength = 0;
    world.tideLocked = false;
    EXPECT_EQ(WorldEditor(world, 0, 0).dayText(), "—");
}

QStringList raceNames(const std::vector<Race>& races)
{
    QStringList names;
    for (Race race : races)
        names << description(race);
    return names;
}

// The flag picks one of two lists. Corporation, Human, Mixed, None and Unknown stand in both, and
// the other races in one of them.
TEST(WorldEditorRace, ChoicesByNotationSortedByLowerCasedName)
{
    EXPECT_EQ(raceNames(WorldEditor::raceChoices(false)),
              (QStringList{"Corporation", "Dralasite", "Human", "Humma", "Ifshnit", "Mechanon",
                           "Mhemne", "Mixed", "Mixed (RIM)", "None", "Osakar", "Sathar", "Unknown",
                           "Vrusk", "Yazirian"}));
    EXPECT_EQ(raceNames(WorldEditor::raceChoices(true)),
              (QStringList{"Aslan", "Corporation", "Droyne", "Hiver", "Human", "K'kree", "Mixed",
                           "None", "Solomani", "Unknown", "Vargr", "Vilani", "Zhodani"}));
}

// Vargr and Sathar come from different lists. The label names the stored race without asking
// whether the current menu offers it.
TEST(WorldEditorRace, TheLabelShowsARaceOfTheOtherSettingUntilReplaced)
{
    WorldData world;
    world.prevalentRace = Race::vargr;
    WorldEditor editor(world, 0, 0);
    EXPECT_EQ(editor.raceLabel(), "PR: Vargr");
    editor.setPrevalentRace(Race::sathar);
    EXPECT_EQ(editor.raceLabel(), "PR: Sathar");
    world.prevalentRace = Race::sathar;
    EXPECT_EQ(editor.world(), world);
}

// The bases are a std::set, so their text follows the order of the enum: the scout base is added
// first but listed second.
TEST(WorldEditorBases, TextInCaseOrderAndToggles)
{
    WorldEditor editor(WorldData{}, 0, 0);
    EXPECT_EQ(editor.basesText(), "None");
    editor.toggleBase(Base::scoutBase);
    editor.toggleBase(Base::imperialNavalBase);
    EXPECT_EQ(editor.basesText(), "N: Imperial Naval Base, S: Scout Base");
    EXPECT_TRUE(editor.hasBase(Base::scoutBase));
    // Two toggles of the same base cancel out, so wayStation is absent from the set below.
    editor.toggleBase(Base::wayStation);
    editor.toggleBase(Base::wayStation);
    EXPECT_EQ(editor.world().uwp.bases, (std::set<Base>{Base::imperialNavalBase, Base::scoutBase}));
    editor.toggleBase(Base::scoutBase);
    editor.toggleBase(Base::imperialNavalBase);
    EXPECT_EQ(editor.basesText(), "None");
    EXPECT_EQ(WorldEditor::baseChoiceText(Base::corsairBase), "C: Corsair Base");
}

// Name, notes and bases must not set off the derivation of trade classes, so barren stays in the
// list as it was given.
TEST(WorldEditorBases, NameNotesAndBasesLeaveTheTradeClassesAlone)
{
    WorldData world = planet(8, 1.0);
    world.tradeClasses = {TradeClass::barren};
    WorldEditor editor(world, 0, 0);
    editor.setName(QStringLiteral("Regina"));
    editor.setNotes(QStringLiteral("line one\nline two"));
    editor.toggleBase(Base::navalBase);
    // Taking the name back leaves notes and bases as the differences to put into the expected
    // world.
    editor.setName(QString());
    world.notes = QStringLiteral("line one\nline two");
    world.uwp.bases = {Base::navalBase};
    EXPECT_EQ(editor.world(), world);
}

QStringList tagNames(const std::vector<WorldTag>& tags)
{
    QStringList names;
    for (WorldTag tag : tags)
        names << rawValue(tag);
    return names;
}

// Most display names here come from the raw value: area-51 loses its hyphen and its words get
// capitals, which also makes AI into Ai. A government tag such as gov3 keeps its hyphen.
TEST(WorldEditorTags, DisplayNamesAndMenuTitle)
{
    EXPECT_EQ(WorldEditor::tagDisplayName(WorldTag::area51), "Area 51");
    EXPECT_EQ(WorldEditor::tagDisplayName(WorldTag::outOfContact), "Out Of Contact");
    EXPECT_EQ(WorldEditor::tagDisplayName(WorldTag::unbrakedAI), "Unbraked Ai");
    EXPECT_EQ(WorldEditor::tagDisplayName(WorldTag::gov3), "Self-Perpetuating Oligarchy");
    EXPECT_EQ(WorldEditor::tagDisplayName(WorldTag::reserved), "Reserved");

    WorldEditor editor(WorldData{}, 0, 0);
    EXPECT_EQ(editor.tagMenuTitle(), "World Tags");
    editor.toggleWorldTag(WorldTag::plague);
    EXPECT_EQ(editor.tagMenuTitle(), "World Tags (1)");
    EXPECT_EQ(WorldEditor::categoryTitle(WorldTagCategory::society), "Society & Politics");
    EXPECT_EQ(WorldEditor::categoryTitle(WorldTagCategory::zone), "Travel Zones");
}

// The pool is the category menus joined in order. The roll draws from it by index, so a change in
// this order changes which tags a given series of draws yields.
TEST(WorldEditorTags, SelectableTagsAreTheMenusInOrderWithoutGovernmentTags)
{
    const std::vector<WorldTag> pool = WorldEditor::selectableTags();
    ASSERT_EQ(pool.size(), 127u);
    std::vector<WorldTag> menus;
    for (WorldTagCategory category : selectableCases<WorldTagCategory>()) {
        const auto inCategory = tags(category);
        menus.insert(menus.end(), inCategory.begin(), inCategory.end());
    }
    EXPECT_EQ(pool, menus);
    // A set drops duplicates, so its size of 127 shows that no tag stands in two menus. A tag
    // listed twice would be twice as likely in a roll.
    std::set<WorldTag> distinct(pool.begin(), pool.end());
    EXPECT_EQ(distinct.size(), 127u);
    for (WorldTag tag : pool)
        EXPECT_NE(category(tag), WorldTagCategory::government) << rawValue(tag).toStdString();
}

// Removal keeps the order of the rest, and a new tag goes to the end. gov4 is in no menu but
// survives both toggles.
TEST(WorldEditorTags, ToggleRemovesTheFirstOrAppends)
{
    WorldData world;
    world.worldTags = {WorldTag::plague, WorldTag::robots, WorldTag::gov4, WorldTag::zombies};
    WorldEditor editor(world, 0, 0);
    editor.toggleWorldTag(WorldTag::robots);
    EXPECT_EQ(tagNames(editor.world().worldTags),
              (QStringList{"plague", "Representative Democracy", "zombies"}));
    editor.toggleWorldTag(WorldTag::area51);
    EXPECT_EQ(tagNames(editor.world().worldTags),
              (QStringList{"plague", "Representative Democracy", "zombies", "area-51"}));
    EXPECT_TRUE(editor.hasWorldTag(WorldTag::area51));
    EXPECT_FALSE(editor.hasWorldTag(WorldTag::robots));
}

// The roll shuffles from the front: position p swaps with p plus a draw below the number of tags
// left. For 127 tags that takes 126 draws, with bounds from 127 down to 2. The draws go on to the
// end although two tags are kept, so the script must hold them all.
TEST(WorldEditorTags, TheRollShufflesThePoolAndKeepsTheFirstTwo)
{
    const std::vector<WorldTag> pool = WorldEditor::selectableTags();
    // Position 0 takes the last tag, position 1 the one at 1 + 3; every later draw keeps its place.
    ScriptedRandomSource random;
    random.append({127, 126});
    random.append({126, 3});
    for (quint64 bound = 125; bound >= 2; --bound)
        random.append({bound, 0});

    WorldData world;
    // Old tags are replaced, not added to, and that includes gov2, which the pool doesn't contain.
    world.worldTags = {WorldTag::plague, WorldTag::gov2, WorldTag::robots, WorldTag::reserved,
                       WorldTag::area51};
    world.factionIDs = {QUuid::createUuid()};
    WorldEditor editor(world, 0, 0);
    editor.randomizeWorldTags(random);
    EXPECT_TRUE(random.finished());
    EXPECT_EQ(editor.world().worldTags, (std::vector<WorldTag>{pool[126], pool[4]}));
    EXPECT_EQ(tagNames(editor.world().worldTags), (QStringList{"slf-scc", "doomed-world"}));
    // With the rolled tags copied over, the comparison shows that the roll touched nothing else,
    // the faction list included.
    world.worldTags = editor.world().worldTags;
    EXPECT_EQ(editor.world(), world);
}

TEST(WorldEditorTags, TheRollDrawsUniformlyFromWhatIsLeft)
{
    const std::vector<WorldTag> pool = WorldEditor::selectableTags();
    // The highest draws: 0 swaps with 126, then 1 with 126 (the tag first at 0).
    ScriptedRandomSource random;
    // At position 1 the draw is 125, which leads to 126 again. The first swap has put pool[0]
    // there, so without swapping the same tag would come up twice.
    for (quint64 bound = 127; bound >= 2; --bound)
        random.append({bound, bound - 1});
    WorldEditor editor(WorldData{}, 0, 0);
    editor.randomizeWorldTags(random);
    EXPECT_TRUE(random.finished());
    EXPECT_EQ(editor.world().worldTags, (std::vector<WorldTag>{pool[126], pool[0]}));
}

// The id is new on each call, so two factions with the same name are still different ones.
Faction faction(const char* name, const char* shortName)
{
    Faction f;
    f.id = QUuid::createUuid();
    f.name = QString::fromUtf8(name);
    f.shortName = QString::fromUtf8(shortName);
    return f;
}

// The menu sorts by lower-cased name, but adding goes by id. "outer rim" and "Outer Rim" are
// therefore both accepted, in the order they were added, and a second attempt with the same id
// returns false.
TEST(WorldEditorFactions, MenuByNameAddOnceAndClear)
{
    const std::vector<Faction> factions{faction("outer rim", "orc"), faction("Zeta", "Z"),
                                        faction("Outer Rim", "ORC"), faction("Ángel", "A"),
                                        faction("alpha", "AL")};
    QStringList menu;
    for (const Faction& f : WorldEditor::factionMenu(factions))
        menu << WorldEditor::factionMenuText(f);
    // Code points, no collation: "á" sorts after "z"; equal names keep their stored order.
    EXPECT_EQ(menu, (QStringList{"alpha (AL)", "outer rim (orc)", "Outer Rim (ORC)", "Zeta (Z)",
                                 "Ángel (A)"}));

    WorldData world;
    // This older list is separate from factionIDs. Neither adding nor clearing may change it, so
    // the world ends equal to the one it started from.
    world.legacyFactions = std::vector<Faction>{factions[1]};
    WorldEditor editor(world, 0, 0);
    EXPECT_TRUE(editor.addFaction(factions[2]));
    EXPECT_TRUE(editor.addFaction(factions[0]));
    EXPECT_FALSE(editor.addFaction(factions[2]));
    EXPECT_EQ(editor.world().factionIDs, (std::vector<QUuid>{factions[2].id, factions[0].id}));
    editor.clearFactions();
    EXPECT_TRUE(editor.world().factionIDs.empty());
    EXPECT_EQ(editor.world(), world);
}

} // namespace
} // namespace kelvara
