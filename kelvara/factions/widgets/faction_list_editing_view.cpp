/*
 * Builds the form for one faction list and keeps its controls in step with a FactionListEditor,
 * which holds the values. Typing writes the name straight into the editor, while ticks reach it
 * through the members model, whose signal then renews the count label. When the universe's
 * factions change, the model is reloaded first and the choice between the rows and the empty
 * notice follows from its row count. A save goes through the editor, after which the controls are
 * read from it again.
 */
#include "factions/widgets/faction_list_editing_view.h"

#include "factions/widgets/faction_list_member_delegate.h"
#include "factions/widgets/faction_list_members_model.h"
#include "model/zozuvuzez_universe.h"
#include "widgets/form_kit.h"
#include "widgets/named_color.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace kelvara {

namespace {

constexpr int kNameFieldWidth = 300;
constexpr int kFactionsHeight = 320;
// The extra space above a label or the button.
constexpr int kGap = 5;

QLabel* secondaryCaption(const QString& text = QString())
{
    QLabel* label = secondaryLine(true);
    label->setText(text);
    return label;
}

} // namespace

// Members are initialised in the order of their declaration, so m_editor has to stay declared
// before m_model: the model's constructor already reads its rows from the editor.
FactionListEditingView::FactionListEditingView(ZozuvuzezUniverse& universe, std::optional<FactionList> list,
                                               QWidget* parent)
    : QWidget(parent), m_editor(universe, std::move(list)), m_model(new FactionListMembersModel(m_editor, this)),
      m_title(formTitle()), m_name(new QLineEdit), m_selectedCount(secondaryCaption()),
      m_noFactions(secondaryCaption(FactionListEditor::noFactionsText())), m_factions(new QListView),
      m_factionsArea(new QStackedWidget), m_save(new QPushButton)
{
    setObjectName(QStringLiteral("factionListEditor"));
    // A child widget fills its own background only with this on; without it the parent would show
    // through and the palette set below would have no effect.
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, namedColor(NamedColor::mainBackground));
    setPalette(background);

    m_name->setObjectName(QStringLiteral("listName"));
    m_name->setPlaceholderText(QStringLiteral("List name"));
    m_name->setFixedWidth(kNameFieldWidth);
    m_name->setClearButtonEnabled(false);

    m_factions->setObjectName(QStringLiteral("listFactions"));
    m_factions->setModel(m_model);
    m_factions->setItemDelegate(new FactionListMemberDelegate(m_factions));
    m_factions->setSelectionMode(QAbstractItemView::NoSelection);
    m_factions->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_factions->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    m_noFactions->setWordWrap(true);
    m_noFactions->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_noFactions->setContentsMargins(0, kGap, 0, 0);
    m_factionsArea->addWidget(m_factions);
    m_factionsArea->addWidget(m_noFactions);

    m_save->setObjectName(QStringLiteral("saveList"));
    // Return presses a focused button, as Space does.
    m_save->setAutoDefault(true);

    auto* nameLabel = new QLabel(QStringLiteral("Name"));
    nameLabel->setBuddy(m_name);
    nameLabel->setContentsMargins(0, kGap, 0, 0);
    auto* factionsLabel = new QLabel(QStringLiteral("Factions"));
    factionsLabel->setContentsMargins(0, kGap, 0, 0);
    m_selectedCount->setContentsMargins(0, kGap, 0, 0);
    auto* header = new QHBoxLayout;
    header->addWidget(factionsLabel);
    header->addStretch(1);
    header->addWidget(m_selectedCount);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 16, 20, 20);
    column->setSpacing(6);
    column->addWidget(m_title);
    column->addWidget(nameLabel);
    column->addWidget(m_name);
    column->addLayout(header);
    column->addWidget(m_factionsArea);
    column->addSpacing(kGap);
    column->addWidget(m_save, 0, Qt::AlignLeft);
    column->addStretch(1);

    // textEdited fires for the user's typing but not for setText, so refresh() can fill the field
    // without writing the text back into the editor. The button follows at each keystroke because
    // the name may decide whether the list can be saved.
    connect(m_name, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_editor.setName(text);
        m_save->setEnabled(m_editor.canSave());
    });
    connect(m_model, &FactionListMembersModel::membersChanged, this,
            [this] { m_selectedCount->setText(m_editor.selectedCountText()); });
    connect(m_save, &QPushButton::clicked, this, &FactionListEditingView::save);
    // The reload has to come first, since refreshFactions() goes by the model's row count. With
    // the old rows still in place, the first faction added to an empty universe would leave the
    // notice showing.
    connect(&universe, &ZozuvuzezUniverse::factionsChanged, this, [this] {
        m_model->reload();
        refreshFactions();
    });

    refreshFactions();
    refresh();
}

void FactionListEditingView::refresh()
{
    m_title->setText(m_editor.title());
    // setText moves the cursor to the end and drops the undo history, so a name that already
    // matches is left alone.
    if (m_name->text() != m_editor.name())
        m_name->setText(m_editor.name());
    m_selectedCount->setText(m_editor.selectedCountText());
    m_model->refreshChecks();
    m_save->setText(m_editor.saveButtonText());
    m_save->setEnabled(m_editor.canSave());
}

void FactionListEditingView::refreshFactions()
{
    // A stacked widget asks for the room of its largest page, whichever one is shown. The height
    // is therefore fixed to the current page: 320 for the rows, or just the notice's own height,
    // so that the button moves up beneath it.
    if (m_model->rowCount() == 0) {
        m_factionsArea->setCurrentWidget(m_noFactions);
        m_factionsArea->setFixedHeight(m_noFactions->sizeHint().height());
    } else {
        m_factionsArea->setCurrentWidget(m_factions);
        m_factionsArea->setFixedHeight(kFactionsHeight);
    }
}

void FactionListEditingView::save()
{
    if (!m_editor.canSave())
        return;
    // Read before the save, so that it tells what the user started from even if saving changes the
    // editor's state. Only after creating a list does the focus go back to the name, ready for the
    // next one.
    const bool creating = !m_editor.isEditing();
    m_editor.saveList();
    refresh();
    if (creating)
        m_name->setFocus();
}

} // namespace kelvara
