/*
 * Lays out the region form and keeps it in step with m_editor, which holds the values being
 * edited. A control's signal writes the editor first, and the handler then refreshes the parts of
 * the form that depend on that value. refresh() goes the other way and loads the controls from the
 * editor. Saving goes through the editor too and ends in a full refresh, so the form shows what
 * the editor holds afterwards.
 */
#include "features/widgets/region_editing_view.h"

#include "features/widgets/anchor_list_model.h"
#include "features/widgets/corner_diagram.h"
#include "features/widgets/editor_row_list.h"
#include "model/zozuvuzez_universe.h"
#include "widgets/color_picker.h"
#include "widgets/form_kit.h"
#include "widgets/hex_position_row.h"
#include "widgets/stepper.h"
#include "widgets/symbol_icon.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvara {

namespace {

// The list keeps this height however many anchors it holds, so adding a second one does not push
// the label and save controls down.
constexpr int kAnchorListHeight = 180;

} // namespace

// Members are initialised in the order the class declares them, and m_editor stands first, so the
// anchor model is given a finished editor. Declaring m_editor below m_anchorModel would hand the
// model an object not yet built.
RegionEditingView::RegionEditingView(ZozuvuzezUniverse& universe, std::optional<Region> region, QWidget* parent)
    : QWidget(parent), m_editor(universe, std::move(region)), m_title(formTitle()),
      m_name(formField(QStringLiteral("Region name"), 300)), m_color(new ColorPicker), m_closed(new QCheckBox),
      m_positionLine(secondaryLine()), m_anchorPosition(new HexPositionRow(universe)),
      m_corner(new Stepper(QStringLiteral("Corner: "), RegionEditor::kCornerMinimum, RegionEditor::kCornerMaximum)),
      m_diagram(new CornerDiagram), m_addAnchor(new QPushButton), m_noAnchors(secondaryLine(true)),
      m_anchorList(new EditorRowList), m_anchorModel(new AnchorListModel(m_editor, this)),
      m_customLabel(new QCheckBox), m_labelPosition(new HexPositionRow(universe)), m_labelLine(secondaryLine(true)),
      m_save(new QPushButton)
{
    setObjectName(QStringLiteral("regionEditor"));
    m_name->setObjectName(QStringLiteral("regionName"));
    m_save->setObjectName(QStringLiteral("saveRegion"));
    m_save->setAutoDefault(true);
    m_addAnchor->setAutoDefault(true);
    m_color->setFixedWidth(220);
    m_closed->setText(QStringLiteral("Closed loop"));
    m_corner->setValueText(&RegionEditor::cornerText);
    m_addAnchor->setText(QStringLiteral("Add Anchor"));
    m_addAnchor->setIcon(symbolIcon(QStringLiteral("plus")));
    m_noAnchors->setText(RegionEditor::noAnchorsText());
    m_anchorList->setModel(m_anchorModel);
    m_anchorList->setFixedHeight(kAnchorListHeight);
    // InternalMove limits drags to the rows of this list, and the default move action makes a drop
    // a reorder, not a copy.
    m_anchorList->setDragDropMode(QAbstractItemView::InternalMove);
    m_anchorList->setDefaultDropAction(Qt::MoveAction);
    m_customLabel->setText(QStringLiteral("Custom label position"));

    auto* content = new QWidget;
    QVBoxLayout* column = makeFormPage(this, content);
    column->addWidget(m_title);

    column->addWidget(formHeading(QStringLiteral("Name")));
    column->addWidget(m_name);

    QHBoxLayout* colorRow = formRow(40);
    colorRow->setContentsMargins(0, 5, 0, 0);
    auto* colorPicker = formRow(8);
    auto* colorLabel = new QLabel(QStringLiteral("Color"));
    colorLabel->setBuddy(m_color);
    colorPicker->addWidget(colorLabel);
    colorPicker->addWidget(m_color);
    colorRow->addLayout(colorPicker);
    colorRow->addWidget(m_closed);
    colorRow->addStretch(1);
    column->addLayout(colorRow);

    column->addWidget(formHeading(QStringLiteral("Anchors")));
    column->addWidget(m_positionLine);
    QHBoxLayout* positionRow = formRow(20);
    positionRow->addWidget(m_anchorPosition);
    positionRow->addStretch(1);
    column->addLayout(positionRow);
    QHBoxLayout* cornerRow = formRow(20);
    // The stepper and the button together, centred beside the diagram.
    auto* cornerColumn = new QVBoxLayout;
    cornerColumn->setSpacing(6);
    cornerColumn->addStretch(1);
    cornerColumn->addWidget(m_corner, 0, Qt::AlignLeft);
    cornerColumn->addWidget(m_addAnchor, 0, Qt::AlignLeft);
    cornerColumn->addStretch(1);
    cornerRow->addLayout(cornerColumn);
    cornerRow->addWidget(m_diagram);
    cornerRow->addStretch(1);
    column->addLayout(cornerRow);
    column->addWidget(m_noAnchors);
    column->addWidget(m_anchorList);

    column->addWidget(formHeading(QStringLiteral("Name Label")));
    column->addWidget(m_customLabel);
    QHBoxLayout* labelRow = formRow(20);
    labelRow->addWidget(m_labelPosition);
    labelRow->addStretch(1);
    column->addLayout(labelRow);
    column->addWidget(m_labelLine);

    column->addSpacing(5);
    QHBoxLayout* saveRow = formRow(8);
    saveRow->addWidget(m_save);
    saveRow->addStretch(1);
    column->addLayout(saveRow);
    column->addStretch(1);

    // textEdited reports the user's edits only, so filling the field from refresh() does not come
    // back here.
    connect(m_name, &QLineEdit::textEdited, this, [this](const QString& text) { m_editor.setName(text); });
    connect(m_color, &ColorPicker::colorChanged, this, [this](FactionColor color) { m_editor.setColor(color); });
    connect(m_closed, &QCheckBox::toggled, this, [this](bool closed) { m_editor.setClosed(closed); });
    connect(m_anchorPosition, &HexPositionRow::coordinatesChanged, this, [this](const GalacticCoordinates& at) {
        m_editor.setAnchorPosition(at);
        refreshPositions();
    });
    connect(m_corner, &Stepper::valueChanged, this, [this](qint64 corner) {
        m_editor.setCorner(corner);
        refreshPositions();
    });
    connect(m_addAnchor, &QPushButton::clicked, this, [this] {
        m_editor.addAnchor();
        refreshAnchors();
    });
    // One row goes in as a list of one, so both ways of deleting share removeAnchors.
    connect(m_anchorList, &EditorRowList::deleteRowChosen, this, [this](int row) {
        m_editor.removeAnchors({row});
        refreshAnchors();
    });
    connect(m_anchorList, &EditorRowList::deleteRowsRequested, this, [this](const QList<int>& positions) {
        m_editor.removeAnchors(positions);
        refreshAnchors();
    });
    // The model reports this move itself, so its rows are not reloaded here; only the save button
    // is brought up to date.
    connect(m_anchorModel, &AnchorListModel::anchorsMoved, this, [this] { m_save->setEnabled(m_editor.canSave()); });
    connect(m_customLabel, &QCheckBox::toggled, this, [this](bool on) {
        m_editor.setUseCustomLabel(on);
        refreshPositions();
    });
    connect(m_labelPosition, &HexPositionRow::coordinatesChanged, this, [this](const GalacticCoordinates& at) {
        m_editor.setLabelPosition(at);
        refreshPositions();
    });
    connect(m_save, &QPushButton::clicked, this, &RegionEditingView::save);
    // The system names of the rows follow the universe's hexes.
    connect(&universe, &ZozuvuzezUniverse::dataChanged, this, [this] { m_anchorModel->reload(); });

    // Stays after the layout code: it makes controls visible, and a widget shown before a layout
    // has given it a parent would open as a window of its own.
    refresh();
}

// Runs at construction and after a save. setChecked emits toggled when the box changes, so the two
// check box handlers can run in the middle of this and write back the value just read.
void RegionEditingView::refresh()
{
    m_title->setText(m_editor.title());
    setFieldText(m_name, m_editor.name());
    m_color->setColor(m_editor.color());
    m_closed->setChecked(m_editor.closed());
    m_anchorPosition->setCoordinates(m_editor.anchorPosition());
    m_corner->setValue(m_editor.corner());
    m_customLabel->setChecked(m_editor.useCustomLabel());
    m_labelPosition->setCoordinates(m_editor.labelPosition());
    m_save->setText(m_editor.saveButtonText());
    refreshPositions();
    refreshAnchors();
}

// Needed after every add or delete. Just one of the hint and the list is set visible: deleting the
// only anchor, row 0, leaves the editor's anchors empty, so the hint takes the list's place.
void RegionEditingView::refreshAnchors()
{
    m_anchorModel->reload();
    const bool empty = m_editor.anchors().empty();
    m_noAnchors->setVisible(empty);
    m_anchorList->setVisible(!empty);
    m_save->setEnabled(m_editor.canSave());
}

// Renews what is derived from the positions, the corner and the label choice, without writing the
// editor. The label's position row is hidden while the custom label is off, but the line below it
// is still given its text.
void RegionEditingView::refreshPositions()
{
    m_positionLine->setText(m_editor.positionLine());
    m_diagram->setSelected(m_editor.corner());
    m_labelPosition->setVisible(m_editor.useCustomLabel());
    m_labelLine->setText(m_editor.labelLine());
}

void RegionEditingView::save()
{
    // The button's enabled state is a copy, renewed only in refreshAnchors and after a move, so
    // the editor itself is asked before the universe is written.
    if (!m_editor.canSave())
        return;
    // Read before the save, which may change the editor's state. Only a newly created region moves
    // the focus to the name field.
    const bool creating = !m_editor.isEditing();
    m_editor.saveRegion();
    refresh();
    if (creating)
        m_name->setFocus();
}

} // namespace kelvara
