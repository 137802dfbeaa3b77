/*
 * Exercises the region form from its defaults to the saved file. The form holds an anchor position
 * and a corner, and adding an anchor copies that pair to the end of an ordered list that can be
 * rearranged and trimmed by index. Saving builds a region from the fields and either appends it or
 * replaces the one with the same identifier. What happens to the form afterwards depends on the
 * outcome: a replaced record leaves the fields alone, an appended one resets them.
 */
#include "features/region_editor.h"
#include "support/temp_home.h"
#include "universe_on_disk.h"

#include <gtest/gtest.h>

using namespace kelvara;

namespace {

// Two anchors are the fewest the form will save, and the teal color differs from the form's white
// default. The label coordinates stay unset, so an editor opened on this region starts without a
// custom label position.
Region storedRegion(const QString& name)
{
    Region region;
    region.id = QUuid::createUuid();
    region.name = name;
    region.color = FactionColor::teal;
    region.anchors = {RegionAnchor{{0, 0, 5, 5}, 0}, RegionAnchor{{0, 0, 6, 5}, 3}};
    return region;
}

class RegionEditorTest : public ::testing::Test {
protected:
    RegionEditorTest() : universe(home.folder()) {}

    // Declared before universe, which needs home.folder() during its own construction.
    test::TempHome home;
    ZozuvuzezUniverse universe;
};

} // namespace

TEST_F(RegionEditorTest, NewAndOpenedFormsStartFromTheirDefaults)
{
    RegionEditor fresh(universe);
    EXPECT_EQ(fresh.title(), "Region Creation");
    EXPECT_EQ(fresh.saveButtonText(), "Create Region");
    EXPECT_EQ(fresh.name(), "");
    EXPECT_EQ(fresh.color(), FactionColor::white);
    EXPECT_FALSE(fresh.closed());
    // Corners are stored from 0 and shown from 1.
    EXPECT_EQ(fresh.positionLine(), "00-0000 · corner 1");
    EXPECT_EQ(fresh.anchorPositionSystemName(), "Unknown");
    EXPECT_EQ(fresh.labelLine(), "Name drawn at the center of the anchors.");
    EXPECT_FALSE(fresh.canSave());

    Region stored = storedRegion(QStringLiteral("Rim"));
    stored.closed = true;
    stored.labelCoordinates = GalacticCoordinates{1, -2, 3, 4};
    RegionEditor opened(universe, stored);
    EXPECT_EQ(opened.title(), "Edit Region");
    EXPECT_EQ(opened.saveButtonText(), "Save Changes");
    EXPECT_EQ(opened.name(), "Rim");
    EXPECT_EQ(opened.color(), FactionColor::teal);
    EXPECT_TRUE(opened.closed());
    EXPECT_EQ(opened.anchors(), stored.anchors);
    // No flag for this is set on the record: having label coordinates is what switches the custom
    // position on.
    EXPECT_TRUE(opened.useCustomLabel());
    EXPECT_EQ(opened.labelPosition(), (GalacticCoordinates{1, -2, 3, 4}));
    // Sector 1 reads "1" and sector -2 reads "B"; column 3 and row 4 are padded to two digits
    // each, giving "1B-0304".
    EXPECT_EQ(opened.labelLine(), "Name drawn at 1B-0304");
    // The anchor position is not taken from the anchors.
    EXPECT_EQ(opened.anchorPosition(), GalacticCoordinates{});
    EXPECT_EQ(opened.corner(), 0);
}

TEST_F(RegionEditorTest, AnchorsAreAddedUncheckedRemovedByPositionAndMoved)
{
    RegionEditor editor(universe);
    editor.addAnchor();
    EXPECT_FALSE(editor.canSave());
    editor.addAnchor();
    EXPECT_TRUE(editor.canSave());
    // Equal anchors are allowed side by side, where the nebula form refuses a repeated hex.
    EXPECT_EQ(editor.anchors(), (std::vector<RegionAnchor>(2, RegionAnchor{{0, 0, 0, 0}, 0})));

    editor.setAnchorPosition({-2, 2, 40, 32});
    editor.setCorner(5);
    EXPECT_EQ(editor.positionLine(), "B2-4032 · corner 6");
    editor.addAnchor();
    EXPECT_EQ(RegionEditor::anchorNumberText(2), "3.");
    EXPECT_EQ(RegionEditor::anchorText(editor.anchors()[2]), "B2-4032 · corner 6");

    // The third row dragged above the first.
    editor.moveAnchors({2}, 0);
    // The order is now B2-4032 followed by the two equal anchors at the origin.
    EXPECT_EQ(editor.anchors()[0], (RegionAnchor{{-2, 2, 40, 32}, 5}));
    // Deleting one of two equal rows leaves the other.
    editor.removeAnchors({1});
    EXPECT_EQ(editor.anchors().size(), 2u);
    editor.removeAnchors({0});
    // One anchor is left, which is below the two needed.
    EXPECT_FALSE(editor.canSave());
    editor.removeAnchors({0});
    EXPECT_TRUE(editor.anchors().empty());
}

TEST_F(RegionEditorTest, CornerTextsCountFromOneForAnyStoredNumber)
{
    // Both ends of the range matter: the largest qint64 plus one does not fit a qint64, yet the
    // text must still show 9223372036854775808.
    const std::pair<qint64, const char*> cases[] = {
        {0, "1"}, {5, "6"}, {6, "7"}, {-1, "0"}, {std::numeric_limits<qint64>::max(), "9223372036854775808"},
        {std::numeric_limits<qint64>::min(), "-9223372036854775807"},
    };
    for (const auto& [corner, text] : cases)
        EXPECT_EQ(RegionEditor::cornerText(corner), text);
}

TEST_F(RegionEditorTest, SaveAppendsANewRegionReplacesAnEditedOneAndWritesTheFile)
{
    const Region first = storedRegion(QStringLiteral("first"));
    const Region second = storedRegion(QStringLiteral("second"));
    const Region third = storedRegion(QStringLiteral("third"));
    universe.setRegions({first, second, third});

    // Creating: a fresh identifier, appended, the form reset.
    RegionEditor creating(universe);
    creating.setName(QStringLiteral("  Spaced  "));
    creating.setColor(FactionColor::blueWhite);
    creating.setClosed(true);
    creating.setAnchorPosition({0, 0, 1, 1});
    // Set once before the loop: adding an anchor does not reset the corner, so the fourth anchor
    // still has corner 2.
    creating.setCorner(2);
    for (qint64 column : {1, 2, 3, 4}) {
        creating.setAnchorPosition({0, 0, column, 1});
        creating.addAnchor();
    }
    // Setting a label position does not turn the custom label on, so these coordinates must not
    // reach the saved region.
    creating.setLabelPosition({0, 0, 9, 9});
    creating.saveRegion();
    ASSERT_EQ(universe.regions().size(), 4u);
    const Region created = universe.regions().back();
    EXPECT_FALSE(created.id.isNull());
    EXPECT_FALSE(creating.isEditing());
    // Spaces around the name are kept, not trimmed.
    EXPECT_EQ(created.name, "  Spaced  ");
    EXPECT_EQ(created.color, FactionColor::blueWhite);
    EXPECT_TRUE(created.closed);
    EXPECT_EQ(created.anchors.size(), 4u);
    EXPECT_EQ(created.anchors[3], (RegionAnchor{{0, 0, 4, 1}, 2}));
    // The label fields count only while the custom position is on.
    EXPECT_EQ(created.labelCoordinates, std::nullopt);
    EXPECT_EQ(creating.name(), "");
    EXPECT_TRUE(creating.anchors().empty());
    EXPECT_EQ(creating.corner(), 0);
    EXPECT_EQ(creating.anchorPosition(), GalacticCoordinates{});
    EXPECT_EQ(creating.labelPosition(), GalacticCoordinates{});
    EXPECT_EQ(test::universeOnDisk(universe)->regions(), universe.regions());

    // Editing the second of four keeps its place and identifier; the form keeps its values.
    RegionEditor editing(universe, second);
    editing.setName(QStringLiteral("renamed"));
    // The second region has no label coordinates, so the form's label position is still the
    // origin, and that is what gets saved.
    editing.setUseCustomLabel(true);
    editing.saveRegion();
    // Still four: the edit replaced index 1, and its neighbors at 0 and 2 are compared to show
    // they did not shift.
    ASSERT_EQ(universe.regions().size(), 4u);
    EXPECT_EQ(universe.regions()[0], first);
    EXPECT_EQ(universe.regions()[1].id, second.id);
    EXPECT_EQ(universe.regions()[1].name, "renamed");
    EXPECT_EQ(universe.regions()[1].labelCoordinates, GalacticCoordinates{});
    EXPECT_EQ(universe.regions()[2], third);
    EXPECT_EQ(editing.name(), "renamed");
    EXPECT_EQ(editing.editingRegion(), universe.regions()[1]);
    EXPECT_EQ(test::universeOnDisk(universe)->regions(), universe.regions());

    // Turning the custom position off removes the label coordinates.
    editing.setUseCustomLabel(false);
    // The same editor can save again because it still refers to the record it has just replaced.
    editing.saveRegion();
    EXPECT_EQ(universe.regions()[1].labelCoordinates, std::nullopt);
}

TEST_F(RegionEditorTest, AnEditedRegionThatVanishedIsAppendedUnderItsIdentifier)
{
    const Region gone = storedRegion(QStringLiteral("gone"));
    RegionEditor editor(universe, gone);
    // The universe has no regions at all, so the identifier is not found and the region is
    // appended.
    editor.saveRegion();
    ASSERT_EQ(universe.regions().size(), 1u);
    EXPECT_EQ(universe.regions()[0].id, gone.id);
    // Reset, still editing, and the next save replaces the record appended.
    EXPECT_TRUE(editor.isEditing());
    EXPECT_EQ(editor.title(), "Edit Region");
    EXPECT_TRUE(editor.anchors().empty());
    EXPECT_FALSE(editor.canSave());
    // The form has no anchors here, so this checks only that the list does not grow. The save
    // after two anchors are added is the one whose content is checked.
    editor.saveRegion();
    EXPECT_EQ(universe.regions().size(), 1u);
    editor.addAnchor();
    editor.addAnchor();
    editor.saveRegion();
    ASSERT_EQ(universe.regions().size(), 1u);
    // The record was appended as "gone"; the empty name shows that the reset form's values have
    // replaced it.
    EXPECT_EQ(universe.regions()[0].name, "");
}

TEST_F(RegionEditorTest, AnchorListRoundTripsThroughTheFile)
{
    RegionEditor editor(universe);
    // The list mixes a repeated anchor, negative sectors and four-digit columns and rows, so that
    // neither merging of equals nor clamping could go unnoticed.
    const std::vector<RegionAnchor> anchors{
        {{0, 0, 1, 1}, 0},  {{0, 0, 1, 1}, 0},   {{-2, 2, 32, 40}, 5},
        {{1, -1, 0, 0}, 3}, {{0, 0, 9999, -9999}, 1},
    };
    for (const RegionAnchor& anchor : anchors) {
        editor.setAnchorPosition(anchor.hex);
        editor.setCorner(anchor.corner);
        editor.addAnchor();
    }
    // The last anchor goes between the two equal ones: indexes 0, 1, 2, 3, 4 become 0, 4, 1, 2, 3.
    editor.moveAnchors({4}, 1);
    const std::vector<RegionAnchor> expected{anchors[0], anchors[4], anchors[1], anchors[2], anchors[3]};
    EXPECT_EQ(editor.anchors(), expected);
    editor.saveRegion();
    const auto onDisk = test::universeOnDisk(universe);
    ASSERT_EQ(onDisk->regions().size(), 1u);
    EXPECT_EQ(onDisk->regions()[0].anchors, expected);

    // Opening the saved region gives the same list back, and saving it unchanged keeps it.
    RegionEditor reopened(universe, onDisk->regions()[0]);
    EXPECT_EQ(reopened.anchors(), expected);
    // The reopened region has the identifier of the one already in the universe, so this save
    // replaces it and the file must still hold one region.
    reopened.saveRegion();
    EXPECT_EQ(test::universeOnDisk(universe)->regions(), onDisk->regions());
}
