/*
 * Fills in a nebula form through its setters and add and remove calls, saves it, and checks both
 * the form and the universe behind it. A hex travels from the form's current position into its hex
 * list, and on saving into the universe's nebulae and the file. The constructor picks the mode:
 * given only a universe the editor creates a record, given a nebula as well it edits the one with
 * that identifier. Tests that save read the universe back from disk to compare it with the one in
 * memory.
 */
#include "features/nebula_editor.h"
#include "support/temp_home.h"
#include "universe_on_disk.h"

#include <gtest/gtest.h>

using namespace kelvara;

namespace {

// The type is planetary because a fresh form starts at emission, so an opened form showing
// planetary must have read it from the record.
Nebula storedNebula(const QString& name, std::vector<GalacticCoordinates> hexes)
{
    return Nebula{QUuid::createUuid(), name, NebulaType::planetary, std::move(hexes)};
}

HexData hex(const GalacticCoordinates& at, const QString& name)
{
    HexData data;
    data.id = QUuid::createUuid();
    data.coordinates = at;
    data.starSystem.name = name;
    return data;
}

class NebulaEditorTest : public ::testing::Test {
protected:
    NebulaEditorTest() : universe(home.folder()) {}

    // Must stay above universe: members are constructed in declaration order, and universe is
    // built from home.folder().
    test::TempHome home;
    ZozuvuzezUniverse universe;
};

} // namespace

TEST_F(NebulaEditorTest, NewAndOpenedFormsStartFromTheirDefaults)
{
    // Only this hex has a named system, so the lookup at 3, 4 gives "Regina" while the fresh
    // form's 0, 0 gives "Unknown".
    universe.setData({hex({0, 0, 3, 4}, QStringLiteral("Regina"))});
    NebulaEditor fresh(universe);
    EXPECT_EQ(fresh.title(), "Nebula Creation");
    EXPECT_EQ(fresh.saveButtonText(), "Create Nebula");
    EXPECT_EQ(fresh.type(), NebulaType::emission);
    EXPECT_EQ(fresh.position().description(), "00-0000");
    EXPECT_EQ(fresh.positionSystemName(), "Unknown");
    EXPECT_TRUE(fresh.canAddHex());
    EXPECT_FALSE(fresh.canSave());
    EXPECT_EQ(NebulaEditor::noHexesText(), "No hexes yet — add at least one hex to define the nebula.");

    const Nebula stored = storedNebula(QStringLiteral("Veil"), {{0, 0, 3, 4}, {0, 0, 3, 4}});
    NebulaEditor opened(universe, stored);
    EXPECT_EQ(opened.title(), "Edit Nebula");
    EXPECT_EQ(opened.saveButtonText(), "Save Changes");
    EXPECT_EQ(opened.name(), "Veil");
    EXPECT_EQ(opened.type(), NebulaType::planetary);
    // Taken over as stored, the repeat included.
    EXPECT_EQ(opened.hexes(), stored.hexes);
    EXPECT_EQ(opened.hexSystemName(stored.hexes[0]), "Regina");
    EXPECT_EQ(opened.position(), GalacticCoordinates{});
}

TEST_F(NebulaEditorTest, HexesAreUniqueWhenAddedAndRemovedByValueOrPosition)
{
    NebulaEditor editor(universe);
    editor.addHex();
    EXPECT_EQ(editor.hexes(), (std::vector<GalacticCoordinates>{{0, 0, 0, 0}}));
    // Adding leaves the position where it was, and that position is now in the list, so it cannot
    // be added again until it moves.
    EXPECT_FALSE(editor.canAddHex());
    EXPECT_TRUE(editor.canSave());
    // A duplicate is refused by the action too.
    editor.addHex();
    EXPECT_EQ(editor.hexes().size(), 1u);
    // Column 99 and row -3 are accepted, as the form puts no bounds on a position.
    editor.setPosition({1, -1, 99, -3});
    EXPECT_TRUE(editor.canAddHex());
    editor.addHex();
    editor.setPosition({0, 0, 1, 1});
    editor.addHex();
    // Index 1 is the hex with column 99, the second one added.
    editor.removeHexesAt({1});
    EXPECT_EQ(editor.hexes(), (std::vector<GalacticCoordinates>{{0, 0, 0, 0}, {0, 0, 1, 1}}));
    editor.removeHex({0, 0, 1, 1});
    editor.removeHex({0, 0, 0, 0});
    EXPECT_FALSE(editor.canSave());

    // Removing a hex that an opened nebula lists twice removes both.
    NebulaEditor opened(universe, storedNebula(QString(), {{0, 0, 2, 2}, {0, 0, 3, 3}, {0, 0, 2, 2}}));
    opened.removeHex({0, 0, 2, 2});
    EXPECT_EQ(opened.hexes(), (std::vector<GalacticCoordinates>{{0, 0, 3, 3}}));
}

TEST_F(NebulaEditorTest, SaveAppendsANewNebulaReplacesAnEditedOneAndWritesTheFile)
{
    const Nebula first = storedNebula(QStringLiteral("first"), {{0, 0, 1, 1}});
    const Nebula second = storedNebula(QStringLiteral("second"), {{0, 0, 2, 2}});
    universe.setNebulae({first, second});

    NebulaEditor creating(universe);
    creating.setType(NebulaType::dark);
    creating.setPosition({0, 0, 5, 6});
    creating.addHex();
    creating.saveNebula();
    ASSERT_EQ(universe.nebulae().size(), 3u);
    const Nebula created = universe.nebulae().back();
    EXPECT_FALSE(created.id.isNull());
    EXPECT_NE(created.id, first.id);
    // A name is not needed for saving; one hex is enough.
    EXPECT_EQ(created.name, "");
    EXPECT_EQ(created.type, NebulaType::dark);
    EXPECT_EQ(created.hexes, (std::vector<GalacticCoordinates>{{0, 0, 5, 6}}));
    EXPECT_EQ(creating.type(), NebulaType::emission);
    EXPECT_TRUE(creating.hexes().empty());
    EXPECT_EQ(creating.position(), GalacticCoordinates{});
    EXPECT_EQ(test::universeOnDisk(universe)->nebulae(), universe.nebulae());

    NebulaEditor editing(universe, first);
    editing.setName(QStringLiteral("renamed"));
    editing.setPosition({0, 0, 7, 7});
    editing.addHex();
    editing.saveNebula();
    ASSERT_EQ(universe.nebulae().size(), 3u);
    EXPECT_EQ(universe.nebulae()[0].id, first.id);
    EXPECT_EQ(universe.nebulae()[0].name, "renamed");
    // The stored hex 0101 plus the added 0707.
    EXPECT_EQ(universe.nebulae()[0].hexes.size(), 2u);
    EXPECT_EQ(universe.nebulae()[1], second);
    // Unlike after creating, the form keeps its values when the edited record was found and
    // replaced.
    EXPECT_EQ(editing.name(), "renamed");
    EXPECT_EQ(editing.editingNebula(), universe.nebulae()[0]);
    EXPECT_EQ(test::universeOnDisk(universe)->nebulae(), universe.nebulae());

    // Gone meanwhile: appended under its identifier, the form reset, still editing.
    universe.setNebulae({second});
    editing.saveNebula();
    ASSERT_EQ(universe.nebulae().size(), 2u);
    EXPECT_EQ(universe.nebulae()[1].id, first.id);
    EXPECT_TRUE(editing.isEditing());
    EXPECT_TRUE(editing.hexes().empty());
}
