/*
 * Drives the rutters screen inside the main window by clicks and keys, then compares the rows
 * shown, the editor's widgets, the universe in memory and the file read back from disk. The
 * fixture fills and saves a universe of two factions and three systems before it shows the window,
 * and its helpers look the screen and its editor up afresh on each call, because a change of
 * selection can replace the editor. The last three tests leave the window out and build an editor
 * or a view directly on a universe in a temporary home. They cover the picker's colours, its
 * order, and system lists that stay unbuilt until opened.
 */
#include "app/app_information.h"
#include "app/control_view.h"
#include "app/detail_column.h"
#include "app/detail_screens.h"
#include "app/sidebar_view.h"
#include "factions/widgets/rutter_editing_view.h"
#include "factions/widgets/rutters_view.h"
#include "factions_widgets/faction_screens_fixture.h"
#include "model/store/universe_manager.h"
#include "model/zozuvuzez_universe.h"
#include "support/saved_lists.h"
#include "support/temp_home.h"
#include "widgets/display_color.h"
#include "widgets/empty_state.h"
#include "widgets/hex_position_row.h"
#include "widgets/integer_field.h"
#include "widgets/stepper.h"
#include "widgets/list_editor_model.h"
#include "widgets/system_menu_button.h"
#include "widgets/system_picker_popup.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace kelvara;

namespace {

using Kind = ControlDestination::Kind;
using test::saveScreenshot;

// Every call makes a fresh id, so two factions with equal names remain different owners. The
// category keeps its default.
Faction faction(const QString& name, FactionColor color)
{
    Faction value;
    value.id = QUuid::createUuid();
    value.name = name;
    value.color = color;
    return value;
}

// The system gets a name and no stars, so it has no main world. With such a system first in the
// data, the screen says "Rutters" and not "Routes".
HexData hex(const QString& name, const GalacticCoordinates& at)
{
    HexData value;
    value.id = QUuid::createUuid();
    value.coordinates = at;
    value.starSystem.id = QUuid::createUuid();
    value.starSystem.name = name;
    return value;
}

// The rutters of two factions between three systems.
class RuttersJourneyTest : public test::FactionScreensTest {
protected:
    // The faction members below are initialised before this body runs, so they can be handed over
    // here. The data is in place and saved before the window is shown.
    RuttersJourneyTest()
    {
        universe().setFactions({traders, raiders});
        // The three positions differ in sector, column and row, so a mix-up of parts shows in the
        // labels. Mora lies in a sector with a negative x, which its label writes with a letter.
        universe().setData({hex(QStringLiteral("Aramis"), {0, 0, 1, 2}), hex(QStringLiteral("Zeta Hub"), {0, 0, 3, 5}),
                            hex(QStringLiteral("Mora"), {-1, 1, 12, 30})});
        universe().save();
        showView(1280, 760);
    }

    // Null when the rutters screen is not the one found. Callers ask again after each step and
    // don't keep the pointer.
    RuttersView* rutters() { return screen<RuttersView>(); }
    // Null without a screen, and also when the screen's current editor is of another type, so a
    // test asserts on it before use.
    RutterEditingView* editor() { return rutters() ? qobject_cast<RutterEditingView*>(rutters()->editor()) : nullptr; }

    // Returns void because ASSERT macros need that. A failed one leaves this helper and marks the
    // test as failed.
    void openRutters()
    {
        choose(ControlDestination::of(Kind::rutters));
        ASSERT_NE(rutters(), nullptr);
    }
    // Reads the model and not the painted list, so rows scrolled out of sight count too. The
    // placeholder of an empty list and the closing "New" row are rows of the model, so a list
    // without rutters gives two titles.
    QStringList rowTitles()
    {
        QStringList titles;
        for (int row = 0; row < rutters()->model()->rowCount(); ++row)
            titles << rutters()->model()->index(row).data().toString();
        return titles;
    }
    // One string for each line under the title. For a saved rutter these are the two hexes, the
    // two system names, and the age with the trade route mark.
    QStringList rowDetails(int row)
    {
        QStringList details;
        for (const auto& line : rutters()->model()->rowContent(row).details)
            details << line.text;
        return details;
    }
    void clickRow(int row)
    {
        // An item view takes its mouse events on the viewport, and visualRect answers in the
        // viewport's coordinates, so the two fit together. The row has to be scrolled into view
        // for the click to reach it.
        QListView* list = rutters()->list();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(rutters()->model()->index(row)).center());
    }
    // Opens the endpoint's system menu from the keyboard, narrows it by typing and takes the
    // first entry with Return.
    void chooseSystem(HexPositionRow* endpoint, const QString& typed)
    {
        endpoint->systemMenuButton()->setFocus();
        QTest::keyClick(endpoint->systemMenuButton(), Qt::Key_Space);
        // Asked for after the key press, since the picker is null until the menu is first opened.
        SystemPickerPopup* picker = endpoint->systemPicker();
        ASSERT_NE(picker, nullptr);
        ASSERT_TRUE(picker->isVisible());
        QTest::keyClicks(picker->searchField(), typed);
        // Return takes the first entry shown, so the typed text must leave at least one. Case
        // makes no difference: "aram" finds Aramis and "MORA" finds Mora.
        ASSERT_GE(picker->shownCount(), 1);
        QTest::keyClick(picker->searchField(), Qt::Key_Return);
        EXPECT_FALSE(picker->isVisible());
    }
    // Picks the entry with this text in a closed pop-up picker by keys, as a user of the keyboard does.
    void pickByKeys(QComboBox* picker, const QString& text)
    {
        // findText matches the whole text with its case and gives the first hit, or -1 when there
        // is none.
        const int target = picker->findText(text);
        ASSERT_GE(target, 0) << text.toStdString();
        picker->setFocus();
        // The index is read again after each press, so the loops rely on every key moving it. From
        // "Select a faction" at 0 to Traders at 2, after Raiders at 1, takes two presses of Down,
        // and the second loop then does nothing.
        while (picker->currentIndex() < target)
            QTest::keyClick(picker, Qt::Key_Down);
        while (picker->currentIndex() > target)
            QTest::keyClick(picker, Qt::Key_Up);
    }
    // Chooses the entry with this text from the faction filter menu.
    void chooseFilter(const QString& text, QStringList* offered = nullptr)
    {
        bool chosen = false;
        // showMenu does not return until the menu is closed, so the choice has to be queued before
        // it. The timer fires inside the menu's own event loop, while this function is still
        // waiting in showMenu below.
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            QAction* match = nullptr;
            for (QAction* action : menu->actions()) {
                // The current choice is the entry that carries an icon, and it is noted with a
                // tick. The notes are taken before the new choice is triggered, so they show the
                // filter as it was on opening.
                if (offered)
                    *offered << action->text() + (action->icon().isNull() ? QString() : QStringLiteral(" ✓"));
                if (action->text() == text && !match)
                    match = action;
            }
            // Closed before the check for a match, so that a missing entry fails the test without
            // leaving showMenu waiting on an open menu.
            menu->close();
            ASSERT_NE(match, nullptr);
            match->trigger();
            chosen = true;
        });
        rutters()->filterMenuButton()->showMenu();
        // A failed ASSERT in the lambda leaves the lambda alone. This flag carries the failure out
        // to the helper.
        EXPECT_TRUE(chosen);
        QCoreApplication::processEvents();
    }
    void deleteFromMenu(int row) { test::deleteFromContextMenu(rutters()->list(), row); }
    std::vector<Rutter> ruttersOnDisk()
    {
        // Reads the file into a universe of its own, so memory can't stand in for what was saved.
        // A file that can't be read gives an empty list, which fails the comparisons here because
        // each is made with at least one rutter in memory.
        const auto saved = test::universeOnDisk(universe().filePath(), home.folder());
        return saved ? saved->rutters() : std::vector<Rutter>{};
    }

    Faction traders = faction(QStringLiteral("Traders"), FactionColor::gold);
    Faction raiders = faction(QStringLiteral("Raiders"), FactionColor::red);
};

// One journey whose parts build on each other: the rutters made at first are those that are
// searched, filtered, edited and deleted later, so a step moved or removed changes the rows
// expected after it.
TEST_F(RuttersJourneyTest, CreateFilterEditAndDeleteWithTheFileFollowing)
{
    openRutters();
    EXPECT_EQ(rutters()->sectionHeader()->text(), "Rutters");
    EXPECT_EQ(rowTitles(), (QStringList{"No rutters", "New Rutters"}));
    EXPECT_EQ(rutters()->filterMenuButton()->text(), "All Factions");
    EXPECT_EQ(rutters()->searchField()->placeholderText(), "Search start or end");
    EXPECT_FALSE(rutters()->clearSearchButton()->isVisible());
    EXPECT_EQ(rutters()->selection(), ListEditorScreen::Selection::newRecord);

    // A QPointer turns null if the screen deletes the editor, so the later checks for the same
    // editor never compare a dangling pointer.
    QPointer<RutterEditingView> creation = editor();
    ASSERT_TRUE(creation);
    EXPECT_TRUE(creation->showsForm());
    EXPECT_EQ(creation->titleLabel()->text(), "Rutters Creation");
    EXPECT_EQ(creation->factionPicker()->currentText(), "Select a faction");
    EXPECT_EQ(creation->fromLabel()->text(), "From: 00-0000");
    EXPECT_EQ(creation->toLabel()->text(), "To: 00-0000");
    // No system is stored at 00-0000, the position a new form starts from, so the button falls
    // back to "Unknown".
    EXPECT_EQ(creation->startRow()->systemMenuButton()->title(), "Unknown");
    EXPECT_FALSE(creation->mainTradeRouteBox()->isChecked());
    EXPECT_EQ(creation->agePicker()->currentText(), "Recent (< 1 month)");
    EXPECT_EQ(creation->saveButton()->text(), "Create Rutter");
    EXPECT_FALSE(creation->saveButton()->isEnabled());

    // A rutter from Aramis to Mora, chosen from the endpoint lists, owned by the traders.
    pickByKeys(creation->factionPicker(), QStringLiteral("Traders"));
    // The owner alone decides here: both ends still stand at 00-0000, yet the button is enabled.
    // Going back to the first entry disables it again.
    EXPECT_TRUE(creation->saveButton()->isEnabled());
    pickByKeys(creation->factionPicker(), QStringLiteral("Select a faction"));
    EXPECT_FALSE(creation->saveButton()->isEnabled());
    pickByKeys(creation->factionPicker(), QStringLiteral("Traders"));
    chooseSystem(creation->startRow(), QStringLiteral("aram"));
    chooseSystem(creation->endRow(), QStringLiteral("MORA"));
    EXPECT_EQ(creation->fromLabel()->text(), "From: 00-0102");
    // The parts of {-1, 1, 12, 30} in turn: sector x -1 is written A, sector y 1 stays 1, then
    // column 12 and row 30. Aramis at {0, 0, 1, 2} pads its column and row to 0102.
    EXPECT_EQ(creation->toLabel()->text(), "To: A1-1230");
    EXPECT_EQ(creation->startRow()->systemMenuButton()->title(), "Aramis");
    EXPECT_EQ(creation->endRow()->systemMenuButton()->title(), "Mora");
    QTest::mouseClick(creation->mainTradeRouteBox(), Qt::LeftButton);
    creation->saveButton()->setFocus();
    QTest::keyClick(creation->saveButton(), Qt::Key_Return);

    ASSERT_EQ(universe().rutters().size(), 1u);
    // A copy, because the stored rutter is edited and then deleted further down, where this id is
    // still needed to tell the two rutters apart.
    const Rutter created = universe().rutters()[0];
    EXPECT_EQ(created.factionID, traders.id);
    EXPECT_EQ(created.start, (GalacticCoordinates{0, 0, 1, 2}));
    EXPECT_EQ(created.end, (GalacticCoordinates{-1, 1, 12, 30}));
    EXPECT_TRUE(created.mainTradeRoute);
    EXPECT_EQ(created.age, RutterAge::recent);
    EXPECT_EQ(ruttersOnDisk(), universe().rutters());
    // The creation editor stays, reset, with `new` still selected.
    EXPECT_EQ(editor(), creation.data());
    EXPECT_EQ(creation->factionPicker()->currentText(), "Select a faction");
    EXPECT_EQ(creation->fromLabel()->text(), "From: 00-0000");
    EXPECT_EQ(creation->endRow()->systemMenuButton()->title(), "Unknown");
    EXPECT_FALSE(creation->mainTradeRouteBox()->isChecked());
    EXPECT_FALSE(creation->saveButton()->isEnabled());
    EXPECT_EQ(rutters()->selection(), ListEditorScreen::Selection::newRecord);
    EXPECT_EQ(rowTitles(), (QStringList{"Traders", "New Rutters"}));
    // The hexes and the system names are separate lines, and the trade route mark joins the age on
    // the third.
    EXPECT_EQ(rowDetails(0), (QStringList{"00-0102 \u2192 A1-1230", "Aramis \u2192 Mora",
                                          "Recent (< 1 month) \u00b7 Main Trade Route"}));

    // A second one, owned by the raiders, from Zeta Hub to an empty hex typed by hand.
    pickByKeys(creation->factionPicker(), QStringLiteral("Raiders"));
    chooseSystem(creation->startRow(), QStringLiteral("zeta"));
    creation->endRow()->columnField()->setFocus();
    // The field already holds a column from the reset form, so selecting it makes the typed 9
    // replace that text.
    creation->endRow()->columnField()->selectAll();
    QTest::keyClicks(creation->endRow()->columnField(), QStringLiteral("9"));
    QTest::keyClick(creation->endRow()->columnField(), Qt::Key_Tab);
    // The save had reset this end to {0, 0, 0, 0}, so column 9 alone gives 0900 with row 0.
    EXPECT_EQ(creation->toLabel()->text(), "To: 00-0900");
    QTest::mouseClick(creation->saveButton(), Qt::LeftButton);
    ASSERT_EQ(universe().rutters().size(), 2u);
    EXPECT_EQ(universe().rutters()[1].end, (GalacticCoordinates{0, 0, 9, 0}));
    EXPECT_EQ(ruttersOnDisk(), universe().rutters());
    EXPECT_EQ(rowTitles(), (QStringList{"Traders", "Raiders", "New Rutters"}));

    // The search: typed, trimmed, with its clear button; then the faction filter.
    QTest::keyClicks(rutters()->searchField(), QStringLiteral(" unknown "));
    EXPECT_TRUE(rutters()->clearSearchButton()->isVisible());
    // The raiders' rutter matches because its end has no system and counts as "Unknown". The
    // traders' rutter has a named system at both ends. The spaces around the word are trimmed
    // away.
    EXPECT_EQ(rowTitles(), (QStringList{"Raiders", "New Rutters"}));
    // The field now holds " unknown x". Its last space is inside the text and no longer trimmed,
    // so nothing matches.
    QTest::keyClicks(rutters()->searchField(), QStringLiteral("x"));
    EXPECT_EQ(rowTitles(), (QStringList{"No matching rutters", "New Rutters"}));
    rutters()->list()->clearFocus();
    saveScreenshot(view, QStringLiteral("rutters_no_match"));
    QTest::mouseClick(rutters()->clearSearchButton(), Qt::LeftButton);
    EXPECT_EQ(rutters()->searchField()->text(), "");
    EXPECT_FALSE(rutters()->clearSearchButton()->isVisible());
    EXPECT_EQ(rowTitles(), (QStringList{"Traders", "Raiders", "New Rutters"}));

    QStringList offered;
    chooseFilter(QStringLiteral("Traders"), &offered);
    // The entries are in name order, though the traders come first in the universe and in the
    // rows.
    EXPECT_EQ(offered, (QStringList{"All Factions ✓", "Raiders", "Traders"}));
    EXPECT_EQ(rutters()->filterMenuButton()->text(), "Traders");
    EXPECT_EQ(rowTitles(), (QStringList{"Traders", "New Rutters"}));
    // The helper appends to this list, so the entries of the first opening must go.
    offered.clear();
    chooseFilter(QStringLiteral("All Factions"), &offered);
    EXPECT_EQ(offered, (QStringList{"All Factions", "Raiders", "Traders ✓"}));
    EXPECT_EQ(rowTitles(), (QStringList{"Traders", "Raiders", "New Rutters"}));

    // Select the first rutter and change its age with the keys; Return saves it in place.
    clickRow(0);
    QPointer<RutterEditingView> editing = editor();
    ASSERT_TRUE(editing);
    // Selecting a record brings another editor. The check also holds if the creation editor has
    // been deleted, as its pointer is then null.
    EXPECT_NE(editing.data(), creation.data());
    EXPECT_EQ(editing->titleLabel()->text(), "Edit Rutters");
    EXPECT_EQ(editing->saveButton()->text(), "Save Changes");
    EXPECT_EQ(editing->factionPicker()->currentText(), "Traders");
    EXPECT_EQ(editing->fromLabel()->text(), "From: 00-0102");
    EXPECT_TRUE(editing->mainTradeRouteBox()->isChecked());
    // Enabled before anything is changed: an existing owner is enough.
    EXPECT_TRUE(editing->saveButton()->isEnabled());
    rutters()->list()->clearFocus();
    saveScreenshot(view, QStringLiteral("rutters_editing"));
    pickByKeys(editing->agePicker(), QStringLiteral("More than five years"));
    editing->saveButton()->setFocus();
    QTest::keyClick(editing->saveButton(), Qt::Key_Return);
    ASSERT_EQ(universe().rutters().size(), 2u);
    // The same id at the same index shows that the save replaced the rutter and did not append
    // another.
    EXPECT_EQ(universe().rutters()[0].id, created.id);
    EXPECT_EQ(universe().rutters()[0].age, RutterAge::fivePlus);
    EXPECT_EQ(ruttersOnDisk(), universe().rutters());
    EXPECT_EQ(editor(), editing.data());
    EXPECT_EQ(editing->agePicker()->currentText(), "More than five years");
    EXPECT_EQ(rowDetails(0).last(), "More than five years \u00b7 Main Trade Route");

    // The Delete key deletes nothing here; the row's context menu does, and returns to `new`.
    rutters()->list()->setFocus();
    QTest::keyClick(rutters()->list(), Qt::Key_Delete);
    EXPECT_EQ(universe().rutters().size(), 2u);
    // With the second row selected, the menu is opened on the first. The rutter under the menu is
    // the one deleted, and the selection still returns to the new record.
    clickRow(1);
    deleteFromMenu(0);
    ASSERT_EQ(universe().rutters().size(), 1u);
    EXPECT_NE(universe().rutters()[0].id, created.id);
    EXPECT_EQ(ruttersOnDisk(), universe().rutters());
    EXPECT_EQ(rutters()->selection(), ListEditorScreen::Selection::newRecord);
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(editor()->titleLabel()->text(), "Rutters Creation");
    EXPECT_EQ(rowTitles(), (QStringList{"Raiders", "New Rutters"}));
}

TEST_F(RuttersJourneyTest, AnOwnerThatIsGoneShowsGreyAndCannotBeSaved)
{
    // This faction is never given to the universe, so the rutter's owner id leads nowhere.
    const Faction gone = faction(QStringLiteral("Gone"), FactionColor::teal);
    Rutter orphan;
    orphan.id = QUuid::createUuid();
    orphan.factionID = gone.id;
    orphan.start = {0, 0, 1, 2};
    orphan.end = {0, 0, 3, 5};
    universe().setRutters({orphan});
    universe().save();
    openRutters();

    EXPECT_EQ(rowTitles(), (QStringList{"Unknown Faction", "New Rutters"}));
    EXPECT_EQ(rutters()->model()->rowContent(0).swatchColor, displayColor(color(FactionColor::grey)));
    QStringList offered;
    chooseFilter(QStringLiteral("All Factions"), &offered);
    // Traders and Raiders exist but own no rutter, and the owner of the single rutter is missing,
    // so the filter has no faction to offer.
    EXPECT_EQ(offered, QStringList{"All Factions ✓"});

    clickRow(0);
    ASSERT_NE(editor(), nullptr);
    // A missing owner falls back to the first entry, which is no owner, and so blocks saving
    // although both ends are named systems.
    EXPECT_EQ(editor()->factionPicker()->currentText(), "Select a faction");
    EXPECT_FALSE(editor()->saveButton()->isEnabled());
    // Choosing an owner that exists makes it savable again.
    pickByKeys(editor()->factionPicker(), QStringLiteral("Raiders"));
    EXPECT_TRUE(editor()->saveButton()->isEnabled());
    // Deleting that owner elsewhere disables the button at once.
    universe().setFactions({traders});
    // No events are processed in between, so the form must follow within the setFactions call
    // itself.
    EXPECT_EQ(editor()->factionPicker()->currentText(), "Select a faction");
    EXPECT_FALSE(editor()->saveButton()->isEnabled());
}

TEST_F(RuttersJourneyTest, NoFactionsShowsThePlaceholderAndRoutesVocabulary)
{
    universe().setFactions({});
    // A first system whose main world writes "TL" tech levels.
    HexData first = hex(QStringLiteral("Regina"), {0, 0, 19, 10});
    WorldData world;
    world.mainWorld = true;
    world.uwp.techLevel = TechnologyLevel::ttl12;
    Star star;
    star.worlds.push_back(world);
    first.starSystem.stars.push_back(star);
    std::vector<HexData> data = universe().data();
    // The insertion at the front matters, since the first system decides between "Routes" and
    // "Rutters". Behind Aramis, which has no main world, it would not decide.
    data.insert(data.begin(), first);
    universe().setData(std::move(data));
    openRutters();

    EXPECT_EQ(rutters()->sectionHeader()->text(), "Routes");
    EXPECT_EQ(rowTitles(), (QStringList{"No routes", "New Routes"}));
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(editor()->titleLabel()->text(), "Routes Creation");
    // The editor exists without factions and shows a placeholder in place of its form.
    EXPECT_FALSE(editor()->showsForm());
    EXPECT_EQ(editor()->noFactionsPlaceholder()->title(), "No Factions");
    EXPECT_EQ(editor()->noFactionsPlaceholder()->description(),
              "Create a faction before adding a rutter \u2014 a rutter belongs to a faction.");
    saveScreenshot(view, QStringLiteral("rutters_no_factions"));

    // A faction created elsewhere brings the form; the vocabulary follows the first system.
    universe().setFactions({traders});
    EXPECT_TRUE(editor()->showsForm());
    // The button says "Rutter" even while the headings say "Routes".
    EXPECT_EQ(editor()->saveButton()->text(), "Create Rutter");
    // Removes Regina from the front. Aramis is first again, and the open screen changes its
    // headings without being reopened.
    universe().removeAt<HexData>({0});
    EXPECT_EQ(rutters()->sectionHeader()->text(), "Rutters");
    EXPECT_EQ(editor()->titleLabel()->text(), "Rutters Creation");
    EXPECT_EQ(rowTitles(), (QStringList{"No rutters", "New Rutters"}));
}

TEST_F(RuttersJourneyTest, TabWalksTheEditorInReadingOrder)
{
    openRutters();
    RutterEditingView* form = editor();
    ASSERT_NE(form, nullptr);
    // Qt reports a focus widget for the active window alone, so the walk below needs the window
    // active first.
    view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    // This does two jobs. It puts the focus on the owner picker, where the walk starts, and it
    // enables the save button, which Tab would otherwise skip as disabled.
    pickByKeys(form->factionPicker(), QStringLiteral("Raiders"));
    const QList<QWidget*> expected{form->startRow()->sectorXStepper(),  form->startRow()->sectorYStepper(),
                                   form->startRow()->columnField(),     form->startRow()->rowField(),
                                   form->startRow()->systemMenuButton(), form->endRow()->sectorXStepper(),
                                   form->endRow()->sectorYStepper(),    form->endRow()->columnField(),
                                   form->endRow()->rowField(),          form->endRow()->systemMenuButton(),
                                   form->mainTradeRouteBox(),           form->agePicker(),
                                   form->saveButton()};
    for (QWidget* next : expected) {
        // Each Tab goes to the widget that has the focus at that moment, so one wrong stop shifts
        // the stops after it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next);
    }
    // Space on the checkbox, Return on the button: a rutter with the chosen owner.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    // The first step back from the save button reaches the age picker, and this one the check box.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QTest::keyClick(form->mainTradeRouteBox(), Qt::Key_Space);
    form->saveButton()->setFocus();
    QTest::keyClick(form->saveButton(), Qt::Key_Return);
    ASSERT_EQ(universe().rutters().size(), 1u);
    EXPECT_EQ(universe().rutters()[0].factionID, raiders.id);
    EXPECT_TRUE(universe().rutters()[0].mainTradeRoute);
    EXPECT_EQ(ruttersOnDisk(), universe().rutters());
}

// Factions that share a colour share its swatch; each item still shows its own faction's colour.
TEST(RuttersView, FactionPickerShowsEachFactionInItsColour)
{
    // Declared before the universe, so it is destroyed after it and the folder outlasts its user.
    test::TempHome home;
    ZozuvuzezUniverse universe(home.folder());
    // In name order the colours alternate, and come back after others.
    universe.setFactions({faction(QStringLiteral("Delta"), FactionColor::teal), faction(QStringLiteral("Alpha"), FactionColor::red),
                          faction(QStringLiteral("Echo"), FactionColor::red), faction(QStringLiteral("Bravo"), FactionColor::teal),
                          faction(QStringLiteral("Charlie"), FactionColor::black), faction(QStringLiteral("Foxtrot"), FactionColor::teal)});
    RutterEditingView editor(universe, std::nullopt);
    QComboBox& picker = *editor.factionPicker();
    // Six factions and the "Select a faction" entry.
    ASSERT_EQ(picker.count(), 7);
    EXPECT_TRUE(picker.itemIcon(0).isNull()) << "\"Select a faction\" has no swatch";
    const std::pair<const char*, FactionColor> expected[] = {{"Alpha", FactionColor::red},    {"Bravo", FactionColor::teal},
                                                             {"Charlie", FactionColor::black}, {"Delta", FactionColor::teal},
                                                             {"Echo", FactionColor::red},      {"Foxtrot", FactionColor::teal}};
    for (int item = 1; item < picker.count(); ++item) {
        // Item 0 is the entry without an owner, so item 1 pairs with expected[0], Alpha in red.
        const auto& [name, color] = expected[item - 1];
        SCOPED_TRACE(name);
        EXPECT_EQ(picker.itemText(item), QString::fromLatin1(name));
        const QImage swatch = picker.itemIcon(item).pixmap(QSize(12, 12), 2.0).toImage();
        ASSERT_FALSE(swatch.isNull());
        // The pixel in the middle lies clear of the swatch's edges, whatever size the icon
        // returns. The function is qualified because the loop's own "color" hides it.
        EXPECT_EQ(swatch.pixelColor(swatch.width() / 2, swatch.height() / 2).rgb(), displayColor(kelvara::color(color)).rgb());
    }
}

// The picker sorts the factions once per change of them: a renamed faction takes its new place,
// and the owner shown is the rutter's own, then as after its save.
TEST(RuttersView, TheOwnerStaysPickedWhenTheFactionsChangeTheirOrder)
{
    // The rename is chosen to swap the two places. Delta stands at index 2 behind Alpha and, as
    // Aardvark, moves to 1. A picker that held on to its index would then show Alpha, a different
    // owner.
    test::TempHome home;
    ZozuvuzezUniverse universe(home.folder());
    Faction delta = faction(QStringLiteral("Delta"), FactionColor::teal);
    const Faction alpha = faction(QStringLiteral("Alpha"), FactionColor::red);
    universe.setFactions({delta, alpha});
    Rutter rutter;
    rutter.id = QUuid::createUuid();
    rutter.factionID = delta.id;
    universe.setRutters({rutter});
    RutterEditingView editor(universe, rutter);
    QComboBox& picker = *editor.factionPicker();
    EXPECT_EQ(picker.currentText(), "Delta");
    EXPECT_EQ(picker.currentIndex(), 2);

    delta.name = QStringLiteral("Aardvark");
    universe.setFactions({delta, alpha});
    EXPECT_EQ(picker.itemText(1), "Aardvark");
    EXPECT_EQ(picker.currentText(), "Aardvark");
    editor.findChild<QPushButton*>(QStringLiteral("saveRutter"))->click();
    EXPECT_EQ(picker.currentText(), "Aardvark");
    // The text could match by chance, so the id stored with the entry is compared too.
    EXPECT_EQ(picker.currentData().toUuid(), delta.id);

    universe.setFactions({alpha});
    EXPECT_EQ(picker.currentIndex(), 0) << "a faction that is gone is no owner";
}

TEST(RuttersView, SeventyThousandHexesLeaveTheSystemListsUnbuiltUntilOpened)
{
    test::TempHome home;
    ZozuvuzezUniverse universe(home.folder());
    std::vector<HexData> hexes;
    hexes.reserve(70000);
    // Fills sectors of 32 columns by 40 rows, 1280 hexes each, five sectors side by side, so no
    // position repeats. For i = 7000: sector x is 5 % 5 - 2 = -2, sector y is 1, column 24 + 1 =
    // 25 and row 18 + 1 = 19.
    for (int i = 0; i < 70000; ++i)
        hexes.push_back(hex(QStringLiteral("System %1").arg(i), {i / 1280 % 5 - 2, i / 6400, i % 32 + 1, i / 32 % 40 + 1}));
    universe.setData(std::move(hexes));
    universe.setFactions({faction(QStringLiteral("Traders"), FactionColor::gold)});

    RuttersView view(universe);
    view.resize(1200, 700);
    view.show();
    QCoreApplication::processEvents();
    auto* editor = qobject_cast<RutterEditingView*>(view.editor());
    ASSERT_NE(editor, nullptr);
    // The view has been shown and its events handled by now, so neither showing nor laying out the
    // form builds a list.
    EXPECT_EQ(editor->startRow()->systemPicker(), nullptr);
    EXPECT_EQ(editor->endRow()->systemPicker(), nullptr);
    editor->endRow()->openSystemMenu();
    ASSERT_NE(editor->endRow()->systemPicker(), nullptr);
    EXPECT_EQ(editor->endRow()->systemPicker()->shownCount(), 70000);
    // Each end has a list of its own, and opening one leaves the other unbuilt.
    EXPECT_EQ(editor->startRow()->systemPicker(), nullptr);
}

} // namespace
