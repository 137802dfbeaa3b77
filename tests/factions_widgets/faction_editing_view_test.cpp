/*
 * Drives the faction editor through simulated keys and clicks and compares its widgets with the
 * editor's values, the universe in memory and the saved file. The journey tests run in the whole
 * window, where a choice in the sidebar brings up the editor; the others build the editing view
 * directly on a universe in a temporary home. In both, edits stay in the editor until the save
 * button is pressed, and only then reach the universe. Many checks need the view shown first,
 * because visibility, row positions and focus are read from live widgets.
 */
#include "app/app_information.h"
#include "app/control_view.h"
#include "app/detail_column.h"
#include "app/sidebar_view.h"
#include "factions/widgets/asset_list_view.h"
#include "factions/widgets/faction_assets_section.h"
#include "support/row_tooltip.h"
#include "factions/widgets/faction_editing_view.h"
#include "factions_widgets/faction_screens_fixture.h"
#include "model/store/universe_manager.h"
#include "model/zozuvuzez_universe.h"
#include "support/saved_lists.h"
#include "support/temp_home.h"
#include "widgets/color_picker.h"
#include "widgets/integer_field.h"
#include "widgets/stepper.h"
#include "widgets/tech_level_picker.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace kelvara;

namespace {

using Kind = ControlDestination::Kind;
using test::saveScreenshot;

// Sets only what the tests tell assets apart by; the remaining fields keep the defaults of
// FactionAsset.
FactionAsset asset(const QString& name, AssetCategory category = AssetCategory::force,
                   AssetType type = AssetType::starship)
{
    FactionAsset value;
    value.name = name;
    value.category = category;
    value.type = type;
    return value;
}

QStringList assetNames(const std::vector<FactionAsset>& assets)
{
    QStringList names;
    for (const FactionAsset& a : assets)
        names << a.name;
    return names;
}

QStringList rowTexts(const QListWidget& list)
{
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts << list.item(i)->text();
    return texts;
}

// An object given to deleteLater() lives until its event is handled, which a test body that never
// returns to an event loop would not see. Sending the pending events of this type, for any
// receiver, makes the deletion happen now.
void processDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Opens the menu of a tool button as a click does and chooses the entry with the given text.
void chooseFromMenu(QAbstractButton* button, const QString& text)
{
    // The choice is queued before the click because the click does not return while the menu is
    // open. The timer fires inside the menu's own event loop, so the references captured by the
    // lambda are still valid, and `chosen` is settled by the time it is checked.
    bool chosen = false;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction* action : menu->actions()) {
            if (action->text() == text) {
                // Clicks on the entry's place instead of triggering the action, so that the menu
                // closes itself as it does for a user and lets the waiting click return.
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                chosen = true;
                return;
            }
        }
        // Without a matching entry the menu must still be closed, or its loop would hold the test
        // forever. `chosen` then stays false and the failure names the missing text.
        menu->close();
    });
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(chosen) << text.toStdString();
}

void stepWithKey(QWidget* stepper, Qt::Key key, int times)
{
    for (int i = 0; i < times; ++i)
        QTest::keyClick(stepper, key);
}

// Runs the editor inside the full window. editorView() looks the screen up on each call, since
// choosing another destination can replace the editor; a pointer kept from before such a choice
// must be fetched again.
class FactionJourneyTest : public test::FactionScreensTest {
protected:
    FactionJourneyTest() { showView(1200, 1000); }

    FactionEditingView* editorView() { return screen<FactionEditingView>(); }

    void toggleGroup(FactionCategory category)
    {
        // The row is looked up at the moment of the click, as opening or closing a group shifts
        // the rows below it. visualRect() is in viewport coordinates, which is why the viewport
        // receives the click.
        const QModelIndex index = sidebar().model()->index(sidebar().rowOfGroup(category), 0);
        QTest::mouseClick(sidebar().viewport(), Qt::LeftButton, {}, sidebar().visualRect(index).center());
    }

    std::vector<Faction> factionsOnDisk()
    {
        // Reads the file anew, so a change that only reached memory is noticed. A file that can't
        // be read gives an empty list, which fails the comparison wherever the universe holds a
        // faction.
        const auto saved = test::universeOnDisk(universe().filePath(), home.folder());
        return saved ? saved->factions() : std::vector<Faction>{};
    }
};

} // namespace

// Follows one faction from the empty form through creation, the sidebar and two later saves. The
// steps build on each other: the identifier given at creation must survive both saves, and there
// must be one faction throughout, never a second copy.
TEST_F(FactionJourneyTest, NewFactionIsCreatedFromTheFormAndEditingItKeepsItsIdentifier)
{
    choose(ControlDestination::of(Kind::newFaction));
    FactionEditingView* editor = editorView();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->titleLabel()->text(), "Faction Creation");
    EXPECT_EQ(editor->saveButton()->text(), "Create Faction");
    EXPECT_FALSE(editor->saveButton()->isEnabled());
    EXPECT_EQ(editor->homeworldHeader()->text(), "Homeworld: 00-0000");
    EXPECT_EQ(editor->tagSummaryLabel()->text(), "None");
    FactionAssetsSection* assets = editor->assets();
    EXPECT_TRUE(assets->emptyLabel()->isVisible());
    EXPECT_EQ(assets->emptyLabel()->text(), "No assets");
    EXPECT_FALSE(assets->list()->isVisible());
    saveScreenshot(view, QStringLiteral("new_faction_in_window"));

    QTest::keyClicks(editor->nameField(), QStringLiteral("Vargr Extents"));
    EXPECT_TRUE(editor->saveButton()->isEnabled());
    QTest::keyClicks(editor->shortField(), QStringLiteral("VE"));
    // Typing the first letter picks the entry, as on any menu-style picker.
    QTest::keyClicks(editor->categoryPicker(), QStringLiteral("R"));
    EXPECT_EQ(editor->categoryPicker()->currentText(), "Race");
    editor->colorPicker()->setFocus();
    // One step up from the colour an untouched form starts with; the created faction is expected
    // to be grey.
    QTest::keyClick(editor->colorPicker(), Qt::Key_Up);
    chooseFromMenu(editor->tagsButton(), QStringLiteral("Pirates"));
    chooseFromMenu(editor->tagsButton(), QStringLiteral("Savage"));
    EXPECT_EQ(editor->tagSummaryLabel()->text(), "Pirates, Savage");

    // Homeworld: the sector stepper stops at −2; row and column take what is typed.
    stepWithKey(editor->sectorXStepper(), Qt::Key_Down, 3);
    EXPECT_EQ(editor->sectorXStepper()->text(), "Sector X: B");
    QTest::keyClicks(editor->rowField(), QStringLiteral("12"));
    QTest::keyClicks(editor->columnField(), QStringLiteral("7"));
    // The address puts the column before the row, though the row was typed first: sector X −2
    // gives B, sector Y is 0, column 7 is padded to 07 and row 12 follows, hence B0-0712.
    EXPECT_EQ(editor->homeworldHeader()->text(), "Homeworld: B0-0712");
    // More steps than the range holds, to show that the stepper stops at 8.
    stepWithKey(editor->forceStepper(), Qt::Key_Up, 10);
    EXPECT_EQ(editor->forceStepper()->text(), "Force: 8");
    QTest::keyClicks(editor->creditsField(), QStringLiteral("1500"));

    // One asset.
    EXPECT_FALSE(assets->addButton()->isEnabled());
    QTest::keyClicks(assets->nameField(), QStringLiteral("Corsairs"));
    EXPECT_TRUE(assets->addButton()->isEnabled());
    QTest::keyClicks(assets->typePicker(), QStringLiteral("S"));
    EXPECT_EQ(assets->typePicker()->currentText(), "Specialforces");
    stepWithKey(assets->hpStepper(), Qt::Key_Up, 4);
    QTest::mouseClick(assets->addButton(), Qt::LeftButton);
    EXPECT_EQ(rowTexts(*assets->list()), QStringList{"Corsairs"});
    EXPECT_EQ(assets->list()->item(0)->data(AssetListView::DetailRole).toString(), "Force · Specialforces");
    EXPECT_TRUE(assets->list()->isVisible());
    EXPECT_FALSE(assets->emptyLabel()->isVisible());
    EXPECT_EQ(assets->nameField()->text(), "");
    EXPECT_EQ(assets->hpStepper()->value(), 0);
    EXPECT_FALSE(assets->addButton()->isEnabled());
    // Adding an asset clears the asset form but changes only the editor; nothing is in the
    // universe before the faction itself is saved.
    EXPECT_TRUE(universe().factions().empty());

    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
    ASSERT_EQ(universe().factions().size(), 1u);
    // A copy and not a reference: the saves below replace the entry in the universe, and comparing
    // a reference with that entry would compare it with itself.
    const Faction created = universe().factions()[0];
    EXPECT_EQ(created.name, "Vargr Extents");
    EXPECT_EQ(created.shortName, "VE");
    EXPECT_EQ(created.category, FactionCategory::race);
    EXPECT_EQ(created.color, FactionColor::grey);
    EXPECT_EQ(created.tags, (std::vector<FactionTag>{FactionTag::pirates, FactionTag::savage}));
    // The fields run sector X, sector Y, column, row, so the typed row 12 comes last.
    EXPECT_EQ(created.homeworld, (GalacticCoordinates{-2, 0, 7, 12}));
    EXPECT_EQ(created.force, 8);
    EXPECT_EQ(created.credits, 1500);
    ASSERT_EQ(created.assets.size(), 1u);
    EXPECT_EQ(created.assets[0].type, AssetType::specialForces);
    EXPECT_EQ(created.assets[0].hp, 4);
    // The form was given no place for the asset; it takes the homeworld of its faction.
    EXPECT_EQ(created.assets[0].location, created.homeworld);
    EXPECT_EQ(factionsOnDisk(), universe().factions());

    // The same editor stays, cleared, for the next new faction.
    EXPECT_EQ(editorView(), editor);
    EXPECT_EQ(editor->nameField()->text(), "");
    EXPECT_EQ(editor->tagSummaryLabel()->text(), "None");
    EXPECT_EQ(editor->homeworldHeader()->text(), "Homeworld: 00-0000");
    EXPECT_TRUE(assets->emptyLabel()->isVisible());
    EXPECT_FALSE(editor->saveButton()->isEnabled());
    EXPECT_EQ(sidebar().selectedDestination(), ControlDestination::of(Kind::newFaction));

    // The faction is listed in its group, under its short name.
    toggleGroup(FactionCategory::race);
    // Looked up only after the group was opened. The assertion below stops the test if the faction
    // is not under its group, before the row number is used to read a title.
    const int row = sidebar().rowOf(ControlDestination::faction(created));
    ASSERT_GT(row, sidebar().rowOfGroup(FactionCategory::race));
    EXPECT_EQ(sidebar().sidebarRow(row)->title, "VE");

    // Editing it from the sidebar.
    choose(ControlDestination::faction(created));
    // Fetched again, since the pointer held so far belonged to the creation screen.
    editor = editorView();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->titleLabel()->text(), "Edit Faction");
    EXPECT_EQ(editor->saveButton()->text(), "Save Changes");
    EXPECT_EQ(editor->nameField()->text(), "Vargr Extents");
    EXPECT_EQ(editor->categoryPicker()->currentText(), "Race");
    EXPECT_EQ(editor->sectorXStepper()->text(), "Sector X: B");
    EXPECT_EQ(rowTexts(*editor->assets()->list()), QStringList{"Corsairs"});
    // Selecting the old text first makes the typed letters replace "VE". The later edit of the
    // name selects nothing and so adds to its end.
    editor->shortField()->selectAll();
    QTest::keyClicks(editor->shortField(), QStringLiteral("VX"));
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);

    ASSERT_EQ(universe().factions().size(), 1u);
    EXPECT_EQ(universe().factions()[0].id, created.id);
    EXPECT_EQ(universe().factions()[0].shortName, "VX");
    EXPECT_EQ(factionsOnDisk(), universe().factions());
    // The editor stays on the faction, and so does the sidebar's highlight.
    EXPECT_EQ(editorView(), editor);
    EXPECT_EQ(editor->shortField()->text(), "VX");
    const auto selected = sidebar().selectedDestination();
    ASSERT_TRUE(selected && selected->factionValue);
    // Compared by identifier, because the short name has changed since `created` was copied.
    EXPECT_EQ(selected->factionValue->id, created.id);
    EXPECT_EQ(sidebar().sidebarRow(sidebar().rowOf(*selected))->title, "VX");

    // A second save replaces the same faction again.
    QTest::keyClicks(editor->nameField(), QStringLiteral(" Reborn"));
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
    ASSERT_EQ(universe().factions().size(), 1u);
    EXPECT_EQ(universe().factions()[0].id, created.id);
    EXPECT_EQ(universe().factions()[0].name, "Vargr Extents Reborn");
    EXPECT_EQ(factionsOnDisk(), universe().factions());
    saveScreenshot(view, QStringLiteral("faction_editor_in_window"));
}

TEST_F(FactionJourneyTest, ChoosingAnotherFactionMakesAFreshEditorAndDropsUnsavedValues)
{
    Faction first;
    first.id = QUuid::createUuid();
    first.name = QStringLiteral("First");
    // Starts as a copy, so it needs its own identifier: the sidebar and the universe tell factions
    // apart by that, not by name.
    Faction second = first;
    second.id = QUuid::createUuid();
    second.name = QStringLiteral("Second");
    universe().setFactions({first, second});
    toggleGroup(FactionCategory::other);

    choose(ControlDestination::faction(first));
    // A QPointer turns null when its object is destroyed, which lets the test ask whether the old
    // editor is gone; a plain pointer would dangle.
    QPointer<FactionEditingView> firstEditor = editorView();
    ASSERT_TRUE(firstEditor);
    QTest::keyClicks(firstEditor->nameField(), QStringLiteral(" unsaved"));

    choose(ControlDestination::faction(second));
    // The old editor is deleted later, not at once, so its pending deletion has to be carried out
    // before the pointer is checked.
    processDeferredDeletes();
    EXPECT_TRUE(firstEditor.isNull());
    EXPECT_EQ(editorView()->nameField()->text(), "Second");

    choose(ControlDestination::faction(first));
    EXPECT_EQ(editorView()->nameField()->text(), "First");
    EXPECT_EQ(universe().factions()[0].name, "First");
}

namespace {

// For tests that need no window around the editor. `home` is declared before `universe` because
// the universe is made from its folder; it is therefore also destroyed after the universe.
class FactionEditingViewTest : public ::testing::Test {
protected:
    FactionEditingViewTest() : universe(home.folder()) {}

    test::TempHome home;
    ZozuvuzezUniverse universe;
};

} // namespace

TEST_F(FactionEditingViewTest, AssetsAreDeletedByRowMenuAndByTheDeleteKeyOnSelectedRows)
{
    Faction owner;
    owner.id = QUuid::createUuid();
    owner.name = QStringLiteral("Owner");
    for (const char* name : {"A", "B", "C", "D", "E"})
        owner.assets.push_back(asset(QString::fromLatin1(name)));
    universe.setFactions({owner});

    FactionEditingView view(universe, owner);
    view.resize(700, 1200);
    view.show();
    AssetListView* list = view.assets()->list();
    ASSERT_EQ(rowTexts(*list), (QStringList{"A", "B", "C", "D", "E"}));

    // The context menu of a row deletes that row, whatever else is selected.
    list->item(3)->setSelected(true);
    // The position is in viewport coordinates and the event carries it in global ones too. B is
    // the row under the pointer while D is the selected one, so deleting the selection by mistake
    // would show.
    const QPoint onB = list->visualItemRect(list->item(1)).center();
    QContextMenuEvent click(QContextMenuEvent::Mouse, onB, list->viewport()->mapToGlobal(onB));
    // This returns with the menu still open, so the entry is chosen afterwards, unlike the menus
    // opened by chooseFromMenu, where the choice must be queued first.
    QApplication::sendEvent(list->viewport(), &click);
    test::chooseDeleteInOpenMenu();
    EXPECT_EQ(rowTexts(*list), (QStringList{"A", "C", "D", "E"}));

    // Selected rows go together with the Delete key.
    list->setFocus();
    // The rows are now A, C, D, E. The plain click selects A alone and drops the earlier selection
    // of D; the Ctrl click on the third row then adds D instead of toggling it off. Deleting both
    // leaves C and E.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      list->visualItemRect(list->item(2)).center());
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_EQ(rowTexts(*list), (QStringList{"C", "E"}));
    EXPECT_EQ(assetNames(view.editor().assets()), (QStringList{"C", "E"}));
    // The universe keeps them all until the faction is saved.
    EXPECT_EQ(universe.factions()[0].assets.size(), 5u);

    list->selectAll();
    // Backspace deletes like the Delete key. With the last row gone, the list gives way to the
    // label for no assets.
    QTest::keyClick(list, Qt::Key_Backspace);
    EXPECT_FALSE(list->isVisible());
    EXPECT_TRUE(view.assets()->emptyLabel()->isVisible());

    QTest::mouseClick(view.saveButton(), Qt::LeftButton);
    EXPECT_TRUE(universe.factions()[0].assets.empty());
}

// An imported faction may hold values no stepper would reach. Showing and saving must not pull
// them into range; only a step by the user may do that.
TEST_F(FactionEditingViewTest, ValuesOutsideTheStepperRangesAreKeptUntilStepped)
{
    Faction imported;
    imported.id = QUuid::createUuid();
    imported.name = QStringLiteral("Imported");
    imported.homeworld = {-4, 5, 0, 99};
    imported.force = 12;
    imported.hp = 1200;
    // Too large for 32 bits, so the comparison after saving fails if the value passes through a
    // narrower integer on its way through the form.
    imported.xp = 9'000'000'000;
    universe.setFactions({imported});

    FactionEditingView view(universe, imported);
    view.show();
    EXPECT_EQ(view.sectorXStepper()->text(), "Sector X: D");
    EXPECT_EQ(view.sectorYStepper()->text(), "Sector Y: 5");
    EXPECT_EQ(view.homeworldHeader()->text(), "Homeworld: D5-0099");
    EXPECT_EQ(view.forceStepper()->text(), "Force: 12");
    EXPECT_EQ(view.hpStepper()->text(), "HP: 1200");

    // Saving untouched values writes them back as they were.
    QTest::mouseClick(view.saveButton(), Qt::LeftButton);
    EXPECT_EQ(universe.factions(), std::vector<Faction>{imported});

    // A step moves into the range from the side it goes to, never further away.
    QTest::keyClick(view.sectorXStepper(), Qt::Key_Down);
    EXPECT_EQ(view.editor().sectorX(), -4);
    QTest::keyClick(view.sectorXStepper(), Qt::Key_Up);
    EXPECT_EQ(view.editor().sectorX(), -2);
    QTest::keyClick(view.forceStepper(), Qt::Key_Down);
    EXPECT_EQ(view.editor().force(), 8);
    EXPECT_EQ(view.homeworldHeader()->text(), "Homeworld: B5-0099");

    // Text that is no integer leaves the value as it was.
    view.rowField()->selectAll();
    QTest::keyClicks(view.rowField(), QStringLiteral("x1"));
    // Tab ends the entry, after which both the editor and the field must be back at, or still on,
    // 99.
    QTest::keyClick(view.rowField(), Qt::Key_Tab);
    EXPECT_EQ(view.editor().homeworldRow(), 99);
    EXPECT_EQ(view.rowField()->value(), 99);

    // Row and column take any integer, beyond the sector too.
    view.columnField()->selectAll();
    QTest::keyClicks(view.columnField(), QStringLiteral("-120"));
    view.rowField()->selectAll();
    QTest::keyClicks(view.rowField(), QStringLiteral("54321"));
    QTest::mouseClick(view.saveButton(), Qt::LeftButton);
    // Column −120 and row 54321 are stored as typed. Sector X is −2 because of the step above,
    // while sector Y keeps its imported 5.
    EXPECT_EQ(universe.factions()[0].homeworld, (GalacticCoordinates{-2, 5, -120, 54321}));
}

TEST_F(FactionEditingViewTest, TechLevelPickerOffersTheNotationOfTheUniverse)
{
    // The notation follows the data: with this main world's level taken from the TL scale, the
    // universe offers TL0 to TL22. The world has to be marked as main world and sit in a star of a
    // system.
    WorldData mainWorld;
    mainWorld.id = QUuid::createUuid();
    mainWorld.mainWorld = true;
    mainWorld.uwp.techLevel = TechnologyLevel::ttl9;
    Star star;
    star.id = QUuid::createUuid();
    star.worlds = {mainWorld};
    HexData hex;
    hex.id = QUuid::createUuid();
    hex.coordinates = {0, 0, 1, 1};
    hex.starSystem.id = QUuid::createUuid();
    hex.starSystem.stars = {star};
    universe.setData({hex});

    FactionEditingView view(universe, std::nullopt);
    view.show();
    TechLevelPicker* picker = view.assets()->techLevelPicker();
    ASSERT_EQ(picker->count(), 23);
    EXPECT_EQ(picker->itemText(0), "TL0");
    EXPECT_EQ(picker->itemText(22), "TL22");
    EXPECT_EQ(picker->level(), TechnologyLevel::ttl0);
    EXPECT_EQ(view.editor().assetTL(), TechnologyLevel::ttl0);

    // Without that main world the universe writes levels as digits.
    universe.setData({});
    ASSERT_EQ(picker->count(), 8);
    EXPECT_EQ(picker->itemText(5), "4+");
    EXPECT_EQ(view.editor().assetTL(), TechnologyLevel::tl0);

    // A closed form follows the notation when it opens again.
    QToolButton* toggle = view.assets()->addAssetToggle();
    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_FALSE(view.assets()->form()->isVisible());
    // Changed while the form is closed, then opened by key. Picker and editor must agree on the
    // new scale by the time the form is visible, or an asset could be added with a level of the
    // old one.
    universe.setData({hex});
    QTest::keyClick(toggle, Qt::Key_Space);
    EXPECT_TRUE(view.assets()->form()->isVisible());
    EXPECT_EQ(picker->count(), 23);
    EXPECT_EQ(view.editor().assetTL(), TechnologyLevel::ttl0);
    EXPECT_EQ(picker->level(), TechnologyLevel::ttl0);
}

// Expects nothing by itself; it fills the form with a two-line description, several tags and three
// assets, so that the picture shows the sections in use.
TEST_F(FactionEditingViewTest, ScreenshotOfAFactionWithAssets)
{
    Faction faction;
    faction.id = QUuid::createUuid();
    faction.name = QStringLiteral("Vilani Commerce Guild");
    faction.shortName = QStringLiteral("VCG");
    faction.category = FactionCategory::megacorporation;
    faction.color = FactionColor::gold;
    faction.description = QStringLiteral("Traders of the old core.\nThey own the jump routes and the ports.");
    faction.homeworld = {0, -1, 17, 23};
    faction.hp = 29;
    faction.force = 4;
    faction.cunning = 5;
    faction.wealth = 7;
    faction.credits = 12;
    faction.xp = 3;
    faction.tags = {FactionTag::plutocratic, FactionTag::exchangeConsulate, FactionTag::secretive,
                    FactionTag::deepRooted};
    faction.assets = {asset(QStringLiteral("Merchant Fleet"), AssetCategory::wealth, AssetType::starship),
                      asset(QStringLiteral("Port Security"), AssetCategory::force, AssetType::specialForces),
                      asset(QStringLiteral("Supply Depot"), AssetCategory::wealth, AssetType::logisticFacility)};
    universe.setFactions({faction});

    FactionEditingView view(universe, faction);
    view.resize(760, 1250);
    view.show();
    saveScreenshot(view, QStringLiteral("faction_editor"));
}

TEST_F(FactionEditingViewTest, TabMovesThroughTheFormInReadingOrder)
{
    FactionEditingView view(universe, std::nullopt);
    view.resize(760, 1250);
    view.show();
    // QApplication::focusWidget() reports a widget only in the active window, so without this the
    // loop below would find no focus.
    QApplication::setActiveWindow(&view);
    // Both names are needed because Tab skips disabled widgets: the add button and the save button
    // are enabled only once their name field holds text.
    QTest::keyClicks(view.nameField(), QStringLiteral("Name"));
    QTest::keyClicks(view.assets()->nameField(), QStringLiteral("Asset"));
    view.nameField()->setFocus();

    const std::vector<QWidget*> expected{
        view.nameField(),        view.shortField(),           view.categoryPicker(),
        view.colorPicker(),      view.descriptionField(),     view.sectorXStepper(),
        view.sectorYStepper(),   view.rowField(),             view.columnField(),
        view.forceStepper(),     view.cunningStepper(),       view.wealthStepper(),
        view.hpStepper(),        view.creditsField(),         view.xpField(),
        view.tagsButton(),       view.assets()->addAssetToggle(), view.assets()->nameField(),
        view.assets()->categoryPicker(), view.assets()->typePicker(), view.assets()->techLevelPicker(),
        view.assets()->hpStepper(), view.assets()->costField(), view.assets()->attackField(),
        view.assets()->counterField(), view.assets()->noteField(), view.assets()->addButton(),
        view.saveButton(),
    };
    // The key goes to whichever widget has the focus, so the order is really walked and not looked
    // up. The description field is among them, so Tab has to leave it and not write a tab into its
    // text. The assertion stops at the first wrong widget, since the rest would all be off as
    // well.
    for (QWidget* widget : expected) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_EQ(focus, widget) << (focus ? focus->metaObject()->className() : "none");
        QTest::keyClick(focus, Qt::Key_Tab);
    }
}

TEST_F(FactionEditingViewTest, TagsMenuListsEveryTagAndMarksTheChosenOnes)
{
    Faction faction;
    faction.id = QUuid::createUuid();
    faction.name = QStringLiteral("Tagged");
    faction.tags = {FactionTag::warlike, FactionTag::deepRooted};
    FactionEditingView view(universe, faction);
    // The summary keeps the order of the faction's own tags, while the menu has a fixed order in
    // which Deeprooted stands before Warlike.
    EXPECT_EQ(view.tagSummaryLabel()->text(), "Warlike, Deeprooted");
    QMenu* menu = view.tagsButton()->menu();
    // Takes the place of opening the menu, which would wait for input. The entries and their marks
    // are read only afterwards, as a menu may be filled when it is about to show.
    emit menu->aboutToShow();
    const QList<QAction*> actions = menu->actions();
    ASSERT_EQ(actions.size(), 25);
    QStringList marked;
    // A chosen tag is recognised by its icon, so a plain entry has to have none.
    for (QAction* action : actions)
        if (!action->icon().isNull())
            marked << action->text();
    EXPECT_EQ(actions[0]->text(), "Colonists");
    EXPECT_EQ(actions[24]->text(), "Vrusks");
    EXPECT_EQ(marked, (QStringList{"Deeprooted", "Warlike"}));

    // The second entry is Deeprooted, which is set, so triggering it takes the tag away. The
    // first, Colonists, is not set and is added at the end, behind Warlike.
    actions[1]->trigger();
    EXPECT_EQ(view.tagSummaryLabel()->text(), "Warlike");
    actions[0]->trigger();
    EXPECT_EQ(view.tagSummaryLabel()->text(), "Warlike, Colonists");
}

TEST_F(FactionEditingViewTest, DescriptionGrowsFromTwoToFiveLines)
{
    FactionEditingView view(universe, std::nullopt);
    view.resize(760, 1250);
    view.show();
    QPlainTextEdit* field = view.descriptionField();
    // The height is read right after the text is set, without any event handled between, so the
    // field has to resize at once.
    auto heightFor = [&](const char* text) {
        field->setPlainText(QString::fromLatin1(text));
        return field->height();
    };
    const int one = heightFor("one");
    EXPECT_EQ(heightFor("one\ntwo"), one);
    const int three = heightFor("1\n2\n3");
    const int five = heightFor("1\n2\n3\n4\n5");
    EXPECT_LT(one, three);
    EXPECT_LT(three, five);
    // Beyond five lines the field stops growing but still holds the whole text, as the next check
    // shows.
    EXPECT_EQ(heightFor("1\n2\n3\n4\n5\n6\n7\n8"), five);
    EXPECT_EQ(view.editor().description(), "1\n2\n3\n4\n5\n6\n7\n8");
}

TEST_F(FactionEditingViewTest, ReturnOnTheFocusedButtonsAddsAndSaves)
{
    FactionEditingView view(universe, std::nullopt);
    view.resize(760, 1250);
    view.show();
    QApplication::setActiveWindow(&view);
    QTest::keyClicks(view.assets()->nameField(), QStringLiteral("Scouts"));
    // Return acts on the button that has the focus, so the focus is set explicitly; typing into
    // the name field by QTest does not move it.
    view.assets()->addButton()->setFocus();
    QTest::keyClick(view.assets()->addButton(), Qt::Key_Return);
    EXPECT_EQ(assetNames(view.editor().assets()), QStringList{"Scouts"});

    // Without a name the save button is disabled and Return on the name field saves nothing.
    QTest::keyClick(view.nameField(), Qt::Key_Return);
    EXPECT_TRUE(universe.factions().empty());
    QTest::keyClicks(view.nameField(), QStringLiteral("Scout Service"));
    view.saveButton()->setFocus();
    QTest::keyClick(view.saveButton(), Qt::Key_Return);
    ASSERT_EQ(universe.factions().size(), 1u);
    // The asset was added before the faction had a name; it must have stayed in the editor through
    // the refused save.
    EXPECT_EQ(assetNames(universe.factions()[0].assets), QStringList{"Scouts"});
}

// An asset whose name is cut by the list's edge gives its whole name as tooltip over it; one
// shown whole gives none.
TEST_F(FactionJourneyTest, ACutAssetRowGivesItsWholeTextsAsTooltip)
{
    // Long enough to be cut even in the wide window that the fixture shows, while "Corsairs" in
    // the next row fits and so must give an empty tooltip.
    const QString longName =
        QStringLiteral("The Extraordinarily Long-Named Fleet of Corsairs, Privateers and Honest Merchants of Far Vessaly, "
                       "Twice Surveyed and Thrice Forgotten by the Scouts of the Spinward Marches");
    Faction faction;
    faction.id = QUuid::createUuid();
    faction.name = QStringLiteral("Aslan");
    faction.category = FactionCategory::race;
    faction.assets = {asset(longName), asset(QStringLiteral("Corsairs"))};
    universe().setFactions({faction});
    toggleGroup(FactionCategory::race);
    choose(ControlDestination::faction(faction));
    FactionEditingView* editor = editorView();
    ASSERT_NE(editor, nullptr);
    // Taken from the editor of the chosen faction, after the choice, because the list belongs to
    // that editor and goes with it.
    QListWidget& list = *editor->assets()->list();
    ASSERT_EQ(rowTexts(list), (QStringList{longName, QStringLiteral("Corsairs")}));
    const QString tip = test::tooltipOverRow(list, list.model()->index(0, 0));
    EXPECT_EQ(tip, longName);
    EXPECT_EQ(test::tooltipOverRow(list, list.model()->index(1, 0)), QString());
}
