// Names of the user's in the faction screens' rows and menus: on one line, as every other place
// shows them, and searched as shown.
#include "factions/faction_editor.h"
#include "factions/faction_list_browser.h"
#include "factions/faction_list_editor.h"
#include "factions/rutter_list.h"
#include "model/zozuvuzez_universe.h"
#include "support/temp_home.h"
#include "support/typed_names.h"

#include <gtest/gtest.h>

using namespace kelvara;
using kelvara::test::TypedName;
using kelvara::test::typedNames;

// Builds a fresh universe for each sample in typedNames, holding one faction, two systems and the
// rutter between them, and compares what the rows, menus and titles give with the sample's shown
// form. The ending after each name, such as " Guild", shows that cleaning the name leaves the text
// around it alone.
TEST(ShownNames, FactionRowsAndMenusShowNamesOnOneLine)
{
    for (const TypedName& name : typedNames) {
        test::TempHome home;
        ZozuvuzezUniverse universe(home.folder());
        Faction owner;
        owner.id = QUuid::createUuid();
        owner.name = name.typed + " Guild";
        // A carriage return and line feed together must show as a single space: the short code is
        // expected as "C P" further down.
        owner.shortName = "C\r\nP";
        HexData castor;
        castor.id = QUuid::createUuid();
        castor.coordinates = {0, 0, 1, 2};
        castor.starSystem.name = name.typed;
        // The copy shares everything with castor, so its identifier, coordinates and name are each
        // replaced; with the same coordinates both ends of the rutter would name one system.
        HexData other = castor;
        other.id = QUuid::createUuid();
        other.coordinates = {0, 0, 3, 5};
        other.starSystem.name = "Aramis";
        Rutter rutter;
        rutter.id = QUuid::createUuid();
        rutter.factionID = owner.id;
        rutter.start = castor.coordinates;
        rutter.end = other.coordinates;
        universe.setData({castor, other});
        universe.setFactions({owner});
        universe.setRutters({rutter});

        const RutterRow row = rutterRow(universe, rutter);
        EXPECT_EQ(row.owner, name.shown + " Guild") << name.what;
        EXPECT_EQ(row.systems, name.shown + " \u2192 Aramis") << name.what;
        EXPECT_EQ(factionMenuName(owner), name.shown + " Guild") << name.what;
        EXPECT_EQ(filterMenuTitle(universe, owner.id), name.shown + " Guild") << name.what;
        // The search looks at the names as the rows show them.
        EXPECT_EQ(filteredRutters(universe, std::nullopt, "castor pollux").size(), 1u) << name.what;
        // Asks the kept rows as well as the free function, in another letter case, since both ways
        // of searching must find the shown name.
        EXPECT_EQ(RutterListRows(universe).filtered(std::nullopt, "Castor Pollux").size(), 1u) << name.what;

        const FactionList list{QUuid::createUuid(), name.typed + " List", {owner.id}};
        EXPECT_EQ(FactionListBrowser::rowTitle(list), name.shown + " List") << name.what;
        const FactionListEditor listEditor(universe, list);
        ASSERT_EQ(listEditor.factionRows().size(), 1u) << name.what;
        EXPECT_EQ(listEditor.factionRows()[0].name, name.shown + " Guild") << name.what;
        EXPECT_EQ(listEditor.factionRows()[0].shortCode, "C P") << name.what;

        FactionAsset asset;
        asset.name = name.typed + " Fleet";
        EXPECT_EQ(FactionEditor::assetRowLabel(asset).name, name.shown + " Fleet") << name.what;

        // Kept as typed.
        EXPECT_EQ(universe.factions()[0].name, name.typed + " Guild") << name.what;
    }
    // A name of control characters alone shows as having none.
    Faction bell;
    bell.id = QUuid::createUuid();
    // The name is not empty, yet nothing of it can be shown, so the fallback must be chosen after
    // cleaning and not by testing the stored text.
    bell.name = "\a";
    EXPECT_EQ(factionMenuName(bell), "Unnamed Faction");
    EXPECT_EQ(FactionListBrowser::rowTitle(FactionList{QUuid::createUuid(), "\a\x1b", {}}), "Unnamed List");
}
