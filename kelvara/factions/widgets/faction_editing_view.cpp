/*
 * Lays out the faction form as one scrolled column of sections and ties its controls to a
 * FactionEditor, which holds the values until they are saved. A control's signal calls a setter on
 * the editor; refresh goes the other way and reads the editor back into the form. Texts and states
 * that depend on an edited value, such as the homeworld header, the tag summary and the save
 * button, are asked from the editor again right after its setter. The asset section works on the
 * same editor, so one save covers both.
 */
#include "factions/widgets/faction_editing_view.h"

#include "factions/widgets/faction_assets_section.h"
#include "model/zozuvuzez_universe.h"
#include "widgets/color_picker.h"
#include "widgets/form_kit.h"
#include "widgets/integer_field.h"
#include "widgets/menu_button.h"
#include "widgets/stepper.h"
#include "widgets/symbol_icon.h"

#include <QAbstractTextDocumentLayout>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace kelvara {

namespace {

// With these limits a number field takes every qint64, so the form itself sets no bounds on it.
constexpr qint64 kNoMinimum = std::numeric_limits<qint64>::min();
constexpr qint64 kNoMaximum = std::numeric_limits<qint64>::max();
// The description box grows with its text between these two line counts.
constexpr int kDescriptionMinimumLines = 2;
constexpr int kDescriptionMaximumLines = 5;
// Pixels beyond the lines' own height, so that the last line shows without a scroll bar.
constexpr int kDescriptionSlack = 4;
constexpr int kNumberFieldWidth = 80;

QLabel* sectionHeader(const QString& text)
{
    auto* header = new QLabel(text);
    QFont font = header->font();
    font.setBold(true);
    // A 10 point font becomes 11 point.
    font.setPointSizeF(font.pointSizeF() * 1.1);
    header->setFont(font);
    header->setContentsMargins(0, 10, 0, 2);
    return header;
}

// The stretch at the end takes up the spare width, so the widgets stand together at the left. The
// layout has no parent until the caller adds it to the column.
QHBoxLayout* row(std::initializer_list<QWidget*> widgets)
{
    auto* layout = new QHBoxLayout;
    layout->setSpacing(8);
    for (QWidget* widget : widgets)
        layout->addWidget(widget);
    layout->addStretch(1);
    return layout;
}

} // namespace

// m_editor has to be declared before m_assets: members are initialised in the order of
// declaration, and the asset section reads the editor in its own constructor. The save button and
// the homeworld header are made without text and get it from the refresh at the end.
FactionEditingView::FactionEditingView(ZozuvuzezUniverse& universe, std::optional<Faction> faction, QWidget* parent)
    : QWidget(parent), m_editor(universe, std::move(faction)), m_title(formTitle()),
      m_name(formField(QStringLiteral("Faction name"))), m_short(formField(QStringLiteral("Short"))),
      m_category(codePicker<FactionCategory>()), m_color(new ColorPicker), m_description(new QPlainTextEdit),
      m_homeworldHeader(sectionHeader(QString())),
      m_sectorX(new Stepper(QStringLiteral("Sector X: "), FactionEditor::kSectorMinimum, FactionEditor::kSectorMaximum)),
      m_sectorY(new Stepper(QStringLiteral("Sector Y: "), FactionEditor::kSectorMinimum, FactionEditor::kSectorMaximum)),
      // A homeworld is only an address: any integer will do, in or beyond the sector.
      m_row(new IntegerField(QStringLiteral("Row"), kNoMinimum, kNoMaximum)),
      m_column(new IntegerField(QStringLiteral("Column"), kNoMinimum, kNoMaximum)),
      m_force(new Stepper(QStringLiteral("Force: "), FactionEditor::kRatingMinimum, FactionEditor::kRatingMaximum)),
      m_cunning(new Stepper(QStringLiteral("Cunning: "), FactionEditor::kRatingMinimum, FactionEditor::kRatingMaximum)),
      m_wealth(new Stepper(QStringLiteral("Wealth: "), FactionEditor::kRatingMinimum, FactionEditor::kRatingMaximum)),
      m_hp(new Stepper(QStringLiteral("HP: "), FactionEditor::kHpMinimum, FactionEditor::kHpMaximum)),
      m_credits(new IntegerField(QStringLiteral("Credits"), kNoMinimum, kNoMaximum)),
      m_xp(new IntegerField(QStringLiteral("XP"), kNoMinimum, kNoMaximum)), m_tagsButton(new MenuButton(QStringLiteral("Tags"))),
      m_tagSummary(new QLabel), m_assets(new FactionAssetsSection(m_editor)), m_save(new QPushButton)
{
    setObjectName(QStringLiteral("factionEditor"));
    // Return presses a focused button, as Space does.
    m_save->setAutoDefault(true);
    m_save->setObjectName(QStringLiteral("saveFaction"));

    // The content: one leading-aligned column.
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("factionEditorContent"));
    // The order of the calls from here on is the order of the sections on the page.
    QVBoxLayout* column = makeFormColumn(content);
    column->addWidget(m_title);
    addIdentitySection(column);
    addHomeworldSection(column);
    addStatsSection(column);
    addTagsSection(column);
    column->addWidget(sectionHeader(QStringLiteral("Assets")));
    column->addWidget(m_assets);
    column->addSpacing(12);
    column->addLayout(row({m_save}));
    column->addStretch(1);
    fillWithFormPage(this, content, 640);

    connect(m_save, &QPushButton::clicked, this, &FactionEditingView::save);
    // Runs last, when all the controls exist and are connected.
    refresh();
}

void FactionEditingView::addIdentitySection(QVBoxLayout* column)
{
    m_name->setObjectName(QStringLiteral("factionName"));
    m_description->setPlaceholderText(QStringLiteral("Description"));
    // Tab moves on to the next control instead of typing a tab character into the text.
    m_description->setTabChangesFocus(true);
    m_description->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    column->addWidget(sectionHeader(QStringLiteral("Identity")));
    column->addWidget(m_name);
    column->addWidget(m_short);
    column->addLayout(row({new QLabel(QStringLiteral("Category")), m_category}));
    column->addLayout(row({new QLabel(QStringLiteral("Color")), m_color}));
    auto* descriptionLabel = new QLabel(QStringLiteral("Description"));
    descriptionLabel->setBuddy(m_description);
    column->addWidget(descriptionLabel);
    column->addWidget(m_description);

    // Typing a name can change whether the faction can be saved, so the button is set again after
    // each edit. textEdited stays silent when refresh sets the text.
    connect(m_name, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_editor.setName(text);
        m_save->setEnabled(m_editor.canSave());
    });
    connect(m_short, &QLineEdit::textEdited, this, [this](const QString& text) { m_editor.setShortName(text); });
    connect(m_category, &QComboBox::activated, this,
            [this] { m_editor.setCategory(pickedCode<FactionCategory>(m_category)); });
    connect(m_color, &ColorPicker::colorChanged, this, [this](FactionColor color) { m_editor.setColor(color); });
    // Unlike textEdited on the line fields, textChanged also fires when refresh calls
    // setPlainText; the editor then gets back the text it has just supplied.
    connect(m_description, &QPlainTextEdit::textChanged, this,
            [this] { m_editor.setDescription(m_description->toPlainText()); });
    // Lines wrap again when the column's width changes, not only when the text does.
    connect(m_description->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            &FactionEditingView::fitDescriptionHeight);
}

void FactionEditingView::addHomeworldSection(QVBoxLayout* column)
{
    m_sectorX->setValueText(&GalacticCoordinates::sectorComponentLabel);
    m_sectorY->setValueText(&GalacticCoordinates::sectorComponentLabel);
    for (IntegerField* field : {m_row, m_column})
        field->setFixedWidth(kNumberFieldWidth);

    column->addWidget(m_homeworldHeader);
    column->addLayout(row({m_sectorX, m_sectorY}));
    column->addLayout(row({new QLabel(QStringLiteral("Row")), m_row, new QLabel(QStringLiteral("Column")), m_column}));

    // The header's text is made by the editor from its own state, so the setter has to run before
    // refreshHomeworld. The same order holds for the other three homeworld controls.
    connect(m_sectorX, &Stepper::valueChanged, this, [this](qint64 value) {
        m_editor.setSectorX(value);
        refreshHomeworld();
    });
    connect(m_sectorY, &Stepper::valueChanged, this, [this](qint64 value) {
        m_editor.setSectorY(value);
        refreshHomeworld();
    });
    connect(m_row, &IntegerField::valueChanged, this, [this](qint64 value) {
        m_editor.setHomeworldRow(value);
        refreshHomeworld();
    });
    connect(m_column, &IntegerField::valueChanged, this, [this](qint64 value) {
        m_editor.setHomeworldColumn(value);
        refreshHomeworld();
    });
}

// Edits here only reach the editor; nothing else on the form is read again after them.
void FactionEditingView::addStatsSection(QVBoxLayout* column)
{
    for (IntegerField* field : {m_credits, m_xp})
        field->setFixedWidth(kNumberFieldWidth);

    column->addWidget(sectionHeader(QStringLiteral("Stats")));
    column->addLayout(row({m_force, m_cunning}));
    column->addLayout(row({m_wealth, m_hp}));
    column->addLayout(row({new QLabel(QStringLiteral("Credits")), m_credits, new QLabel(QStringLiteral("XP")), m_xp}));

    connect(m_force, &Stepper::valueChanged, this, [this](qint64 value) { m_editor.setForce(value); });
    connect(m_cunning, &Stepper::valueChanged, this, [this](qint64 value) { m_editor.setCunning(value); });
    connect(m_wealth, &Stepper::valueChanged, this, [this](qint64 value) { m_editor.setWealth(value); });
    connect(m_hp, &Stepper::valueChanged, this, [this](qint64 value) { m_editor.setHp(value); });
    connect(m_credits, &IntegerField::valueChanged, this, [this](qint64 value) { m_editor.setCredits(value); });
    connect(m_xp, &IntegerField::valueChanged, this, [this](qint64 value) { m_editor.setXp(value); });
}

void FactionEditingView::addTagsSection(QVBoxLayout* column)
{
    QMenu* tagsMenu = m_tagsButton->menu();
    makeSecondary(*m_tagSummary);

    column->addWidget(sectionHeader(QStringLiteral("Tags")));
    column->addLayout(row({m_tagsButton, m_tagSummary}));

    // Filling the menu at each opening keeps its checkmarks in step with the editor, so refresh
    // need not touch it.
    connect(tagsMenu, &QMenu::aboutToShow, this, &FactionEditingView::fillTagsMenu);
}

// Reads the whole form from the editor, after construction and after a save. The tags menu is left
// out, as it is filled when it opens.
void FactionEditingView::refresh()
{
    m_title->setText(m_editor.title());
    setFieldText(m_name, m_editor.name());
    setFieldText(m_short, m_editor.shortName());
    showCode(m_category, m_editor.category());
    m_color->setColor(m_editor.color());
    // setPlainText would drop the undo history and move the cursor to the start, so an unchanged
    // description is left alone.
    if (m_description->toPlainText() != m_editor.description())
        m_description->setPlainText(m_editor.description());
    // Called directly as well, because an unchanged text reports no new document size.
    fitDescriptionHeight();
    m_sectorX->setValue(m_editor.sectorX());
    m_sectorY->setValue(m_editor.sectorY());
    m_row->setValue(m_editor.homeworldRow());
    m_column->setValue(m_editor.homeworldColumn());
    refreshHomeworld();
    m_force->setValue(m_editor.force());
    m_cunning->setValue(m_editor.cunning());
    m_wealth->setValue(m_editor.wealth());
    m_hp->setValue(m_editor.hp());
    m_credits->setValue(m_editor.credits());
    m_xp->setValue(m_editor.xp());
    m_tagSummary->setText(m_editor.tagSummary());
    // The section reads the same editor again, both its assets and its add-asset form.
    m_assets->refresh();
    m_save->setText(m_editor.saveButtonText());
    m_save->setEnabled(m_editor.canSave());
}

void FactionEditingView::refreshHomeworld()
{
    m_homeworldHeader->setText(m_editor.homeworldTitle());
}

void FactionEditingView::fillTagsMenu()
{
    QMenu* menu = m_tagsButton->menu();
    // Deletes the actions the menu owns, and with them their connections, so repeated openings do
    // not pile up entries.
    menu->clear();
    const QIcon checkmark = symbolIcon(QStringLiteral("checkmark"));
    for (FactionTag tag : allCases<FactionTag>()) {
        QAction* action = menu->addAction(capitalizedWords(rawValue(tag)));
        if (m_editor.hasTag(tag))
            action->setIcon(checkmark);
        // The tag is captured by value, since the loop variable is gone when the action fires.
        // Only the summary is updated here; the checkmark follows when the menu is next filled.
        connect(action, &QAction::triggered, this, [this, tag] {
            m_editor.toggleTag(tag);
            m_tagSummary->setText(m_editor.tagSummary());
        });
    }
}

// Runs from refresh and whenever the document's size changes. An empty description still gets two
// lines; from the sixth line on the height stays the same and the scroll bar appears.
void FactionEditingView::fitDescriptionHeight()
{
    // The plain-text layout measures the document in lines, wrapped lines included.
    const int lines = std::clamp(int(m_description->document()->size().height()), kDescriptionMinimumLines,
                                 kDescriptionMaximumLines);
    // With a line spacing of 16, a document margin of 4 and a frame of 1, three lines give 3 * 16
    // + 8 + 2 + 4 = 62. One line counts as two and gives 46, nine count as five and give 94.
    const int height = lines * m_description->fontMetrics().lineSpacing()
                       + int(2 * m_description->document()->documentMargin()) + 2 * m_description->frameWidth()
                       + kDescriptionSlack;
    // A box that already has the right height is not resized, so typing within a line causes no
    // new layout of the column.
    if (m_description->height() != height)
        m_description->setFixedHeight(height);
}

void FactionEditingView::save()
{
    // Repeats the button's condition, so the editor is never asked to save from here while it says
    // it cannot.
    if (!m_editor.canSave())
        return;
    // Asked before saving, because the answer may be different once the faction is stored.
    const bool creating = !m_editor.isEditing();
    m_editor.saveFaction();
    // Title, button text and fields then show the state the editor is in after the save.
    refresh();
    // After a creation the cursor goes to the name field; saving an existing faction does not move
    // it there.
    if (creating)
        m_name->setFocus();
}

} // namespace kelvara
