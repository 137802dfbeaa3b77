/*
 * Keeps an asset list and an add-asset form in step with a FactionEditor, which holds the data.
 * Edits in the form go straight to the editor through signals, and the refresh methods read the
 * editor back into the widgets. Adding and deleting change the editor first and then fill the list
 * again, because a row's position in the list is the asset's position in the editor. The tech
 * level picker also depends on the universe, so it is brought up to date when the form opens and,
 * while it is open, whenever the universe's data changes.
 */
#include "factions/widgets/faction_assets_section.h"

#include "factions/faction_editor.h"
#include "factions/widgets/asset_list_view.h"
#include "model/zozuvuzez_universe.h"
#include "widgets/form_kit.h"
#include "widgets/integer_field.h"
#include "widgets/stepper.h"
#include "widgets/symbol_icon.h"
#include "widgets/tech_level_picker.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace kelvara {

// The widgets are made without a parent; adding them to the layouts below gives them to the form
// or to the section. The cost field takes the whole qint64 range, negative numbers included, while
// the HP stepper keeps to the editor's limits.
FactionAssetsSection::FactionAssetsSection(FactionEditor& editor, QWidget* parent)
    : QWidget(parent), m_editor(editor), m_list(new AssetListView), m_empty(new QLabel(QStringLiteral("No assets"))),
      m_toggle(new QToolButton), m_form(new QWidget), m_name(formField(QStringLiteral("Name"))),
      m_category(codePicker<AssetCategory>()), m_type(codePicker<AssetType>()), m_techLevel(new TechLevelPicker),
      m_hp(new Stepper(QStringLiteral("HP: "), FactionEditor::kHpMinimum, FactionEditor::kHpMaximum)),
      m_cost(new IntegerField(QStringLiteral("Cost"), std::numeric_limits<qint64>::min(),
                              std::numeric_limits<qint64>::max())),
      m_attack(formField(QStringLiteral("Attack"))), m_counter(formField(QStringLiteral("Counter"))),
      m_note(formField(QStringLiteral("Note"))), m_add(new QPushButton(QStringLiteral("Add Asset")))
{
    makeSecondary(*m_empty);

    m_toggle->setText(QStringLiteral("Add Asset"));
    m_toggle->setAutoRaise(true);
    m_toggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    // Return then clicks the button while it has the focus, not only Space.
    m_add->setAutoDefault(true);
    m_name->setObjectName(QStringLiteral("assetName"));
    m_add->setObjectName(QStringLiteral("addAsset"));
    m_list->setObjectName(QStringLiteral("assets"));

    auto* formLayout = new QFormLayout(m_form);
    // The left margin indents the fields under the toggle.
    formLayout->setContentsMargins(18, 0, 0, 0);
    formLayout->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    formLayout->addRow(m_name);
    formLayout->addRow(QStringLiteral("Category"), m_category);
    formLayout->addRow(QStringLiteral("Type"), m_type);
    formLayout->addRow(QStringLiteral("Tech Level"), m_techLevel);
    auto* hpRow = new QHBoxLayout;
    hpRow->addWidget(m_hp);
    hpRow->addStretch(1);
    formLayout->addRow(hpRow);
    formLayout->addRow(QStringLiteral("Cost"), m_cost);
    formLayout->addRow(m_attack);
    formLayout->addRow(m_counter);
    formLayout->addRow(m_note);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(m_add);
    buttonRow->addStretch(1);
    formLayout->addRow(buttonRow);
    m_cost->setFixedWidth(120);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_empty);
    layout->addWidget(m_list);
    layout->addWidget(m_toggle, 0, Qt::AlignLeft);
    layout->addWidget(m_form);

    // Only the list is read again, so a half-filled form is left as it is.
    connect(m_list, &AssetListView::deleteRequested, this, [this](qsizetype position) {
        m_editor.deleteAsset(position);
        refreshAssets();
    });
    connect(m_list, &AssetListView::deleteSelectedRequested, this, &FactionAssetsSection::deletePositions);
    connect(m_toggle, &QToolButton::clicked, this, [this] { setFormShown(!m_formShown); });

    // textEdited reports typing but not setText, so filling the field from the editor does not
    // come back as an edit. The name is the one field whose edits ask again whether an asset can
    // be added.
    connect(m_name, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_editor.setAssetName(text);
        m_add->setEnabled(m_editor.canAddAsset());
    });
    // activated reports the user's picks only; showing the editor's code in refreshForm does not
    // write it back.
    connect(m_category, &QComboBox::activated, this,
            [this] { m_editor.setAssetCategory(pickedCode<AssetCategory>(m_category)); });
    connect(m_type, &QComboBox::activated, this,
            [this] { m_editor.setAssetType(pickedCode<AssetType>(m_type)); });
    connect(m_techLevel, &TechLevelPicker::levelChanged, this,
            [this](TechnologyLevel level) { m_editor.setAssetTL(level); });
    connect(m_hp, &Stepper::valueChanged, this, [this](qint64 value) { m_editor.setAssetHP(value); });
    connect(m_cost, &IntegerField::valueChanged, this, [this](qint64 value) { m_editor.setAssetCost(value); });
    connect(m_attack, &QLineEdit::textEdited, this, [this](const QString& text) { m_editor.setAssetAttack(text); });
    connect(m_counter, &QLineEdit::textEdited, this, [this](const QString& text) { m_editor.setAssetCounter(text); });
    connect(m_note, &QLineEdit::textEdited, this, [this](const QString& text) { m_editor.setAssetNote(text); });
    connect(m_add, &QPushButton::clicked, this, &FactionAssetsSection::addAsset);

    // The notation follows the first system of the universe, which may change while the form is up.
    connect(&m_editor.universe(), &ZozuvuzezUniverse::dataChanged, this, [this] {
        // A hidden form skips the change; setFormShown catches up when it opens.
        if (m_formShown)
            showTechLevels();
    });

    refreshAssets();
    // m_formShown is still false here, so this sets the tech level without its choices; opening
    // the form in the next step syncs the level and fills the picker.
    refreshForm();
    setFormShown(true);
}

void FactionAssetsSection::refresh()
{
    refreshAssets();
    refreshForm();
}

// Every opening reads the tech levels again, since changes of the universe were passed over while
// the form was hidden.
void FactionAssetsSection::setFormShown(bool shown)
{
    m_formShown = shown;
    m_toggle->setIcon(symbolIcon(shown ? QStringLiteral("chevron.down") : QStringLiteral("chevron.right")));
    m_form->setVisible(shown);
    if (shown)
        showTechLevels();
}

void FactionAssetsSection::showTechLevels()
{
    // The sync comes before the two reads below, so that the choices and the level are both taken
    // from the synced editor. The choices go into the picker before the level that is to be shown
    // among them.
    m_editor.syncAssetTechLevel();
    const std::vector<TechnologyLevel> levels = m_editor.assetTechLevels();
    m_techLevel->setLevels(QList<TechnologyLevel>(levels.begin(), levels.end()));
    m_techLevel->setLevel(m_editor.assetTL());
}

void FactionAssetsSection::refreshAssets()
{
    const bool empty = m_editor.assets().empty();
    // Either the label or the list shows, never both.
    m_empty->setVisible(empty);
    m_list->setVisible(!empty);
    m_list->setAssets(m_editor.assets());
}

void FactionAssetsSection::refreshForm()
{
    setFieldText(m_name, m_editor.assetName());
    showCode(m_category, m_editor.assetCategory());
    showCode(m_type, m_editor.assetType());
    // A hidden form only takes the editor's level as it stands; syncing it waits until the form
    // opens.
    if (m_formShown)
        showTechLevels();
    else
        m_techLevel->setLevel(m_editor.assetTL());
    m_hp->setValue(m_editor.assetHP());
    m_cost->setValue(m_editor.assetCost());
    setFieldText(m_attack, m_editor.assetAttack());
    setFieldText(m_counter, m_editor.assetCounter());
    setFieldText(m_note, m_editor.assetNote());
    m_add->setEnabled(m_editor.canAddAsset());
}

void FactionAssetsSection::addAsset()
{
    // The button's enabled state follows the same question, but asking here keeps the rule for any
    // other way into this method.
    if (!m_editor.canAddAsset())
        return;
    m_editor.addAsset();
    // Reads the form as well as the list, so the fields show what the editor's form holds after
    // the addition, and the button's state matches it.
    refresh();
    // The next asset can be typed at once.
    m_name->setFocus();
}

// The set must not be empty when assets remain, because its first element is read below; the
// list's key handler sends only sets with at least one row.
void FactionAssetsSection::deletePositions(const std::set<qsizetype>& positions)
{
    m_editor.deleteAssets(positions);
    refreshAssets();
    if (!m_editor.assets().empty()) {
        // Keyboard focus stays in the list, on the row that took the place of the first deleted one.
        const int row = std::min<int>(int(*positions.begin()), m_list->count() - 1);
        // Deleting rows 1 and 3 of five leaves three, and min(1, 2) picks row 1, which was row 2
        // before. Deleting rows 3 and 4 gives min(3, 2) = 2, the new last row.
        m_list->setCurrentRow(row);
        m_list->setFocus();
    }
}

} // namespace kelvara
