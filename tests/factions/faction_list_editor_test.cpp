/*
 * Exercises the form that creates or edits a faction list. Each test builds an editor on the
 * fixture's universe, sets a name and ticks factions, then saves and looks at three places: the
 * lists in memory, in some tests the file, and the form itself. What the form does after a save
 * depends on the route taken: appending a list clears it, while replacing one in place keeps its
 * values. The factions are stored out of name order, so that the order of display and the order of
 * saved members can be told apart.
 */
#include "factions/faction_list_editor.h"
#include "model/zozuvuzez_universe.h"
#include "support/temp_home.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace kelvara;

namespace {

Faction faction(const QString& name, const QString& shortName = QString())
{
    Faction value;
    value.id = QUuid::createUuid();
    value.name = name;
    value.shortName = shortName;
    return value;
}

FactionList list(const QString& name, std::vector<QUuid> members = {})
{
    return FactionList{QUuid::createUuid(), name, std::move(members)};
}

QStringList rowNames(const std::vector<FactionListEditor::FactionRow>& rows)
{
    QStringList names;
    for (const auto& row : rows)
        names << row.name;
    return names;
}

// Member order matters here: home is built before universe, which takes its folder, and is
// destroyed after it. The three factions are initialised before the constructor body hands them
// over, so the universe's order is beta, gamma, Alpha.
class FactionListEditorTest : public ::testing::Test {
protected:
    FactionListEditorTest() : universe(home.folder())
    {
        // Stored out of name order on purpose.
        universe.setFactions({beta, gamma, alpha});
    }

    // A failed read is recorded and gives an empty vector, so a comparison with stored lists fails
    // as well instead of crashing.
    std::vector<FactionList> listsOnDisk()
    {
        QFile file(universe.filePath());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        auto read = ZozuvuzezUniverse::read(file.readAll(), home.folder());
        EXPECT_TRUE(read.universe) << read.error.toStdString();
        return read.universe ? read.universe->factionLists() : std::vector<FactionList>{};
    }

    test::TempHome home;
    ZozuvuzezUniverse universe;
    Faction beta = faction(QStringLiteral("beta"), QStringLiteral("B"));
    Faction gamma = faction(QStringLiteral("gamma"));
    Faction alpha = faction(QStringLiteral("Alpha"));
};

TEST_F(FactionListEditorTest, NewEditorStartsEmptyInCreationMode)
{
    FactionListEditor editor(universe);
    EXPECT_FALSE(editor.isEditing());
    EXPECT_EQ(editor.title(), "Faction List Creation");
    EXPECT_EQ(editor.saveButtonText(), "Create List");
    EXPECT_EQ(editor.name(), "");
    EXPECT_EQ(editor.selectedCountText(), "0 selected");
    EXPECT_FALSE(editor.canSave());
    EXPECT_EQ(FactionListEditor::noFactionsText(),
              "No factions yet \u2014 create factions first to add them to a list.");

    // This list is never added to the universe: the editor enters editing mode and takes its
    // starting values from the argument alone.
    const FactionList stored = list(QStringLiteral("Core"), {alpha.id});
    FactionListEditor editing(universe, stored);
    EXPECT_TRUE(editing.isEditing());
    EXPECT_EQ(editing.title(), "Edit Faction List");
    EXPECT_EQ(editing.saveButtonText(), "Save Changes");
    EXPECT_EQ(editing.name(), "Core");
    EXPECT_TRUE(editing.isSelected(alpha.id));
    EXPECT_EQ(editing.selectedCountText(), "1 selected");
}

TEST_F(FactionListEditorTest, OnlyANameOfSpacesAndTabsKeepsTheListFromBeingSaved)
{
    // A no-break space and an em space count as blank too, while a line break counts as content.
    // The test for blankness therefore differs from a plain trim of all white space, which would
    // reject the last case.
    const struct {
        QString name;
        bool canSave;
    } cases[] = {
        {QString(), false},
        {QStringLiteral(" "), false},
        {QStringLiteral(" \t  "), false},
        {QStringLiteral("\u00a0\u2003"), false},
        {QStringLiteral("  Core  "), true},
        {QStringLiteral("x"), true},
        // Line breaks are not taken from the ends.
        {QStringLiteral("\n"), true},
    };
    for (const auto& c : cases) {
        FactionListEditor editor(universe);
        editor.setName(c.name);
        EXPECT_EQ(editor.canSave(), c.canSave) << c.name.toStdString();
        // Called even when canSave() is false, because saving must itself refuse a blank name and
        // not rely on a disabled button.
        editor.saveList();
        EXPECT_EQ(universe.factionLists().size(), c.canSave ? 1u : 0u) << c.name.toStdString();
        // Empties the universe so that the next case again expects exactly 1 or 0 lists.
        universe.setFactionLists({});
    }

    // A padded name is saved as typed.
    FactionListEditor editor(universe);
    editor.setName(QStringLiteral("  Core  "));
    editor.saveList();
    ASSERT_EQ(universe.factionLists().size(), 1u);
    EXPECT_EQ(universe.factionLists()[0].name, "  Core  ");
}

TEST_F(FactionListEditorTest, RowsFollowTheNameOrderWithFallbackNamesAndShortCodes)
{
    Faction unnamed = faction(QString(), QStringLiteral("U"));
    Faction upperBeta = faction(QStringLiteral("BETA"));
    universe.appendAll(std::vector<Faction>{unnamed, upperBeta});
    // The universe now holds beta, gamma, Alpha, the unnamed faction and BETA. Sorting goes by the
    // stored name, not the text shown: by its fallback text, "Unnamed Faction" would come after
    // gamma instead of first. The tie between beta and BETA is settled by their stored order.
    FactionListEditor editor(universe);
    const auto rows = editor.factionRows();
    // An empty name sorts first; names equal but for case keep the universe's order.
    EXPECT_EQ(rowNames(rows), (QStringList{"Unnamed Faction", "Alpha", "beta", "BETA", "gamma"}));
    EXPECT_EQ(rows[0].shortCode, "U");
    // A missing short name stays empty; unlike the name, it has no fallback text.
    EXPECT_EQ(rows[1].shortCode, "");
    EXPECT_EQ(rows[2].shortCode, "B");
    EXPECT_EQ(rows[2].id, beta.id);
    // Building the rows must sort a copy, since the order of the universe decides the order of
    // saved members.
    EXPECT_EQ(universe.factions()[0].id, beta.id);
}

TEST_F(FactionListEditorTest, MembersAreSavedInTheUniversesOrderOfFactions)
{
    // The order of ticking is irrelevant. Alpha then gamma is saved as gamma, alpha, because the
    // universe holds beta, gamma, Alpha. A list with no members can be saved as well.
    const struct {
        std::vector<QUuid> ticked;
        std::vector<QUuid> saved;
    } cases[] = {
        {{alpha.id, gamma.id}, {gamma.id, alpha.id}},
        {{gamma.id, alpha.id}, {gamma.id, alpha.id}},
        {{alpha.id, beta.id, gamma.id}, {beta.id, gamma.id, alpha.id}},
        {{}, {}},
    };
    for (const auto& c : cases) {
        FactionListEditor editor(universe);
        editor.setName(QStringLiteral("Members"));
        for (const QUuid& id : c.ticked)
            editor.setSelected(id, true);
        editor.saveList();
        // The lists of earlier cases stay in the universe, so the newest is read from the back;
        // calling back() on an empty vector would be undefined.
        ASSERT_FALSE(universe.factionLists().empty());
        EXPECT_EQ(universe.factionLists().back().factionIDs, c.saved);
    }

    // Clearing a tick takes the faction out again.
    FactionListEditor editor(universe);
    editor.setName(QStringLiteral("Cleared"));
    editor.setSelected(beta.id, true);
    editor.setSelected(alpha.id, true);
    editor.setSelected(beta.id, false);
    EXPECT_EQ(editor.selectedCountText(), "1 selected");
    editor.saveList();
    EXPECT_EQ(universe.factionLists().back().factionIDs, std::vector<QUuid>{alpha.id});
}

TEST_F(FactionListEditorTest, CreatingAppendsSavesAndClearsTheForm)
{
    const FactionList older = list(QStringLiteral("Older"));
    universe.setFactionLists({older});
    FactionListEditor editor(universe);
    editor.setName(QStringLiteral("Core"));
    editor.setSelected(beta.id, true);
    editor.saveList();

    ASSERT_EQ(universe.factionLists().size(), 2u);
    // Copied, so that it still holds the first created list after the second save has changed the
    // universe's lists.
    const FactionList created = universe.factionLists()[1];
    EXPECT_EQ(universe.factionLists()[0], older);
    EXPECT_EQ(created.name, "Core");
    EXPECT_EQ(created.factionIDs, std::vector<QUuid>{beta.id});
    EXPECT_FALSE(created.id.isNull());
    EXPECT_NE(created.id, older.id);
    EXPECT_EQ(listsOnDisk(), universe.factionLists());
    EXPECT_EQ(editor.name(), "");
    EXPECT_EQ(editor.selectedCountText(), "0 selected");
    EXPECT_FALSE(editor.canSave());
    EXPECT_FALSE(editor.isEditing());

    // The next list gets an identifier of its own.
    editor.setName(QStringLiteral("Core"));
    editor.saveList();
    ASSERT_EQ(universe.factionLists().size(), 3u);
    EXPECT_NE(universe.factionLists()[2].id, created.id);
}

TEST_F(FactionListEditorTest, EditingReplacesInPlaceAndDropsFactionsThatAreGone)
{
    const QUuid gone = QUuid::createUuid();
    const FactionList first = list(QStringLiteral("First"));
    const FactionList edited = list(QStringLiteral("Edited"), {gone, alpha.id});
    const FactionList last = list(QStringLiteral("Last"));
    universe.setFactionLists({first, edited, last});

    FactionListEditor editor(universe, edited);
    // The identifier of a faction that no longer exists counts until the next save.
    EXPECT_EQ(editor.selectedCountText(), "2 selected");
    editor.setName(QStringLiteral("Renamed"));
    editor.setSelected(beta.id, true);
    editor.saveList();

    // The identifier and the middle position are kept. Of the three ticked identifiers, the one
    // without a faction is dropped, and the other two follow the universe's order, beta before
    // Alpha.
    const FactionList saved{edited.id, QStringLiteral("Renamed"), {beta.id, alpha.id}};
    EXPECT_EQ(universe.factionLists(), (std::vector<FactionList>{first, saved, last}));
    EXPECT_EQ(listsOnDisk(), universe.factionLists());
    EXPECT_EQ(editor.editingList(), saved);
    EXPECT_EQ(editor.name(), "Renamed");
    // The form is not reloaded from the saved list: its selection still holds the missing faction,
    // Alpha and beta, hence 3, although two members were stored.
    EXPECT_EQ(editor.selectedCountText(), "3 selected");
    EXPECT_TRUE(editor.isEditing());

    // A second save replaces the same list again.
    editor.setSelected(beta.id, false);
    editor.saveList();
    ASSERT_EQ(universe.factionLists().size(), 3u);
    EXPECT_EQ(universe.factionLists()[1].id, edited.id);
    EXPECT_EQ(universe.factionLists()[1].factionIDs, std::vector<QUuid>{alpha.id});
}

TEST_F(FactionListEditorTest, EditedListThatIsGoneIsAppendedUnderItsIdentifierOnce)
{
    const FactionList edited = list(QStringLiteral("Edited"));
    const FactionList other = list(QStringLiteral("Other"));
    universe.setFactionLists({edited, other});
    FactionListEditor editor(universe, edited);
    // Takes the list away behind the open editor. The save then finds nothing to replace and
    // appends, so the list returns after Other rather than in its old first place.
    universe.setFactionLists({other});

    editor.setName(QStringLiteral("Back"));
    editor.saveList();
    ASSERT_EQ(universe.factionLists().size(), 2u);
    EXPECT_EQ(universe.factionLists()[1].id, edited.id);
    EXPECT_EQ(universe.factionLists()[1].name, "Back");
    EXPECT_EQ(editor.name(), "");
    EXPECT_TRUE(editor.isEditing());
    EXPECT_EQ(editor.title(), "Edit Faction List");

    // Saving again finds it and replaces it: still one list with that identifier.
    editor.setName(QStringLiteral("Again"));
    // The name had to be typed again, as the append cleared the form and a blank name is not
    // saved.
    editor.saveList();
    ASSERT_EQ(universe.factionLists().size(), 2u);
    EXPECT_EQ(universe.factionLists()[1].name, "Again");
    EXPECT_EQ(listsOnDisk(), universe.factionLists());
}

} // namespace
