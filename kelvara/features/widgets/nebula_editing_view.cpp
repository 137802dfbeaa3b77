/*
 * Builds the nebula form and keeps it in step with an editor object that holds the values being
 * edited. User input goes from a control into the editor, and the controls are then set again from
 * what the editor answers. The hex part has a refresh of its own, which the full refresh ends
 * with, so adding, removing or repositioning a hex leaves the name and type fields untouched.
 */
#include "features/widgets/nebula_editing_view.h"

#include "features/widgets/editor_row_list.h"
#include "features/widgets/hex_list_model.h"
#include "model/zozuvuzez_universe.h"
#include "widgets/form_kit.h"
#include "widgets/hex_position_row.h"
#include "widgets/symbol_icon.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvara {

namespace {

// Fixed, so a long list scrolls inside itself instead of pushing the save button down.
constexpr int kHexListHeight = 160;

} // namespace

NebulaEditingView::NebulaEditingView(ZozuvuzezUniverse& universe, std::optional<Nebula> nebula, QWidget* parent)
    : QWidget(parent), m_editor(universe, std::move(nebula)), m_title(formTitle()),
      m_name(formField(QStringLiteral("Nebula name"), 300)), m_type(new QComboBox), m_positionLine(secondaryLine()),
      m_position(new HexPositionRow(universe)), m_addHex(new QPushButton), m_noHexes(secondaryLine(true)),
      m_hexList(new EditorRowList), m_hexModel(new HexListModel(m_editor, this)), m_save(new QPushButton)
{
    setObjectName(QStringLiteral("nebulaEditor"));
    m_name->setObjectName(QStringLiteral("nebulaName"));
    m_save->setObjectName(QStringLiteral("saveNebula"));
    // Outside a dialog a focused push button answers only to Space by default; with this, Return
    // clicks it as well.
    m_save->setAutoDefault(true);
    m_addHex->setAutoDefault(true);
    // Each item carries its type's number, so reading and setting the choice do not depend on the
    // order of the items.
    for (NebulaType type : allCases<NebulaType>())
        m_type->addItem(description(type), int(type));
    m_type->setFixedWidth(260);
    m_addHex->setText(QStringLiteral("Add Hex"));
    m_addHex->setIcon(symbolIcon(QStringLiteral("plus")));
    m_noHexes->setText(NebulaEditor::noHexesText());
    // The view does not take ownership of the model, which is a child of this form instead.
    m_hexList->setModel(m_hexModel);
    m_hexList->setFixedHeight(kHexListHeight);

    // The controls were created without a parent; adding them to this column, directly or through
    // a row, gives them one that deletes them.
    auto* content = new QWidget;
    QVBoxLayout* column = makeFormPage(this, content);
    column->addWidget(m_title);
    column->addWidget(formHeading(QStringLiteral("Name")));
    column->addWidget(m_name);

    column->addWidget(formHeading(QStringLiteral("Type")));
    QHBoxLayout* typeRow = formRow(8);
    auto* typeLabel = new QLabel(QStringLiteral("Type"));
    typeLabel->setBuddy(m_type);
    typeRow->addWidget(typeLabel);
    typeRow->addWidget(m_type);
    typeRow->addStretch(1);
    column->addLayout(typeRow);

    column->addWidget(formHeading(QStringLiteral("Hexes")));
    column->addWidget(m_positionLine);
    QHBoxLayout* positionRow = formRow(20);
    positionRow->addWidget(m_position);
    positionRow->addStretch(1);
    column->addLayout(positionRow);
    QHBoxLayout* addRow = formRow(8);
    addRow->addWidget(m_addHex);
    addRow->addStretch(1);
    column->addLayout(addRow);
    column->addSpacing(5);
    column->addWidget(m_noHexes);
    column->addWidget(m_hexList);

    column->addSpacing(5);
    QHBoxLayout* saveRow = formRow(8);
    saveRow->addWidget(m_save);
    saveRow->addStretch(1);
    column->addLayout(saveRow);
    column->addStretch(1);

    // textEdited reports typing only, so the refresh that sets this field does not write back into
    // the editor. The type box's activated signal likewise leaves out changes made by code.
    connect(m_name, &QLineEdit::textEdited, this, [this](const QString& text) { m_editor.setName(text); });
    connect(m_type, &QComboBox::activated, this,
            [this] { m_editor.setType(NebulaType(m_type->currentData().toInt())); });
    connect(m_position, &HexPositionRow::coordinatesChanged, this, [this](const GalacticCoordinates& at) {
        m_editor.setPosition(at);
        // The hex refresh is enough here, and it does not set the position row again while the
        // user is working in it.
        refreshHexes();
    });
    connect(m_addHex, &QPushButton::clicked, this, [this] {
        m_editor.addHex();
        refreshHexes();
    });
    // The menu of a row removes every entry equal to its hex; the delete command only the rows.
    connect(m_hexList, &EditorRowList::deleteRowChosen, this, [this](int row) {
        if (row >= 0 && row < int(m_editor.hexes().size())) {
            // A copy, because removing entries changes the list that a reference would point into.
            const GalacticCoordinates hex = m_editor.hexes()[size_t(row)];
            m_editor.removeHex(hex);
        }
        refreshHexes();
    });
    connect(m_hexList, &EditorRowList::deleteRowsRequested, this, [this](const QList<int>& positions) {
        // Works by position, so of two equal hexes the one left unselected can stay.
        m_editor.removeHexesAt(positions);
        refreshHexes();
    });
    connect(m_save, &QPushButton::clicked, this, &NebulaEditingView::save);
    connect(&universe, &ZozuvuzezUniverse::dataChanged, this, [this] { m_hexModel->reload(); });

    // Last, when the controls, the model and the connections are all in place.
    refresh();
}

void NebulaEditingView::refresh()
{
    m_title->setText(m_editor.title());
    setFieldText(m_name, m_editor.name());
    // A type without an item gives index -1, which leaves the box with no choice shown.
    m_type->setCurrentIndex(m_type->findData(int(m_editor.type())));
    m_position->setCoordinates(m_editor.position());
    m_save->setText(m_editor.saveButtonText());
    refreshHexes();
}

void NebulaEditingView::refreshHexes()
{
    m_positionLine->setText(m_editor.position().description());
    m_addHex->setEnabled(m_editor.canAddHex());
    // The model resets before the list is shown or hidden, so the view does not appear with rows
    // from before the change.
    m_hexModel->reload();
    const bool empty = m_editor.hexes().empty();
    // Exactly one of the note and the list is visible, depending on whether there are hexes.
    m_noHexes->setVisible(empty);
    m_hexList->setVisible(!empty);
    m_save->setEnabled(m_editor.canSave());
}

void NebulaEditingView::save()
{
    // Checked again because the button's state dates from the last refresh, and the name or type
    // may have been edited since.
    if (!m_editor.canSave())
        return;
    // Read before saving, so the answer describes the form as it was submitted even if the save
    // alters the editor's state.
    const bool creating = !m_editor.isEditing();
    m_editor.saveNebula();
    // The title, the fields and the button's text are all read again, since the save may have
    // changed any of them.
    refresh();
    if (creating)
        m_name->setFocus();
}

} // namespace kelvara
