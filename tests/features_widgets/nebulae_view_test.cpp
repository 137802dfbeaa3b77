/*
 * Plays a user's work on the nebula screen with real key presses and clicks, then checks the form,
 * the list of nebulae, the universe and the saved file against each other. Hexes gather in the
 * form first; they reach the universe and the file only when the save button is pressed. Deleting
 * a nebula from the list, in contrast, is written at once. Stored data is set before the screen is
 * chosen, so that the screen opens on it.
 */
#include "feature_screens_fixture.h"
#include "features/widgets/editor_row_list.h"
#include "features/widgets/nebula_editing_view.h"
#include "features/widgets/nebulae_view.h"
#include "support/row_tooltip.h"
#include "widgets/empty_state.h"
#include "widgets/hex_position_row.h"
#include "widgets/stepper.h"
#include "widgets/system_menu_button.h"

#include <QComboBox>
#include <QListView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

using namespace kelvara;

namespace {

class NebulaeViewTest : public test::FeatureScreensTest {
protected:
    // Asks the screen for its editor on each call, because selecting another row may change which
    // editor is shown. A pointer kept across a selection could be out of date.
    NebulaEditingView* editor() { return editorOf<NebulaEditingView>(*screen<NebulaeView>()); }

    void setPosition(qint64 column, qint64 row)
    {
        // Each field is left with Tab after typing, so the position is complete only after the
        // second call.
        typeNumber(editor()->positionRow()->columnField(), QString::number(column));
        typeNumber(editor()->positionRow()->rowField(), QString::number(row));
    }
    // Joins each row's main and secondary text, the hex and its system, as in "00-1910 Regina".
    QStringList hexRows()
    {
        QStringList rows;
        QAbstractItemModel* model = editor()->hexList()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            rows << model->index(row, 0).data().toString() + QStringLiteral(" ")
                        + model->index(row, 0).data(EditorRowList::secondaryTextRole).toString();
        return rows;
    }
};

} // namespace

TEST_F(NebulaeViewTest, OpensOnTheEditorOfANewNebula)
{
    choose(Kind::nebulae);
    NebulaeView* nebulae = screen<NebulaeView>();
    ASSERT_TRUE(nebulae);
    EXPECT_EQ(nebulae->selection(), NebulaeView::Selection::newRecord);
    // With nothing stored, a line saying so takes row 0 and pushes the creation row to 1. Once a
    // nebula exists that line is gone and the nebulae start at row 0.
    EXPECT_EQ(rowTitles(*nebulae), (QStringList{"No nebulae yet", "New Nebula"}));
    NebulaEditingView* form = editor();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->title()->text(), "Nebula Creation");
    EXPECT_EQ(form->typePicker()->currentText(), "Emission");
    EXPECT_EQ(form->typePicker()->count(), 5);
    EXPECT_EQ(form->typePicker()->itemText(4), "Supernova Remnant");
    EXPECT_EQ(form->positionLine()->text(), "00-0000");
    EXPECT_EQ(form->positionRow()->systemMenuButton()->title(), "Unknown");
    EXPECT_TRUE(form->noHexesLine()->isVisible());
    EXPECT_EQ(form->noHexesLine()->text(), "No hexes yet — add at least one hex to define the nebula.");
    EXPECT_EQ(form->saveButton()->text(), "Create Nebula");
    // A nebula needs a hex before it can be saved, while a hex can be added straight away at the
    // starting position.
    EXPECT_FALSE(form->saveButton()->isEnabled());
    EXPECT_TRUE(form->addHexButton()->isEnabled());

    // Sector X steps down to B and no further.
    Stepper* sectorX = form->positionRow()->sectorXStepper();
    // Three presses go from 0 to A, to B, and then change nothing: A stands for -1 and B for -2,
    // the lowest sector the stepper allows.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(sectorX, Qt::Key_Down);
    EXPECT_EQ(sectorX->text(), "Sector X: B");
    EXPECT_EQ(form->positionLine()->text(), "B0-0000");
}

TEST_F(NebulaeViewTest, CreateSelectAnotherComeBackAndDeleteWithTheFileFollowing)
{
    HexData regina;
    regina.id = QUuid::createUuid();
    // The coordinates are sector X, sector Y, column and row, so this hex reads 00-1910. The form
    // finds the system's name by this position.
    regina.coordinates = {0, 0, 19, 10};
    regina.starSystem.name = QStringLiteral("Regina");
    universe().setData({regina});
    choose(Kind::nebulae);
    NebulaeView* nebulae = screen<NebulaeView>();
    ASSERT_TRUE(nebulae);

    // A dark nebula of three hexes; the same hex a second time is refused.
    QTest::keyClicks(editor()->nameField(), QStringLiteral("Horsehead"));
    // Typing a letter in a closed combo box picks the next entry that starts with it, here "Dark".
    QTest::keyClicks(editor()->typePicker(), QStringLiteral("D"));
    EXPECT_EQ(editor()->typePicker()->currentText(), "Dark");
    setPosition(19, 10);
    EXPECT_EQ(editor()->positionRow()->systemMenuButton()->title(), "Regina");
    QTest::mouseClick(editor()->addHexButton(), Qt::LeftButton);
    // The position is unchanged after the add and its hex is now in the list, so the button turns
    // itself off. The second click lands on a disabled button and must leave one row.
    EXPECT_FALSE(editor()->addHexButton()->isEnabled());
    QTest::mouseClick(editor()->addHexButton(), Qt::LeftButton);
    EXPECT_EQ(hexRows(), (QStringList{"00-1910 Regina"}));
    EXPECT_TRUE(editor()->saveButton()->isEnabled());
    setPosition(20, 10);
    EXPECT_TRUE(editor()->addHexButton()->isEnabled());
    // Return is tried on the focused button to show that the keyboard adds a hex as a click does.
    editor()->addHexButton()->setFocus();
    QTest::keyClick(editor()->addHexButton(), Qt::Key_Return);
    setPosition(19, 10);
    // Going back to a hex added earlier, not just the last one, disables the button too.
    EXPECT_FALSE(editor()->addHexButton()->isEnabled());
    setPosition(20, 11);
    QTest::mouseClick(editor()->addHexButton(), Qt::LeftButton);
    EXPECT_EQ(hexRows(), (QStringList{"00-1910 Regina", "00-2010 Unknown", "00-2011 Unknown"}));
    QTest::mouseClick(editor()->saveButton(), Qt::LeftButton);

    ASSERT_EQ(universe().nebulae().size(), 1u);
    const Nebula horsehead = universe().nebulae()[0];
    EXPECT_EQ(horsehead.name, "Horsehead");
    EXPECT_EQ(horsehead.type, NebulaType::dark);
    // The hexes are stored in the order they were added.
    EXPECT_EQ(horsehead.hexes,
              (std::vector<GalacticCoordinates>{{0, 0, 19, 10}, {0, 0, 20, 10}, {0, 0, 20, 11}}));
    EXPECT_EQ(onDisk()->nebulae(), universe().nebulae());
    EXPECT_EQ(rowTitles(*nebulae), (QStringList{"Horsehead", "New Nebula"}));
    EXPECT_EQ(rowDetails(*nebulae, 0), (QStringList{"Dark", "3 hexes"}));
    // After a creation the form is empty again and still on a new nebula, which the next steps
    // rely on.
    EXPECT_EQ(editor()->title()->text(), "Nebula Creation");
    EXPECT_EQ(editor()->positionLine()->text(), "00-0000");
    EXPECT_TRUE(editor()->noHexesLine()->isVisible());

    // A second one with an empty name.
    QTest::mouseClick(editor()->addHexButton(), Qt::LeftButton);
    // The hex just added is 00-0000, where the reset form stands. One hex is enough to save, and
    // the missing name is stored empty and only shown as "Unnamed Nebula".
    QTest::mouseClick(editor()->saveButton(), Qt::LeftButton);
    EXPECT_EQ(rowTitles(*nebulae), (QStringList{"Horsehead", "Unnamed Nebula", "New Nebula"}));
    EXPECT_EQ(rowDetails(*nebulae, 1), (QStringList{"Emission", "1 hex"}));

    clickRow(*nebulae, 0);
    EXPECT_EQ(editor()->title()->text(), "Edit Nebula");
    EXPECT_EQ(editor()->nameField()->text(), "Horsehead");
    EXPECT_EQ(editor()->typePicker()->currentText(), "Dark");
    // An opened nebula does not move the position to one of its hexes; it starts at 00-0000 as for
    // a new one.
    EXPECT_EQ(editor()->positionLine()->text(), "00-0000");
    EXPECT_EQ(hexRows().size(), 3);
    // The row menu removes a hex from the form only.
    std::unique_ptr<QMenu> menu(editor()->hexList()->makeRowMenu(1));
    // The menu belongs to the caller, hence the unique_ptr around it. Row 1 is 00-2010, the middle
    // hex.
    menu->actions().first()->trigger();
    EXPECT_EQ(hexRows(), (QStringList{"00-1910 Regina", "00-2011 Unknown"}));
    EXPECT_EQ(universe().nebulae()[0].hexes.size(), 3u);
    clickRow(*nebulae, 1);
    EXPECT_EQ(editor()->nameField()->text(), "");
    clickRow(*nebulae, 0);
    // Leaving the nebula and coming back loads it from the universe, so the unsaved removal is
    // undone.
    EXPECT_EQ(hexRows().size(), 3);

    deleteWithKey(*nebulae, 0);
    EXPECT_EQ(editor()->title()->text(), "Nebula Creation");
    // With Horsehead deleted, the unnamed nebula moves up to row 0, which is why the next delete
    // names row 0 again.
    ASSERT_EQ(onDisk()->nebulae().size(), 1u);
    EXPECT_EQ(onDisk()->nebulae()[0].name, "");
    deleteWithRowMenu(*nebulae, 0);
    EXPECT_TRUE(onDisk()->nebulae().empty());
    EXPECT_EQ(rowTitles(*nebulae), (QStringList{"No nebulae yet", "New Nebula"}));
}

TEST_F(NebulaeViewTest, RowMenuRemovesEveryCopyOfAHexTheDeleteKeyOnlyTheRow)
{
    // The add button refuses a repeated hex, so the copies at rows 0 and 2 have to be stored
    // directly.
    const Nebula stored{QUuid::createUuid(), QStringLiteral("Twice"), NebulaType::emission,
                        {{0, 0, 2, 2}, {0, 0, 3, 3}, {0, 0, 2, 2}, {0, 0, 4, 4}}};
    universe().setNebulae({stored});
    choose(Kind::nebulae);
    clickRow(*screen<NebulaeView>(), 0);
    EditorRowList* list = editor()->hexList();
    // The key removes the current row 3 alone, and both copies of 00-0202 stay.
    list->setCurrentIndex(list->model()->index(3, 0));
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_EQ(hexRows(), (QStringList{"00-0202 Unknown", "00-0303 Unknown", "00-0202 Unknown"}));
    // The menu is opened on the second copy, yet the first at row 0 goes as well: it removes by
    // hex, not by row.
    std::unique_ptr<QMenu> menu(list->makeRowMenu(2));
    menu->actions().first()->trigger();
    EXPECT_EQ(hexRows(), (QStringList{"00-0303 Unknown"}));
    QTest::mouseClick(editor()->saveButton(), Qt::LeftButton);
    EXPECT_EQ(onDisk()->nebulae()[0].hexes, (std::vector<GalacticCoordinates>{{0, 0, 3, 3}}));
    EXPECT_EQ(onDisk()->nebulae()[0].id, stored.id);
}

// The pale swatch of a dark nebula keeps a visible edge on the white list: its outline draws
// darker than both the fill and the list.
TEST_F(NebulaeViewTest, ThePaleDarkSwatchHasAnOutline)
{
    universe().setNebulae({Nebula{QUuid::createUuid(), QStringLiteral("Horsehead"), NebulaType::dark, {}}});
    choose(Kind::nebulae);
    NebulaeView* nebulae = screen<NebulaeView>();
    ASSERT_TRUE(nebulae);
    QListView& list = *nebulae->list();
    const QRect row = list.visualRect(nebulae->model()->index(0));
    const QImage image = list.viewport()->grab(row).toImage();
    // The swatch stands at the row's leading edge, within the first 24 pixels, centred on the row.
    int darkest = 255;
    // Looks for the darkest pixel over the row's full height. Scanning further right could take in
    // the title, whose dark letters would pass the check without an outline.
    for (int x = 0; x < 24; ++x)
        for (int y = 0; y < image.height(); ++y)
            darkest = std::min(darkest, qGray(image.pixel(x, y)));
    // The fill is a grey of about 240, so some pixel must be darker than about 200. Neither the
    // fill nor a white list gives that.
    const int fill = qGray(QColor::fromRgbF(0.94f, 0.94f, 0.94f).rgb());
    EXPECT_LT(darkest, fill - 40);
}

// A row cut by its list's edge, in the nebula list and in a nebula's hex list, gives the text cut
// under the pointer whole as tooltip; a row shown whole gives none.
TEST_F(NebulaeViewTest, CutRowsGiveTheirWholeTextsAsTooltip)
{
    const QString longName =
        QStringLiteral("The Extraordinarily Long-Named Binary Star System of Far Vessaly and Its Seven Outer Moons, "
                       "Twice Surveyed and Thrice Forgotten by the Scouts of the Spinward Marches");
    HexData hex;
    hex.id = QUuid::createUuid();
    hex.coordinates = {0, 0, 2, 3};
    hex.starSystem.id = QUuid::createUuid();
    // The long system name makes the row in the hex list cut, as the nebula's own long name does
    // in the nebula list.
    hex.starSystem.name = longName;
    universe().setData({hex});
    Nebula cut;
    cut.id = QUuid::createUuid();
    cut.name = longName;
    cut.hexes = {hex.coordinates};
    Nebula whole;
    whole.id = QUuid::createUuid();
    whole.name = QStringLiteral("Veil");
    whole.hexes = {{0, 0, 5, 5}};
    universe().setNebulae({cut, whole});
    choose(Kind::nebulae);
    ListEditorScreen& nebulae = *screen<NebulaeView>();
    // A missing title gives -1, which the two assertions stop before it is used as a row.
    const int cutRow = int(rowTitles(nebulae).indexOf(longName));
    const int wholeRow = int(rowTitles(nebulae).indexOf(QStringLiteral("Veil")));
    ASSERT_GE(cutRow, 0);
    ASSERT_GE(wholeRow, 0);

    const QString cutTip = test::tooltipOverRow(*nebulae.list(), nebulae.model()->index(cutRow));
    EXPECT_EQ(cutTip, longName);
    EXPECT_EQ(test::tooltipOverRow(*nebulae.list(), nebulae.model()->index(wholeRow)), QString());

    // The hex rows of each nebula's editor.
    for (const auto& [row, tip] : {std::pair{cutRow, longName}, std::pair{wholeRow, QString()}}) {
        // Selecting the row fills the editor with that nebula's hexes, so the hex list is fetched
        // after the click. Each nebula has a single hex, and the one at 00-0505 has no system, so
        // its texts are short.
        clickRow(nebulae, row);
        EditorRowList& hexes = *editor()->hexList();
        ASSERT_EQ(hexes.model()->rowCount(), 1);
        EXPECT_EQ(test::tooltipOverRow(hexes, hexes.model()->index(0, 0)), tip);
    }
}
