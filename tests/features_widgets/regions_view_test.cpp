/*
 * Works the region screen as a user does, by typing, stepping and clicking, and compares the form,
 * the list of regions, the universe and the file. Anchors are collected, reordered and removed
 * inside the form, and nothing of that is stored until the save button is pressed. Deleting a
 * region from the list is written straight away. Corners are shown as 1 to 6 but held as 0 to 5,
 * in the stepper, the diagram and the stored anchors alike, so expected values differ by one
 * between texts and data.
 */
#include "feature_screens_fixture.h"
#include "features/widgets/anchor_list_model.h"
#include "features/widgets/corner_diagram.h"
#include "features/widgets/editor_row_list.h"
#include "features/widgets/region_editing_view.h"
#include "features/widgets/regions_view.h"
#include "widgets/color_picker.h"
#include "widgets/empty_state.h"
#include "widgets/hex_position_row.h"
#include "widgets/stepper.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace kelvara;

namespace {

class RegionsViewTest : public test::FeatureScreensTest {
protected:
    // Looked up anew on each call, since a selection in the list can change the editor on show.
    RegionEditingView* editor() { return editorOf<RegionEditingView>(*screen<RegionsView>()); }

    // Adds an anchor at the column and row with the corner shown to the user (1 to 6).
    void addAnchor(qint64 column, qint64 row, int shownCorner)
    {
        RegionEditingView* form = editor();
        typeNumber(form->anchorPositionRow()->columnField(), QString::number(column));
        typeNumber(form->anchorPositionRow()->rowField(), QString::number(row));
        // The stepper keeps the corner of the previous anchor, so the wanted one may lie in either
        // direction and at most one of the loops runs. From corner 1 to corner 3 it is two presses
        // of Up.
        Stepper* corner = form->cornerStepper();
        // The wanted corner must be within 1 to 6. The stepper stops at its ends, so for any other
        // number a loop would never finish.
        while (corner->value() + 1 > shownCorner)
            QTest::keyClick(corner, Qt::Key_Down);
        while (corner->value() + 1 < shownCorner)
            QTest::keyClick(corner, Qt::Key_Up);
        // The add button takes the position and corner as they stand, so this click has to come
        // last.
        QTest::mouseClick(form->addAnchorButton(), Qt::LeftButton);
    }
};

} // namespace

TEST_F(RegionsViewTest, OpensOnTheEditorOfANewRegion)
{
    choose(Kind::regions);
    RegionsView* regions = screen<RegionsView>();
    ASSERT_TRUE(regions);
    EXPECT_EQ(regions->selection(), RegionsView::Selection::newRecord);
    EXPECT_EQ(rowTitles(*regions), (QStringList{"No regions yet", "New Region"}));
    EXPECT_EQ(regions->sectionHeader()->text(), "Regions");
    // Row 0 is the line saying there are no regions; the creation row below it is the current one.
    EXPECT_EQ(regions->list()->currentIndex().row(), 1);

    RegionEditingView* form = editor();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->title()->text(), "Region Creation");
    EXPECT_EQ(form->nameField()->placeholderText(), "Region name");
    EXPECT_EQ(form->colorPicker()->color(), FactionColor::white);
    EXPECT_FALSE(form->closedToggle()->isChecked());
    EXPECT_EQ(form->positionLine()->text(), "00-0000 · corner 1");
    EXPECT_EQ(form->cornerStepper()->text(), "Corner: 1");
    EXPECT_EQ(form->cornerDiagram()->selected(), 0);
    // The line and the anchor list take turns: an empty list is hidden and the line stands in its
    // place.
    EXPECT_TRUE(form->noAnchorsLine()->isVisible());
    EXPECT_FALSE(form->anchorList()->isVisible());
    EXPECT_FALSE(form->customLabelToggle()->isChecked());
    EXPECT_FALSE(form->labelPositionRow()->isVisible());
    EXPECT_EQ(form->labelLine()->text(), "Name drawn at the center of the anchors.");
    EXPECT_EQ(form->saveButton()->text(), "Create Region");
    EXPECT_FALSE(form->saveButton()->isEnabled());

    // Clearing the selection shows the placeholder.
    regions->list()->clearSelection();
    // No selection is a state of its own, apart from the creation row, and shows a placeholder
    // instead of a form.
    EXPECT_EQ(regions->selection(), RegionsView::Selection::none);
    EXPECT_EQ(regions->placeholder()->title(), "No Region Selected");
    EXPECT_EQ(regions->placeholder()->description(), "Choose a region or create a new one.");
}

TEST_F(RegionsViewTest, CreateSelectAnotherComeBackAndDeleteWithTheFileFollowing)
{
    choose(Kind::regions);
    RegionsView* regions = screen<RegionsView>();
    ASSERT_TRUE(regions);

    // A closed region of four anchors around the hex 00-1010.
    QTest::keyClicks(editor()->nameField(), QStringLiteral("Core Border"));
    QTest::keyClick(editor()->closedToggle(), Qt::Key_Space);
    // One step up from white, the colour a new form starts with, is pink, as the stored region
    // shows below.
    QTest::keyClick(editor()->colorPicker(), Qt::Key_Up);
    addAnchor(10, 10, 1);
    // One anchor makes no line, so saving waits for the second, even when both lie on the same
    // hex.
    EXPECT_FALSE(editor()->saveButton()->isEnabled());
    addAnchor(10, 10, 3);
    EXPECT_TRUE(editor()->saveButton()->isEnabled());
    addAnchor(10, 10, 4);
    addAnchor(10, 10, 6);
    // Adding an anchor leaves the position and corner where they were, ready for a neighbouring
    // anchor.
    EXPECT_EQ(editor()->positionLine()->text(), "00-1010 · corner 6");
    EXPECT_EQ(editor()->anchorModel()->index(3).data().toString(), "00-1010 · corner 6");
    EXPECT_EQ(editor()->anchorModel()->index(3).data(EditorRowList::leadingTextRole).toString(), "4.");
    EXPECT_EQ(editor()->anchorModel()->index(3).data(EditorRowList::secondaryTextRole).toString(), "Unknown");
    editor()->saveButton()->setFocus();
    QTest::keyClick(editor()->saveButton(), Qt::Key_Return);

    ASSERT_EQ(universe().regions().size(), 1u);
    const Region core = universe().regions()[0];
    EXPECT_EQ(core.name, "Core Border");
    EXPECT_TRUE(core.closed);
    EXPECT_EQ(core.color, FactionColor::pink);
    // The shown corners 1, 3, 4 and 6 are stored as 0, 2, 3 and 5. The outline fills in the
    // corners skipped on the way, 1 and 4, and returns to its start: 0, 1, 2, 3, 4, 5, 0, which
    // makes the seven points expected below.
    EXPECT_EQ(core.anchors, (std::vector<RegionAnchor>{{{0, 0, 10, 10}, 0}, {{0, 0, 10, 10}, 2},
                                                       {{0, 0, 10, 10}, 3}, {{0, 0, 10, 10}, 5}}));
    // The map traces it: four corners of one hex joined along its sides, back to the first.
    EXPECT_EQ(core.outlinePoints(10).size(), 7u);
    EXPECT_EQ(onDisk()->regions(), universe().regions());
    EXPECT_EQ(rowTitles(*regions), (QStringList{"Core Border", "New Region"}));
    EXPECT_EQ(rowDetails(*regions, 0), (QStringList{"4 anchors · closed"}));
    // The form is reset for the next region and the creation row stays selected.
    EXPECT_EQ(editor()->title()->text(), "Region Creation");
    EXPECT_TRUE(editor()->noAnchorsLine()->isVisible());
    EXPECT_EQ(editor()->positionLine()->text(), "00-0000 · corner 1");
    EXPECT_EQ(regions->list()->currentIndex().row(), 1);

    QTest::keyClicks(editor()->nameField(), QStringLiteral("Open Arc"));
    // The reset form is back at corner 1, so the first call steps up once and the second finds the
    // corner already right.
    addAnchor(3, 4, 2);
    addAnchor(3, 5, 2);
    QTest::mouseClick(editor()->saveButton(), Qt::LeftButton);
    ASSERT_EQ(universe().regions().size(), 2u);
    // New regions are appended, so this one is at row 1 and the creation row moves to 2.
    EXPECT_EQ(rowDetails(*regions, 1), (QStringList{"2 anchors · open"}));

    // Select the first, change it without saving, select the other, come back.
    clickRow(*regions, 0);
    ASSERT_TRUE(editor());
    EXPECT_EQ(editor()->title()->text(), "Edit Region");
    EXPECT_EQ(editor()->nameField()->text(), "Core Border");
    EXPECT_TRUE(editor()->closedToggle()->isChecked());
    EXPECT_EQ(editor()->anchorModel()->rowCount(), 4);
    EXPECT_EQ(editor()->saveButton()->text(), "Save Changes");
    // The typed text goes to the end of the loaded name. It must be gone after the visit to the
    // other region, because selecting a row loads the stored values.
    QTest::keyClicks(editor()->nameField(), QStringLiteral(" unsaved"));
    clickRow(*regions, 1);
    EXPECT_EQ(editor()->nameField()->text(), "Open Arc");
    clickRow(*regions, 0);
    EXPECT_EQ(editor()->nameField()->text(), "Core Border");

    // An edit saved keeps the place and the identifier; the row is no longer marked.
    QTest::keyClicks(editor()->nameField(), QStringLiteral(" North"));
    // Saving an edit keeps the form on the region, although its row loses the selection.
    QTest::mouseClick(editor()->saveButton(), Qt::LeftButton);
    EXPECT_EQ(universe().regions()[0].id, core.id);
    EXPECT_EQ(rowTitles(*regions), (QStringList{"Core Border North", "Open Arc", "New Region"}));
    EXPECT_FALSE(regions->list()->selectionModel()->hasSelection());
    EXPECT_EQ(editor()->title()->text(), "Edit Region");
    EXPECT_EQ(onDisk()->regions(), universe().regions());

    // Delete the second with its row menu: the detail goes back to a new region.
    deleteWithRowMenu(*regions, 1);
    // Deleting the region in row 1 returns the screen to the creation form, though the form was
    // last on the region in row 0.
    EXPECT_EQ(regions->selection(), RegionsView::Selection::newRecord);
    EXPECT_EQ(editor()->title()->text(), "Region Creation");
    ASSERT_EQ(onDisk()->regions().size(), 1u);
    EXPECT_EQ(onDisk()->regions()[0].id, core.id);

    // And the first with the Delete key.
    deleteWithKey(*regions, 0);
    // Deletion is checked in memory and in the file, as each could be right without the other.
    EXPECT_TRUE(universe().regions().empty());
    EXPECT_TRUE(onDisk()->regions().empty());
    EXPECT_EQ(rowTitles(*regions), (QStringList{"No regions yet", "New Region"}));
    EXPECT_EQ(editor()->title()->text(), "Region Creation");
}

TEST_F(RegionsViewTest, AnchorRowsAreMovedAndDeletedAndTheDiagramFollowsTheCorner)
{
    choose(Kind::regions);
    // Three anchors on different hexes, so that each row can be told by its text after moves and
    // removals.
    addAnchor(1, 1, 1);
    addAnchor(2, 2, 1);
    addAnchor(3, 3, 4);
    // A move's target is the row to land in front of, counted before the move. Taking row 2 to 0
    // gives the order 00-0303, 00-0101, 00-0202. For row 1 a target of 2 is the place just behind
    // itself, so nothing would change and the model refuses.
    RegionEditingView* form = editor();
    // The third row dragged above the first: the list's move of one row to offset 0.
    ASSERT_TRUE(form->anchorModel()->moveRows(QModelIndex(), 2, 1, QModelIndex(), 0));
    EXPECT_EQ(form->anchorModel()->index(0).data().toString(), "00-0303 · corner 4");
    // The number comes from the row's place, not from the anchor, so the moved anchor is now
    // first.
    EXPECT_EQ(form->anchorModel()->index(0).data(EditorRowList::leadingTextRole).toString(), "1.");
    EXPECT_EQ(form->anchorModel()->index(1).data().toString(), "00-0101 · corner 1");
    // A move onto its own place is no move.
    EXPECT_FALSE(form->anchorModel()->moveRows(QModelIndex(), 1, 1, QModelIndex(), 2));

    // The corner stepper stays within 1 to 6; at 4 the diagram marks the west vertex.
    EXPECT_EQ(form->cornerStepper()->text(), "Corner: 4");
    // The corner is still the one of the last anchor added; moving rows does not touch it.
    EXPECT_EQ(form->cornerDiagram()->selected(), 3);
    // Five presses from corner 4 pass 5, reach 6 and then have no effect.
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(form->cornerStepper(), Qt::Key_Up);
    EXPECT_EQ(form->cornerStepper()->text(), "Corner: 6");
    const QImage diagram = form->cornerDiagram()->grab().toImage();
    // The vertex places depend on the size of the drawing, so they are computed from the grabbed
    // image itself. The pixel at the chosen corner must have the highlight colour and the one
    // chosen before must have lost it.
    const QPointF west = CornerDiagram::vertex(3, diagram.size());
    const QPointF upperRight = CornerDiagram::vertex(5, diagram.size());
    const QColor accent = form->palette().color(QPalette::Highlight);
    EXPECT_EQ(diagram.pixelColor(upperRight.toPoint()).rgb(), accent.rgb());
    EXPECT_NE(diagram.pixelColor(west.toPoint()).rgb(), accent.rgb());

    // Delete from the row menu removes that row only; the Delete key the selected rows.
    std::unique_ptr<QMenu> menu(form->anchorList()->makeRowMenu(1));
    ASSERT_TRUE(menu);
    // After the move, row 1 is 00-0101. Its removal leaves 00-0303 and 00-0202, still enough to
    // save.
    menu->actions().first()->trigger();
    EXPECT_EQ(form->anchorModel()->rowCount(), 2);
    EXPECT_TRUE(form->saveButton()->isEnabled());
    // The key acts on the list's selection, so the row is made current first. Removing 00-0303
    // leaves a single anchor, and the save button is disabled again.
    form->anchorList()->setCurrentIndex(form->anchorModel()->index(0));
    QTest::keyClick(form->anchorList(), Qt::Key_Delete);
    EXPECT_EQ(form->anchorModel()->rowCount(), 1);
    EXPECT_EQ(form->anchorModel()->index(0).data().toString(), "00-0202 · corner 1");
    EXPECT_FALSE(form->saveButton()->isEnabled());
    form->anchorList()->setCurrentIndex(form->anchorModel()->index(0));
    QTest::keyClick(form->anchorList(), Qt::Key_Delete);
    // With the last anchor gone the form shows the same line as when it was opened.
    EXPECT_TRUE(form->noAnchorsLine()->isVisible());
    // Nothing of this reached the universe.
    EXPECT_TRUE(universe().regions().empty());
}

TEST_F(RegionsViewTest, CustomLabelPositionIsStoredOnlyWhileItIsOn)
{
    Region stored;
    stored.id = QUuid::createUuid();
    stored.name = QStringLiteral("Marked");
    stored.anchors = {{{0, 0, 1, 1}, 0}, {{0, 0, 1, 2}, 0}};
    // The label's place is optional, and having one is what turns the toggle on when the region is
    // opened. Sector Y of -1 is written as A, so this reads 1A-0506.
    stored.labelCoordinates = GalacticCoordinates{1, -1, 5, 6};
    universe().setRegions({stored});
    choose(Kind::regions);
    RegionsView* regions = screen<RegionsView>();
    clickRow(*regions, 0);
    RegionEditingView* form = editor();
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->customLabelToggle()->isChecked());
    EXPECT_TRUE(form->labelPositionRow()->isVisible());
    EXPECT_EQ(form->labelPositionRow()->coordinates(), (GalacticCoordinates{1, -1, 5, 6}));
    EXPECT_EQ(form->labelLine()->text(), "Name drawn at 1A-0506");
    // Only the column is typed; the sector and row must keep their stored values.
    typeNumber(form->labelPositionRow()->columnField(), QStringLiteral("7"));
    EXPECT_EQ(form->labelLine()->text(), "Name drawn at 1A-0706");
    QTest::mouseClick(form->saveButton(), Qt::LeftButton);
    // The new column is in the file, with the label still in sector 1, -1 at row 6.
    EXPECT_EQ(onDisk()->regions()[0].labelCoordinates, (GalacticCoordinates{1, -1, 7, 6}));

    // Switching the toggle off hides the position, and the save then stores no position at all
    // rather than the last one typed.
    QTest::keyClick(form->customLabelToggle(), Qt::Key_Space);
    EXPECT_FALSE(form->labelPositionRow()->isVisible());
    QTest::mouseClick(form->saveButton(), Qt::LeftButton);
    EXPECT_EQ(onDisk()->regions()[0].labelCoordinates, std::nullopt);
    // Two saves of the same form still wrote to the one region, under its first identifier.
    EXPECT_EQ(onDisk()->regions()[0].id, stored.id);
}
