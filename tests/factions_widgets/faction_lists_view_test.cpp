/*
 * Drives the faction lists screen by clicks and keys, and checks what it shows against the
 * universe in memory and the file on disk. The journey tests share a fixture that stores three
 * factions, opens the screen inside the control view and looks up the current editor anew on each
 * call, because choosing another row replaces it. The last two tests build a view of their own
 * over a universe in a temporary home. They check the tab order, and how the editor behaves
 * without factions, with factions added while it is open and with blank names.
 */
#include "app/app_information.h"
#include "app/control_view.h"
#include "app/detail_column.h"
#include "app/detail_screens.h"
#include "app/sidebar_view.h"
#include "factions/widgets/faction_list_editing_view.h"
#include "factions/widgets/faction_list_members_model.h"
#include "factions/widgets/faction_lists_view.h"
#include "factions_widgets/faction_screens_fixture.h"
#include "model/store/universe_manager.h"
#include "model/zozuvuzez_universe.h"
#include "support/saved_lists.h"
#include "support/temp_home.h"
#include "widgets/empty_state.h"
#include "widgets/list_editor_model.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace kelvara;

namespace {

using Kind = ControlDestination::Kind;
using test::saveScreenshot;

// Each call makes a new identifier, so the tests can tell by identifier which factions a list
// holds.
Faction faction(const QString& name, const QString& shortName, FactionColor color)
{
    Faction value;
    value.id = QUuid::createUuid();
    value.name = name;
    value.shortName = shortName;
    value.color = color;
    return value;
}

// Three factions, stored out of name order.
class FactionListsJourneyTest : public test::FactionScreensTest {
protected:
    // The three factions are members with initialisers, so they are ready before this body runs.
    // They are stored and saved before the view is shown, so the view starts with them in place.
    FactionListsJourneyTest()
    {
        universe().setFactions({beta, gamma, alpha});
        universe().save();
        showView(1100, 720);
    }

    FactionListsView* lists() { return screen<FactionListsView>(); }
    // Null when there is no screen or when its pane holds no faction list editor. The result is
    // good only until the selection changes, so a test that keeps one holds it in a QPointer.
    FactionListEditingView* editor() { return lists() ? qobject_cast<FactionListEditingView*>(lists()->editor()) : nullptr; }

    void openLists()
    {
        choose(ControlDestination::of(Kind::factionLists));
        ASSERT_NE(lists(), nullptr);
    }
    // Covers each row of the model, so the creation row and the line for an empty list are
    // included.
    QStringList rowTitles()
    {
        QStringList titles;
        for (int row = 0; row < lists()->model()->rowCount(); ++row)
            titles << lists()->model()->index(row).data().toString();
        return titles;
    }
    // Joins the detail lines of the rows into one flat list. A row without details adds nothing:
    // two lists and the creation row give three titles but two details.
    QStringList rowDetails()
    {
        QStringList details;
        for (int row = 0; row < lists()->model()->rowCount(); ++row) {
            for (const auto& line : lists()->model()->rowContent(row).details)
                details << line.text;
        }
        return details;
    }
    // The row counts the fixed rows too. visualRect answers in viewport coordinates, so the click
    // goes to the viewport and not to the list itself.
    void clickRow(int row)
    {
        QListView* list = lists()->list();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(lists()->model()->index(row)).center());
    }
    // Ticks or clears the faction row with the given name in the open editor, by a click on it.
    void clickFaction(const QString& name)
    {
        // The row is found by its displayed name, because rows stand in name order and not in
        // stored order. The first match is clicked; with no match the test is marked as failed but
        // runs on.
        QListView* list = editor()->factionsList();
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            const QModelIndex index = list->model()->index(row, 0);
            if (index.data().toString() == name) {
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
                return;
            }
        }
        ADD_FAILURE() << "no row " << name.toStdString();
    }
    void deleteFromMenu(int row) { test::deleteFromContextMenu(lists()->list(), row); }
    // Reads the file afresh, so comparing the result with the universe shows whether a change was
    // saved. If no universe can be read, the result is empty, just as for a file without lists.
    std::vector<FactionList> listsOnDisk()
    {
        const auto saved = test::universeOnDisk(universe().fileURL(), home.folder());
        return saved ? saved->factionLists() : std::vector<FactionList>{};
    }

    // Stored order is beta, gamma, Alpha; the editor's rows run Alpha, beta, gamma. Tests that
    // name a row number or compare identifiers depend on this difference.
    Faction beta = faction(QStringLiteral("beta"), QStringLiteral("B"), FactionColor::blue);
    Faction gamma = faction(QStringLiteral("gamma"), QString(), FactionColor::green);
    Faction alpha = faction(QStringLiteral("Alpha"), QString(), FactionColor::red);
};

TEST_F(FactionListsJourneyTest, CreateSelectComeBackAndDeleteWithTheFileFollowing)
{
    openLists();
    // The sidebar says "Factions Lists"; the screen's own header says "Faction Lists".
    EXPECT_EQ(lists()->sectionHeader()->text(), "Faction Lists");
    // Without lists the empty line takes row 0 and the creation row is row 1. Once there are
    // lists, they start at row 0 and the empty line is gone.
    EXPECT_EQ(rowTitles(), (QStringList{"No faction lists", "New Faction List"}));
    EXPECT_EQ(lists()->selection(), ListEditorScreen::Selection::newRecord);
    // A QPointer turns null when its editor is deleted, so the later comparisons show whether this
    // very editor is still in use.
    QPointer<FactionListEditingView> creation = editor();
    ASSERT_TRUE(creation);
    EXPECT_EQ(creation->titleLabel()->text(), "Faction List Creation");
    EXPECT_EQ(creation->saveButton()->text(), "Create List");
    EXPECT_FALSE(creation->saveButton()->isEnabled());
    EXPECT_EQ(creation->selectedCountLabel()->text(), "0 selected");

    // The first list: a name and two factions ticked by click, then Create List.
    QTest::keyClicks(creation->nameField(), QStringLiteral("Core Powers"));
    EXPECT_TRUE(creation->saveButton()->isEnabled());
    clickFaction(QStringLiteral("Alpha"));
    clickFaction(QStringLiteral("gamma"));
    EXPECT_EQ(creation->selectedCountLabel()->text(), "2 selected");
    QTest::mouseClick(creation->saveButton(), Qt::LeftButton);
    ASSERT_EQ(universe().factionLists().size(), 1u);
    // Taken as a copy, because its identifier is compared after the stored list has been edited.
    const FactionList core = universe().factionLists()[0];
    // Alpha was clicked first, yet gamma comes first here: the identifiers are expected in the
    // stored order of the factions, not in the order of clicks or rows.
    EXPECT_EQ(core.factionIDs, (std::vector<QUuid>{gamma.id, alpha.id}));
    // The test itself calls no save, so the button alone must have brought the file up to date.
    EXPECT_EQ(listsOnDisk(), universe().factionLists());
    // The creation editor stays, cleared, and `new` stays selected.
    EXPECT_EQ(editor(), creation.data());
    EXPECT_EQ(creation->nameField()->text(), "");
    EXPECT_EQ(creation->selectedCountLabel()->text(), "0 selected");
    EXPECT_FALSE(creation->saveButton()->isEnabled());
    EXPECT_EQ(lists()->selection(), ListEditorScreen::Selection::newRecord);
    EXPECT_EQ(rowTitles(), (QStringList{"Core Powers", "New Faction List"}));

    // The second list, ticked with Space from the keyboard.
    QTest::keyClicks(creation->nameField(), QStringLiteral("Rim"));
    QListView* factions = creation->factionsList();
    factions->setFocus();
    // Row 1 is beta. Making it the current row must not tick it; the count of one below comes from
    // Space.
    factions->setCurrentIndex(factions->model()->index(1, 0));
    QTest::keyClick(factions, Qt::Key_Space);
    EXPECT_EQ(creation->selectedCountLabel()->text(), "1 selected");
    creation->saveButton()->setFocus();
    QTest::keyClick(creation->saveButton(), Qt::Key_Return);
    ASSERT_EQ(universe().factionLists().size(), 2u);
    const FactionList rim = universe().factionLists()[1];
    EXPECT_EQ(rim.name, "Rim");
    EXPECT_EQ(rim.factionIDs, std::vector<QUuid>{beta.id});
    EXPECT_EQ(listsOnDisk(), universe().factionLists());
    EXPECT_EQ(rowTitles(), (QStringList{"Core Powers", "Rim", "New Faction List"}));
    // The creation row has no detail line, and a single member takes the singular.
    EXPECT_EQ(rowDetails(), (QStringList{"2 factions", "1 faction"}));
    lists()->list()->clearFocus();
    saveScreenshot(view, QStringLiteral("faction_lists_two_lists"));

    // Select the first list: a fresh editor in editing mode, filled from the record.
    clickRow(0);
    QPointer<FactionListEditingView> first = editor();
    ASSERT_TRUE(first);
    // Had the creation editor been deleted, its pointer would be null here and still differ from
    // the new one.
    EXPECT_NE(first.data(), creation.data());
    EXPECT_EQ(first->titleLabel()->text(), "Edit Faction List");
    EXPECT_EQ(first->saveButton()->text(), "Save Changes");
    EXPECT_EQ(first->nameField()->text(), "Core Powers");
    EXPECT_EQ(first->selectedCountLabel()->text(), "2 selected");
    saveScreenshot(view, QStringLiteral("faction_lists_editing"));
    // With the old name selected, typing replaces it instead of adding to it.
    first->nameField()->selectAll();
    QTest::keyClicks(first->nameField(), QStringLiteral("Unsaved"));

    // Another list, then back: a fresh editor each time, the unsaved name gone.
    clickRow(1);
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(editor()->nameField()->text(), "Rim");
    clickRow(0);
    ASSERT_NE(editor(), nullptr);
    // A new editor could be given the address of a deleted one. The QPointer is null by then, so
    // the two cannot be mistaken for each other as raw pointers could.
    EXPECT_NE(editor(), first.data());
    EXPECT_EQ(editor()->nameField()->text(), "Core Powers");
    // Moving between rows must not write the name typed but never saved.
    EXPECT_EQ(listsOnDisk(), universe().factionLists());

    // Saving an edited list keeps its identifier and position; the editor stays.
    QPointer<FactionListEditingView> edited = editor();
    clickFaction(QStringLiteral("beta"));
    QTest::mouseClick(edited->saveButton(), Qt::LeftButton);
    EXPECT_EQ(universe().factionLists()[0].id, core.id);
    // Ticking beta adds its identifier at the front, as beta is stored first.
    EXPECT_EQ(universe().factionLists()[0].factionIDs, (std::vector<QUuid>{beta.id, gamma.id, alpha.id}));
    EXPECT_EQ(listsOnDisk(), universe().factionLists());
    EXPECT_EQ(editor(), edited.data());
    EXPECT_EQ(edited->selectedCountLabel()->text(), "3 selected");
    EXPECT_EQ(rowDetails(), (QStringList{"3 factions", "1 faction"}));

    // Delete another list by its context menu: the pane returns to creation, unsaved edits lost.
    QTest::keyClicks(edited->nameField(), QStringLiteral(" lost"));
    deleteFromMenu(1);
    EXPECT_EQ(universe().factionLists().size(), 1u);
    EXPECT_EQ(listsOnDisk(), universe().factionLists());
    EXPECT_EQ(lists()->selection(), ListEditorScreen::Selection::newRecord);
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(editor()->titleLabel()->text(), "Faction List Creation");
    // The name without the added letters shows that leaving the editor did not save them.
    EXPECT_EQ(universe().factionLists()[0].name, "Core Powers");

    // Delete the selected list with the Delete key: the last one, so the empty line comes back.
    clickRow(0);
    EXPECT_EQ(editor()->titleLabel()->text(), "Edit Faction List");
    lists()->list()->setFocus();
    QTest::keyClick(lists()->list(), Qt::Key_Delete);
    EXPECT_TRUE(universe().factionLists().empty());
    EXPECT_TRUE(listsOnDisk().empty());
    EXPECT_EQ(lists()->selection(), ListEditorScreen::Selection::newRecord);
    EXPECT_EQ(editor()->titleLabel()->text(), "Faction List Creation");
    EXPECT_EQ(rowTitles(), (QStringList{"No faction lists", "New Faction List"}));
    // No faction changed on the way.
    EXPECT_EQ(universe().factions(), (std::vector<Faction>{beta, gamma, alpha}));
}

TEST_F(FactionListsJourneyTest, DeletingTheSelectedListByItsMenuReturnsToCreation)
{
    const FactionList a{QUuid::createUuid(), QString(), {}};
    // One identifier belongs to no faction in the universe, the other is Alpha's.
    const FactionList b{QUuid::createUuid(), QStringLiteral(" "), {QUuid::createUuid(), alpha.id}};
    universe().setFactionLists({a, b});
    universe().save();
    openLists();
    // Only an empty name is replaced by a text; a name of one blank is shown as it is.
    EXPECT_EQ(rowTitles(), (QStringList{"Unnamed List", " ", "New Faction List"}));
    EXPECT_EQ(rowDetails(), (QStringList{"0 factions", "2 factions"}));

    clickRow(1);
    ASSERT_NE(editor(), nullptr);
    // The identifier of a faction that is gone counts, without a row of its own.
    EXPECT_EQ(editor()->selectedCountLabel()->text(), "2 selected");
    EXPECT_EQ(editor()->factionsList()->model()->rowCount(), 3);
    // A name of one blank keeps the button disabled.
    EXPECT_FALSE(editor()->saveButton()->isEnabled());

    deleteFromMenu(1);
    EXPECT_EQ(universe().factionLists(), std::vector<FactionList>{a});
    EXPECT_EQ(listsOnDisk(), universe().factionLists());
    EXPECT_EQ(lists()->selection(), ListEditorScreen::Selection::newRecord);
    EXPECT_EQ(editor()->titleLabel()->text(), "Faction List Creation");

    // Deselecting shows the placeholder.
    QListView* list = lists()->list();
    // After the deletion row 0 is the unnamed list and row 1 is the creation row, which is
    // selected. A click with Ctrl takes a selected row out of the selection, so nothing is
    // selected afterwards.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      list->visualRect(lists()->model()->index(1)).center());
    EXPECT_EQ(lists()->selection(), ListEditorScreen::Selection::none);
    ASSERT_TRUE(lists()->placeholder()->isVisible());
    EXPECT_EQ(lists()->placeholder()->title(), "No List Selected");
    EXPECT_EQ(lists()->placeholder()->description(), "Choose a faction list or create a new one.");
    EXPECT_EQ(lists()->placeholder()->symbol(), "flag.2.crossed");
    saveScreenshot(view, QStringLiteral("faction_lists_nothing_selected"));

    // A list that is gone already: nothing removed, the file still written, the pane at creation.
    clickRow(0);
    EXPECT_EQ(lists()->selection(), ListEditorScreen::Selection::existing);
    // The file already matched the universe, so it is removed first: only a new write by
    // deleteList can satisfy the comparison below.
    QFile::remove(universe().fileURL());
    lists()->deleteList(b);
    EXPECT_EQ(universe().factionLists(), std::vector<FactionList>{a});
    EXPECT_EQ(listsOnDisk(), universe().factionLists());
    // The list that was selected still exists, yet the pane leaves it for creation.
    EXPECT_EQ(lists()->selection(), ListEditorScreen::Selection::newRecord);
}

TEST(FactionListsView, TabGoesFromTheListThroughTheEditorAndBack)
{
    test::TempHome home;
    ZozuvuzezUniverse universe(home.folder());
    // One faction is needed, because the editor hides its list of factions when there are none,
    // and Tab skips a hidden widget.
    universe.setFactions({faction(QStringLiteral("Alpha"), QString(), FactionColor::red)});
    universe.setFactionLists({FactionList{QUuid::createUuid(), QStringLiteral("Core"), {}}});
    {
        FactionListsView view(universe);
        view.resize(900, 600);
        view.show();
        // Keyboard focus belongs to the active window, and the loop below reads it from the
        // application.
        QApplication::setActiveWindow(&view);
        view.list()->setFocus();
        // Down from the list row to the creation row, as a click would.
        view.list()->setCurrentIndex(view.model()->index(0));
        EXPECT_EQ(view.selection(), ListEditorScreen::Selection::existing);
        QTest::keyClick(view.list(), Qt::Key_Down);
        EXPECT_EQ(view.selection(), ListEditorScreen::Selection::newRecord);
        // Fetched only after the key press, since the change of selection brings another editor.
        auto* editor = qobject_cast<FactionListEditingView*>(view.editor());
        ASSERT_NE(editor, nullptr);
        // A name enables the save button. Tab passes over a disabled button, so without the name
        // the expected round would not hold.
        QTest::keyClicks(editor->nameField(), QStringLiteral("Typed"));
        view.list()->setFocus();

        // The list stands at both ends, so the fifth check proves that focus has come full circle.
        const std::vector<QWidget*> expected{view.list(), editor->nameField(), editor->factionsList(),
                                             editor->saveButton(), view.list()};
        for (QWidget* widget : expected) {
            QWidget* focus = QApplication::focusWidget();
            // Fatal, so that the key press below does not get a null widget when nothing has
            // focus.
            ASSERT_EQ(focus, widget) << (focus ? focus->metaObject()->className() : "none");
            QTest::keyClick(focus, Qt::Key_Tab);
        }
    }
    // Deletes what deleteLater has queued while the universe and the temporary home still exist.
    // The view's own scope has ended by then.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(FactionListEditingView, RowsInNameOrderAndTheTextWithoutFactions)
{
    test::TempHome home;
    ZozuvuzezUniverse universe(home.folder());
    {
        // Without a list to edit, the editor opens in its creation mode.
        FactionListEditingView view(universe, std::nullopt);
        view.resize(700, 600);
        view.show();
        EXPECT_TRUE(view.noFactionsLabel()->isVisible());
        EXPECT_FALSE(view.factionsList()->isVisible());
        EXPECT_EQ(view.noFactionsLabel()->text(),
                  "No factions yet \u2014 create factions first to add them to a list.");
        // A list without members can still be created.
        QTest::keyClicks(view.nameField(), QStringLiteral("Empty"));
        QTest::mouseClick(view.saveButton(), Qt::LeftButton);
        ASSERT_EQ(universe.factionLists().size(), 1u);
        EXPECT_TRUE(universe.factionLists()[0].factionIDs.empty());

        // Factions made meanwhile show at once.
        universe.setFactions({faction(QStringLiteral("beta"), QStringLiteral("B"), FactionColor::blue),
                              faction(QString(), QString(), FactionColor::grey),
                              faction(QStringLiteral("Alpha"), QString(), FactionColor::red)});
        EXPECT_FALSE(view.noFactionsLabel()->isVisible());
        ASSERT_TRUE(view.factionsList()->isVisible());
        EXPECT_EQ(view.factionsList()->height(), 320);
        QStringList names;
        for (int row = 0; row < view.factionsModel()->rowCount(); ++row)
            names << view.factionsModel()->index(row).data().toString();
        // The nameless faction comes first, so rows are ordered by the stored empty name; by the
        // text shown it would come after beta.
        EXPECT_EQ(names, (QStringList{"Unnamed Faction", "Alpha", "beta"}));
        EXPECT_EQ(view.factionsModel()->index(2).data(FactionListMembersModel::ShortCodeRole).toString(), "B");
        EXPECT_EQ(view.nameField()->width(), 300);

        // Blanks only keep the button disabled; Return in the field saves nothing.
        QTest::keyClicks(view.nameField(), QStringLiteral("   "));
        EXPECT_FALSE(view.saveButton()->isEnabled());
        QTest::keyClick(view.nameField(), Qt::Key_Return);
        EXPECT_EQ(universe.factionLists().size(), 1u);
        QTest::keyClicks(view.nameField(), QStringLiteral("x "));
        EXPECT_TRUE(view.saveButton()->isEnabled());
        // The button is enabled now, so this press, unlike the one before, shows that Return in
        // the field does not trigger it.
        QTest::keyClick(view.nameField(), Qt::Key_Return);
        EXPECT_EQ(universe.factionLists().size(), 1u);
        saveScreenshot(view, QStringLiteral("faction_list_editor"));
        QTest::mouseClick(view.saveButton(), Qt::LeftButton);
        ASSERT_EQ(universe.factionLists().size(), 2u);
        // Three blanks, then "x" and one blank: the name is saved untrimmed, although blanks alone
        // do not count as a name. Nothing of "Empty" is left in front of it.
        EXPECT_EQ(universe.factionLists()[1].name, "   x ");
    }
    // As in the tab test, queued deletions run before the universe goes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
