/*
 * Checks that the Tab key walks through the region, nebula and label editors in reading order.
 * Each test builds a form on a universe in a temporary home, lists the widgets in the order
 * expected and hands both to a helper that presses Tab and compares the focus at each stop. The
 * five stops of a position row come from one shared function, so a change to that row's order is
 * made there for all three editors.
 */
#include "features/widgets/editor_row_list.h"
#include "features/widgets/nebula_editing_view.h"
#include "features/widgets/region_editing_view.h"
#include "features/widgets/starmap_label_editing_view.h"
#include "model/zozuvuzez_universe.h"
#include "support/temp_home.h"
#include "widgets/color_picker.h"
#include "widgets/hex_position_row.h"
#include "widgets/integer_field.h"
#include "widgets/stepper.h"
#include "widgets/system_menu_button.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QToolButton>

using namespace kelvara;

namespace {

std::vector<QWidget*> positionRow(HexPositionRow* row)
{
    return {row->sectorXStepper(), row->sectorYStepper(), row->columnField(), row->rowField(),
            row->systemMenuButton()};
}

// Focus is set by hand only on the first widget; from there Tab alone moves it. A mismatch ends
// the walk at once, because later stops would be wrong as well, and the message names the class
// that had the focus.
void expectTabOrder(QWidget& form, const std::vector<QWidget*>& expected)
{
    form.resize(900, 1000);
    form.show();
    // Key focus belongs to the active window, so without this focusWidget() could be null.
    QApplication::setActiveWindow(&form);
    expected.front()->setFocus();
    for (QWidget* widget : expected) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_EQ(focus, widget) << (focus ? focus->metaObject()->className() : "none");
        QTest::keyClick(focus, Qt::Key_Tab);
    }
}

class EditorTabOrderTest : public ::testing::Test {
protected:
    EditorTabOrderTest() : universe(home.folder()) {}

    // Must stay declared before the universe: members are built in this order, and the universe
    // needs the folder.
    test::TempHome home;
    ZozuvuzezUniverse universe;
};

} // namespace

TEST_F(EditorTabOrderTest, RegionEditorInReadingOrder)
{
    Region region;
    region.id = QUuid::createUuid();
    region.anchors = {{{0, 0, 1, 1}, 0}, {{0, 0, 1, 2}, 0}};
    // Gives the region a label position of its own, as the stops of that position row are expected
    // after the toggle.
    region.labelCoordinates = GalacticCoordinates{};
    RegionEditingView form(universe, region);
    std::vector<QWidget*> expected{form.nameField(), form.colorPicker(), form.closedToggle()};
    for (QWidget* widget : positionRow(form.anchorPositionRow()))
        expected.push_back(widget);
    expected.insert(expected.end(), {form.cornerStepper(), form.addAnchorButton(), form.anchorList(),
                                     form.customLabelToggle()});
    for (QWidget* widget : positionRow(form.labelPositionRow()))
        expected.push_back(widget);
    expected.push_back(form.saveButton());
    expectTabOrder(form, expected);
}

TEST_F(EditorTabOrderTest, NebulaEditorInReadingOrder)
{
    NebulaEditingView form(universe, Nebula{QUuid::createUuid(), QStringLiteral("N"), NebulaType::dark, {{0, 0, 1, 1}}});
    std::vector<QWidget*> expected{form.nameField(), form.typePicker()};
    for (QWidget* widget : positionRow(form.positionRow()))
        expected.push_back(widget);
    expected.insert(expected.end(), {form.addHexButton(), form.hexList(), form.saveButton()});
    expectTabOrder(form, expected);
}

TEST_F(EditorTabOrderTest, LabelEditorInReadingOrder)
{
    const StarmapLabel label{QUuid::createUuid(), QStringLiteral("L"), 18, FactionColor::red, 0, {0, 0, 1, 1},
                             QStringLiteral("Ports")};
    // The label has a category and is stored first, so that the button for existing categories has
    // one to offer and can be a stop.
    universe.setStarmapLabels({label});
    StarmapLabelEditingView form(universe, label);
    std::vector<QWidget*> expected{form.textField(),  form.colorPicker(), form.categoryField(), form.existingButton(),
                                   form.sizeSlider(), form.angleSlider(), form.resetAngleButton()};
    for (QWidget* widget : positionRow(form.positionRow()))
        expected.push_back(widget);
    expected.push_back(form.saveButton());
    expectTabOrder(form, expected);
}
