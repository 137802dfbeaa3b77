/*
 * Builds the map label form and moves values between its controls and m_editor. User input writes
 * the editor, after which the handler renews the texts, the sliders or the preview that depend on
 * it. The preview is drawn from the editor and not from the controls, so a handler has to write
 * the editor before it refreshes. Changes in the universe renew only the position line and the
 * button for existing categories, which leaves the user's unsaved input alone. The sliders need
 * special care, as they show whole numbers within a range.
 */
#include "features/widgets/starmap_label_editing_view.h"

#include "features/widgets/label_preview.h"
#include "model/zozuvuzez_universe.h"
#include "widgets/color_picker.h"
#include "widgets/display_color.h"
#include "widgets/form_kit.h"
#include "widgets/hex_position_row.h"
#include "widgets/menu_text.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

namespace kelvara {

namespace {

// A page step moves by ten and an arrow key by one: from 40, Page Up gives 50 and the right arrow
// 41. QSlider holds any value set on it within the range, so a value outside is shown at the
// nearer end.
QSlider* slider(int minimum, int maximum)
{
    auto* slider = new QSlider(Qt::Horizontal);
    slider->setRange(minimum, maximum);
    slider->setSingleStep(1);
    slider->setPageStep(10);
    slider->setFixedWidth(220);
    return slider;
}

// Digits of equal width, so that the texts do not jitter while a slider moves.
QLabel* numberText()
{
    QLabel* text = secondaryLine();
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // The system's fixed font comes with a size of its own; taking the size of the secondary line
    // keeps the number in scale with the form.
    font.setPointSizeF(text->font().pointSizeF());
    text->setFont(font);
    // Room for five characters is reserved, so going from a short text to "-180°" does not shift
    // the widgets to its right.
    text->setMinimumWidth(text->fontMetrics().horizontalAdvance(QStringLiteral("-180°")));
    return text;
}

} // namespace

StarmapLabelEditingView::StarmapLabelEditingView(ZozuvuzezUniverse& universe, std::optional<StarmapLabel> label,
                                                 QWidget* parent)
    : QWidget(parent), m_editor(universe, std::move(label)), m_title(formTitle()),
      m_text(formField(QStringLiteral("Label text"), 300)), m_color(new ColorPicker),
      m_category(formField(QStringLiteral("Category (optional)"), 220)), m_existing(new MenuButton(QStringLiteral("Existing"))),
      m_sizeSlider(slider(StarmapLabelEditor::kSizeMinimum, StarmapLabelEditor::kSizeMaximum)),
      m_sizeText(numberText()),
      m_angleSlider(slider(StarmapLabelEditor::kAngleMinimum, StarmapLabelEditor::kAngleMaximum)),
      m_angleText(numberText()), m_resetAngle(new QPushButton(QStringLiteral("Reset"))),
      m_positionLine(new ElidingLabel), m_position(new HexPositionRow(universe)), m_preview(new LabelPreview),
      m_save(new QPushButton)
{
    setObjectName(QStringLiteral("labelEditor"));
    m_text->setObjectName(QStringLiteral("labelText"));
    m_save->setObjectName(QStringLiteral("saveLabel"));
    // autoDefault lets Return press the button while it has the focus; outside a QDialog Qt leaves
    // this off.
    m_save->setAutoDefault(true);
    m_resetAngle->setAutoDefault(true);
    m_color->setFixedWidth(220);
    m_existing->setFixedWidth(100);
    // The line names the system at the position: a long name ends in "…" in the form's column.
    makeSecondary(*m_positionLine);
    QMenu* existingMenu = m_existing->menu();

    auto* content = new QWidget;
    QVBoxLayout* column = makeFormPage(this, content);
    column->addWidget(m_title);

    column->addWidget(formHeading(QStringLiteral("Text")));
    column->addWidget(m_text);
    QHBoxLayout* colorRow = formRow(8);
    colorRow->setContentsMargins(0, 5, 0, 0);
    auto* colorLabel = new QLabel(QStringLiteral("Color"));
    colorLabel->setBuddy(m_color);
    colorRow->addWidget(colorLabel);
    colorRow->addWidget(m_color);
    colorRow->addStretch(1);
    column->addLayout(colorRow);

    column->addWidget(formHeading(QStringLiteral("Category")));
    QHBoxLayout* categoryRow = formRow(12);
    categoryRow->addWidget(m_category);
    categoryRow->addWidget(m_existing);
    categoryRow->addStretch(1);
    column->addLayout(categoryRow);

    QHBoxLayout* sizeRow = formRow(20);
    sizeRow->setContentsMargins(0, 5, 0, 0);
    auto* sizeLabel = new QLabel(QStringLiteral("Size"));
    sizeLabel->setBuddy(m_sizeSlider);
    sizeRow->addWidget(sizeLabel);
    sizeRow->addWidget(m_sizeSlider);
    sizeRow->addWidget(m_sizeText);
    sizeRow->addStretch(1);
    column->addLayout(sizeRow);

    QHBoxLayout* angleRow = formRow(20);
    angleRow->setContentsMargins(0, 5, 0, 0);
    auto* angleLabel = new QLabel(QStringLiteral("Angle"));
    angleLabel->setBuddy(m_angleSlider);
    // Both captions as wide, so that the two sliders line up.
    angleLabel->setMinimumWidth(std::max(angleLabel->sizeHint().width(), sizeLabel->sizeHint().width()));
    // The larger hint serves both: if "Angle" needs 34 pixels and "Size" 26, each caption gets 34.
    sizeLabel->setMinimumWidth(angleLabel->minimumWidth());
    angleRow->addWidget(angleLabel);
    angleRow->addWidget(m_angleSlider);
    angleRow->addWidget(m_angleText);
    angleRow->addWidget(m_resetAngle);
    angleRow->addStretch(1);
    column->addLayout(angleRow);

    column->addWidget(formHeading(QStringLiteral("Position")));
    column->addWidget(m_positionLine);
    QHBoxLayout* positionRow = formRow(20);
    positionRow->addWidget(m_position);
    positionRow->addStretch(1);
    column->addLayout(positionRow);

    column->addWidget(formHeading(QStringLiteral("Preview")));
    column->addWidget(m_preview);

    column->addSpacing(5);
    QHBoxLayout* saveRow = formRow(8);
    saveRow->addWidget(m_save);
    saveRow->addStretch(1);
    column->addLayout(saveRow);
    column->addStretch(1);

    // The text is the one field whose handler asks canSave again; the other handlers leave the
    // button as it is.
    connect(m_text, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_editor.setText(text);
        m_save->setEnabled(m_editor.canSave());
        refreshPreview();
    });
    connect(m_color, &ColorPicker::colorChanged, this, [this](FactionColor color) {
        m_editor.setColor(color);
        refreshPreview();
    });
    connect(m_category, &QLineEdit::textEdited, this, [this](const QString& text) { m_editor.setCategory(text); });
    connect(existingMenu, &QMenu::aboutToShow, this, &StarmapLabelEditingView::fillExistingMenu);
    // valueChanged comes from the user only: the program sets the sliders with signals blocked.
    connect(m_sizeSlider, &QSlider::valueChanged, this, [this](int size) {
        m_editor.setSize(size);
        refreshSizeAndAngle();
    });
    connect(m_angleSlider, &QSlider::valueChanged, this, [this](int degrees) {
        m_editor.setAngleDegrees(degrees);
        refreshSizeAndAngle();
    });
    // The reset changes the editor alone, and the refresh then brings the slider, the number and
    // the preview after it.
    connect(m_resetAngle, &QPushButton::clicked, this, [this] {
        m_editor.resetAngle();
        refreshSizeAndAngle();
    });
    connect(m_position, &HexPositionRow::coordinatesChanged, this, [this](const GalacticCoordinates& at) {
        m_editor.setPosition(at);
        refreshPosition();
    });
    connect(m_save, &QPushButton::clicked, this, &StarmapLabelEditingView::save);
    // The hexes can change while the form is open, and with them the system named at an unchanged
    // position.
    connect(&universe, &ZozuvuzezUniverse::dataChanged, this, &StarmapLabelEditingView::refreshPosition);
    connect(&universe, &ZozuvuzezUniverse::starmapLabelsChanged, this, &StarmapLabelEditingView::refreshExisting);

    // Comes after the layout code, since refreshExisting may show the button, and a widget without
    // a parent would then open as a separate window.
    refresh();
}

// The preview needs no call of its own here, because refreshSizeAndAngle ends by drawing it.
void StarmapLabelEditingView::refresh()
{
    m_title->setText(m_editor.title());
    setFieldText(m_text, m_editor.text());
    m_color->setColor(m_editor.color());
    setFieldText(m_category, m_editor.category());
    m_position->setCoordinates(m_editor.position());
    m_save->setText(m_editor.saveButtonText());
    m_save->setEnabled(m_editor.canSave());
    refreshExisting();
    refreshSizeAndAngle();
    refreshPosition();
}

void StarmapLabelEditingView::refreshExisting()
{
    m_existing->setVisible(!m_editor.existingCategories().isEmpty());
}

// Called both for loaded values and from the sliders' own handlers, so it must not set off those
// handlers again.
void StarmapLabelEditingView::refreshSizeAndAngle()
{
    {
        // Unblocked, setValue would send the slider's position back as if the user had chosen it.
        // With a maximum of 60, say, a loaded size of 72 would show at 60, and valueChanged(60)
        // would then overwrite the 72 in the editor. The inner braces end the block before the
        // texts are set.
        const QSignalBlocker sizeBlocker(m_sizeSlider);
        const QSignalBlocker angleBlocker(m_angleSlider);
        m_sizeSlider->setValue(StarmapLabelEditor::sliderPosition(m_editor.size(), StarmapLabelEditor::kSizeMinimum,
                                                                  StarmapLabelEditor::kSizeMaximum));
        m_angleSlider->setValue(StarmapLabelEditor::sliderPosition(
            m_editor.angleDegrees(), StarmapLabelEditor::kAngleMinimum, StarmapLabelEditor::kAngleMaximum));
    }
    m_sizeText->setText(m_editor.sizeText());
    m_angleText->setText(m_editor.angleText());
    refreshPreview();
}

void StarmapLabelEditingView::refreshPosition()
{
    m_positionLine->setFullText(m_editor.positionLine());
}

void StarmapLabelEditingView::refreshPreview()
{
    m_preview->show(m_editor.previewText(), m_editor.previewPointSize(), displayColor(color(m_editor.color())),
                    m_editor.previewAngleDegrees());
}

// Rebuilds the menu each time it is about to open, so it lists the categories of that moment.
// Clearing first keeps entries from piling up over repeated openings.
void StarmapLabelEditingView::fillExistingMenu()
{
    QMenu* menu = m_existing->menu();
    menu->clear();
    for (const QString& category : m_editor.existingCategories()) {
        QAction* action = addRecordEntry(*menu, category);
        // The category is captured by copy, because the loop's reference is gone by the time the
        // user picks an entry.
        connect(action, &QAction::triggered, this, [this, category] {
            // The editor is written directly, since a field filled by the program emits no
            // textEdited.
            m_editor.setCategory(category);
            setFieldText(m_category, category);
        });
    }
}

void StarmapLabelEditingView::save()
{
    // Asks the editor again, so that a call made while the label cannot be saved leaves the
    // universe and the form untouched.
    if (!m_editor.canSave())
        return;
    // Taken before saveLabel, which may alter the answer. After creating a label the focus returns
    // to the text field; after an edit it stays where it was.
    const bool creating = !m_editor.isEditingExistingLabel();
    m_editor.saveLabel();
    refresh();
    if (creating)
        m_text->setFocus();
}

} // namespace kelvara
