// The map controls' rows, titles and menus, and what their filter changes save.
#include "map_fixtures.h"
#include "model/faction_list.h"
#include "starmap/map_controls.h"
#include "starmap/map_menu_titles.h"
#include "support/edit_record.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

using namespace kelvara;
using namespace kelvara::test;

namespace {

// Each call makes a new id, and selections and faction lists refer to that id. A test has to keep
// the returned faction to name it later; a second call with the same names gives a different one.
Faction makeFaction(const QString& name, const QString& shortName)
{
    Faction faction;
    faction.id = QUuid::createUuid();
    faction.name = name;
    faction.shortName = shortName;
    return faction;
}

// An empty category makes an uncategorized label.
StarmapLabel makeLabel(const QString& category)
{
    StarmapLabel label;
    label.id = QUuid::createUuid();
    label.text = QStringLiteral("Label ") + category;
    label.category = category;
    return label;
}

// Reads the saved file and not the universe in memory, so a change that was made but never saved
// shows up as a difference.
QStringList hiddenOnDisk(ZozuvuzezUniverse& universe)
{
    QFile file(universe.filePath());
    // The marker keeps a file that was never written apart from one that was saved with nothing
    // hidden, which gives an empty list.
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("<no file>")};
    QStringList hidden;
    for (const QJsonValue& value : QJsonDocument::fromJson(file.readAll()).object()["hiddenLabelCategories"].toArray())
        hidden.append(value.toString());
    // The hidden categories are a set without a fixed order, so they are sorted to compare equal
    // to a written-out list.
    hidden.sort();
    return hidden;
}

} // namespace

TEST(MapControls, RowsFollowTheViewTheLabelsAndTheFactions)
{
    struct Case {
        const char* name;
        MapViewMode mode;
        bool showLabels;
        QStringList categories;
        QSet<QString> hidden;
        bool hasFactions;
        MapControlRows expected;
    };
    // The expected flags are the category menu, the awareness row and the faction row. The
    // category menu needs labels switched on and either two categories or something hidden, so
    // that a hidden category can be brought back. Awareness needs the referee's view, and the
    // faction row needs that view and at least one faction.
    const std::vector<Case> cases{
        {"referee, nothing to filter", MapViewMode::referee, true, {}, {}, false, {false, true, false}},
        {"referee with factions", MapViewMode::referee, true, {}, {}, true, {false, true, true}},
        {"player hides awareness and factions", MapViewMode::player, true, {}, {}, true, {false, false, false}},
        {"one category gives no menu", MapViewMode::referee, true, {"Trade"}, {}, false, {false, true, false}},
        {"two categories give the menu", MapViewMode::referee, true, {"Trade", ""}, {}, false, {true, true, false}},
        {"labels off hide the menu", MapViewMode::player, false, {"Trade", ""}, {}, false, {false, false, false}},
        {"a hidden category keeps the menu", MapViewMode::referee, true, {"Trade"}, {"War"}, false,
         {true, true, false}},
        {"labels off hide it even so", MapViewMode::referee, false, {"Trade"}, {"War"}, false, {false, true, false}},
    };
    for (const Case& c : cases) {
        // A fresh universe for each case keeps one case's factions and hidden categories out of
        // the next.
        TestUniverse universe;
        if (c.hasFactions)
            universe->setFactions({makeFaction("Guild", "GU")});
        universe->setHiddenLabelCategories(c.hidden);
        MapState state;
        state.viewMode = c.mode;
        state.showLabels = c.showLabels;
        // The answer draws on three places: the hidden categories and factions in the universe,
        // the view and label switch in the state, and the categories handed in by the caller.
        EXPECT_EQ(MapControls(*universe).rows(state, c.categories), c.expected) << c.name;
    }
}

TEST(MapControls, TitlesFollowTheTechLevelNotation)
{
    TestUniverse universe(std::vector<HexData>{makeHex({0, 0, 1, 1}, "Vesta")});
    // Made once, before the edit below: the titles change without new controls, so they have to be
    // read from the universe at each call.
    MapControls controls(*universe);
    EXPECT_EQ(controls.rutterSwitchTitle(), "Rutters");
    EXPECT_EQ(controls.firstPowerTitle(), "Zozuvuzezs");
    EXPECT_EQ(controls.secondPowerTitle(), "Sathar");
    // One world's tech level is enough to switch all three titles to the other notation.
    test::editRecord(*universe, universe->data(), 0, [](HexData& record) {
        record.starSystem.stars[0].worlds[0].uwp.techLevel = TechnologyLevel::ttl12;
    });
    EXPECT_EQ(controls.rutterSwitchTitle(), "Routes");
    EXPECT_EQ(controls.firstPowerTitle(), "Imperium");
    EXPECT_EQ(controls.secondPowerTitle(), "Zhodani");
    EXPECT_EQ(MapControls::otherPowersTitle(), "Other");
}

TEST(MapMenuTitles, CategoryMenuTitle)
{
    // These are the categories that labels carry, the empty one standing for labels without a
    // category.
    const QStringList categories{"Alpha", "beta", ""};
    struct Case {
        QSet<QString> hidden;
        QString expected;
    };
    // An empty hidden set gives "All categories". Otherwise the categories still shown are
    // counted: a single one gives its own name, any other number gives the count. Hiding "beta"
    // leaves two of three, hence "2 categories"; hiding "Alpha" and the empty one leaves "beta".
    const std::vector<Case> cases{
        {{}, "All categories"},
        {{"Alpha", "beta"}, "Uncategorized"},
        {{"Alpha", ""}, "beta"},
        {{"beta"}, "2 categories"},
        {{"Alpha", "beta", ""}, "0 categories"},
        // Hidden entries that no label carries any more still count as hiding something.
        {{"Gone"}, "3 categories"},
        {{"Gone", "Alpha", ""}, "beta"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(categoryMenuTitle(categories, c.hidden), c.expected) << c.expected.toStdString();
    // Without any categories a leftover hidden entry still rules out "All categories", and the
    // count is zero.
    EXPECT_EQ(categoryMenuTitle({}, {"Gone"}), "0 categories");
}

TEST(MapMenuTitles, FactionMenuTitle)
{
    const Faction guild = makeFaction("Guild", "GU");
    const Faction navy = makeFaction("Navy", "NV");
    const Faction unnamed = makeFaction("", "UN");
    // An id that no faction has, as a selection or list keeps it after its faction is deleted.
    const QUuid deleted = QUuid::createUuid();
    // Two lists hold the same members in opposite order, to show that order does not matter and
    // that the earlier list gives the name. The last list has no name and includes the deleted id.
    const std::vector<FactionList> lists{
        {QUuid::createUuid(), "Empty", {}},
        {QUuid::createUuid(), "Traders", {guild.id, navy.id}},
        {QUuid::createUuid(), "Also traders", {navy.id, guild.id}},
        {QUuid::createUuid(), "", {unnamed.id, deleted}},
    };
    // `selected` holds the chosen ids, deleted ones included, and `selectedFactions` those of them
    // that still exist.
    struct Case {
        QSet<QUuid> selected;
        std::vector<const Faction*> selectedFactions;
        QString expected;
    };
    // An empty selection comes first, then a list with the same ids, then a single faction's name,
    // and last the count. Lists are matched on ids, deleted ones included: the unnamed faction
    // with the deleted id reads "Unnamed List", although only one faction exists. The guild with
    // the deleted id matches no list, so the one existing faction names it.
    const std::vector<Case> cases{
        {{}, {}, "All factions"},
        // The first list with the same members names the selection; an empty list never does.
        {{guild.id, navy.id}, {&guild, &navy}, "Traders"},
        {{unnamed.id, deleted}, {&unnamed}, "Unnamed List"},
        {{guild.id}, {&guild}, "Guild"},
        {{unnamed.id}, {&unnamed}, "Unnamed Faction"},
        {{guild.id, navy.id, unnamed.id}, {&guild, &navy, &unnamed}, "3 factions"},
        // Only factions that exist are counted.
        {{deleted}, {}, "0 factions"},
        {{guild.id, deleted}, {&guild}, "Guild"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(factionMenuTitle(c.selected, lists, c.selectedFactions), c.expected) << c.expected.toStdString();
}

TEST(MapControls, FactionMenuTitleReadsTheUniverseAndTheSelection)
{
    TestUniverse universe;
    const Faction guild = makeFaction("Guild", "GU");
    const Faction navy = makeFaction("Navy", "NV");
    universe->setFactions({guild, navy});
    universe->setFactionLists({{QUuid::createUuid(), "Traders", {guild.id, navy.id}}});
    MapControls controls(*universe);
    MapState state;
    MapControls::selectFactionList(state, universe->factionLists()[0].factionIDs);
    EXPECT_EQ(controls.factionMenuTitle(state), "Traders");
    // Taking the navy out leaves only the guild's id, which no longer matches the list, so the
    // title falls back to the faction's name.
    MapControls::setFactionSelected(state, navy.id, false);
    EXPECT_EQ(controls.factionMenuTitle(state), "Guild");
    EXPECT_TRUE(MapControls::canResetFactionFilter(state));
    // Deleting the selected faction leaves a selection of nothing that still counts as a filter.
    universe->setFactions({navy});
    // The state keeps the deleted guild's id, since setFactions works on the universe and knows
    // nothing of the state.
    EXPECT_EQ(controls.factionMenuTitle(state), "0 factions");
    EXPECT_TRUE(MapControls::canResetFactionFilter(state));
    MapControls::clearFactionFilter(state);
    EXPECT_EQ(controls.factionMenuTitle(state), "All factions");
    EXPECT_FALSE(MapControls::canResetFactionFilter(state));
}

TEST(MapControls, MenusListCategoriesListsAndFactionsByName)
{
    TestUniverse universe;
    const Faction zulu = makeFaction("zulu", "ZU");
    const Faction alpha = makeFaction("Alpha", "AL");
    const Faction unnamed = makeFaction("", "UN");
    universe->setFactions({zulu, alpha, unnamed});
    universe->setFactionLists({{QUuid::createUuid(), "", {zulu.id}}, {QUuid::createUuid(), "Pair", {zulu.id, alpha.id}}});
    universe->setHiddenLabelCategories({"beta"});
    MapControls controls(*universe);

    // Each item carries the category itself, its title and whether it is shown. The empty category
    // stays empty as the key and is only titled "Uncategorized".
    const std::vector<CategoryMenuItem> categories{
        {"Alpha", "Alpha", true}, {"beta", "beta", false}, {"", "Uncategorized", true}};
    EXPECT_EQ(controls.categoryMenuItems({"Alpha", "beta", ""}), categories);

    // The unnamed list stands before "Pair", so the order does not come from the titles shown,
    // which would put P before U.
    const std::vector<FactionListMenuItem> lists{{"Unnamed List", {zulu.id}}, {"Pair", {zulu.id, alpha.id}}};
    EXPECT_EQ(controls.factionListMenuItems(), lists);

    MapState state;
    state.selectedFactionIDs = {alpha.id};
    // The unnamed faction sorts by its empty name and so comes first; by its title it would fall
    // between "Alpha" and "zulu". The short name is added only to factions that have a name, so
    // "UN" does not appear.
    const std::vector<FactionMenuItem> factions{
        {unnamed.id, "Unnamed Faction", false}, {alpha.id, "Alpha (AL)", true}, {zulu.id, "zulu (ZU)", false}};
    EXPECT_EQ(controls.factionMenuItems(state), factions);
}

TEST(MapControls, EachCategoryChangeSavesOnce)
{
    TestUniverse universe;
    universe->setStarmapLabels({makeLabel("Trade"), makeLabel("War"), makeLabel("")});
    MapControls controls(*universe);
    // The spy starts after the labels are set, so a save made by the setup could not be counted.
    QSignalSpy saves(&*universe, &ZozuvuzezUniverse::saveSucceeded);

    controls.setCategoryShown("War", false);
    // The count is read with no event loop in between, so the save has to happen within the call
    // itself. Counts add up over the test: 1, 2, 3.
    EXPECT_EQ(saves.count(), 1);
    EXPECT_FALSE(controls.isCategoryShown("War"));
    EXPECT_EQ(hiddenOnDisk(*universe), QStringList{"War"});

    controls.setCategoryShown("", false);
    EXPECT_EQ(saves.count(), 2);
    EXPECT_EQ(hiddenOnDisk(*universe), (QStringList{"", "War"}));

    // Showing one category takes only that one out of the hidden set; the empty category hidden
    // before stays on disk.
    controls.setCategoryShown("War", true);
    EXPECT_EQ(saves.count(), 3);
    EXPECT_EQ(hiddenOnDisk(*universe), QStringList{""});
}

TEST(MapControls, AllCategoriesEmptiesTheHiddenSetAndSaves)
{
    TestUniverse universe;
    universe->setStarmapLabels({makeLabel("Trade"), makeLabel("War")});
    // "Gone" no longer belongs to any label; it goes too.
    universe->setHiddenLabelCategories({"Trade", "War", "Gone"});
    MapControls controls(*universe);
    EXPECT_EQ(controls.categoryMenuTitle({"Trade", "War"}), "0 categories");
    QSignalSpy saves(&*universe, &ZozuvuzezUniverse::saveSucceeded);

    // Three entries are dropped in one save, not one save for each.
    controls.showAllCategories();
    EXPECT_EQ(saves.count(), 1);
    EXPECT_TRUE(universe->hiddenLabelCategories().isEmpty());
    // An empty list here also proves that the file was written, as a missing one would give the
    // marker.
    EXPECT_EQ(hiddenOnDisk(*universe), QStringList{});
    EXPECT_EQ(controls.categoryMenuTitle({"Trade", "War"}), "All categories");
}

TEST(MapControls, TheFactionFilterNeverSaves)
{
    TestUniverse universe;
    const Faction guild = makeFaction("Guild", "GU");
    universe->setFactions({guild});
    QSignalSpy saves(&*universe, &ZozuvuzezUniverse::saveSucceeded);
    MapState state;
    MapControls::setFactionSelected(state, guild.id, true);
    // The null id belongs to no faction; it is selected all the same, and still nothing is saved.
    MapControls::selectFactionList(state, {guild.id, QUuid()});
    MapControls::clearFactionFilter(state);
    EXPECT_EQ(saves.count(), 0);
    // The setup has not written the file either, so its absence shows that the filter lives in the
    // state alone.
    EXPECT_FALSE(QFile::exists(universe->filePath()));
}
