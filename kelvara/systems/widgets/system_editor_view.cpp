/*
 * Builds the form for one system and keeps it in step with a SystemEditor, which holds the edited
 * state. Input goes from a control to the editor; the editor's changed signal then runs showState,
 * which writes the name, toggles, coordinates, world list and world panel back from the editor.
 * That return trip often starts inside a control's own signal, so the show methods block signals
 * or skip values that are already shown. A selection in the world list takes the same path and
 * decides which of three stacked pages stands beside the list. Saving goes through the editor too,
 * which reports taken coordinates for showCollision to ask about and signals dismissed for the
 * host to close the screen.
 */
#include "systems/widgets/system_editor_view.h"

#include "model/one_line_text.h"
#include "model/zozuvuzez_universe.h"
#include "systems/system_editor_world_list.h"
#include "systems/widgets/summary_text_styles.h"
#include "widgets/eliding_label.h"
#include "widgets/form_kit.h"
#include "widgets/integer_field.h"
#include "widgets/map_font.h"
#include "widgets/named_color.h"
#include "widgets/plain_message_texts.h"
#include "widgets/sector_hex_box.h"
#include "widgets/stepper.h"
#include "widgets/symbol_icon.h"
#include "worlds/widgets/world_edit_panel.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTextBlock>
#include <QVBoxLayout>

#include <algorithm>

namespace kelvara {

namespace {

// Shared by the gas-giant page, the world page's header and the edit panel, and the base from
// which the room for an elided heading is worked out.
constexpr int kViewWidth = 500;
constexpr int kMenuWidth = 150;
constexpr int kWorldListWidth = 240;
// How far the world list gives way in a narrow window, so that the world panel keeps its width.
constexpr int kWorldListLeast = 180;
const char* const kColumnLegend = "StpSizAtmHydPopGovLaw-TL B PBG Day\\Year [TC]";


QLabel* caption(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(summarystyle::caption(label->font()));
    makeSecondary(*label);
    return label;
}

// The heading shows a name the user can type, so it is held to plain text: with Qt's automatic
// format a name that looks like markup would be rendered as such.
QLabel* worldHeading(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setFont(mapFont(18));
    label->setTextFormat(Qt::PlainText);
    return label;
}

// One world-list row: the orbit tag, the main-world mark and the name.
QWidget* worldRow(const SystemEditorWorldRow& row, QWidget* parent)
{
    // The name label is left empty here; showRowName fills it, both for a new row and when a world
    // is renamed later.
    auto* widget = new QWidget(parent);
    auto* layout = new QHBoxLayout(widget);
    // A satellite's row starts 12 pixels further in than that of the world it goes with.
    layout->setContentsMargins(row.satellite ? 12 : 0, 2, 4, 2);
    layout->setSpacing(6);
    auto* tag = new QLabel(row.orbitTag, widget);
    tag->setFont(summarystyle::monospaced(tag->font()));
    makeSecondary(*tag);
    // A fixed width with right alignment lets what follows the tag start at the same place in each
    // row of a kind, however long the tag is.
    tag->setFixedWidth(28);
    tag->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(tag);
    if (row.mainWorld) {
        auto* mark = new QLabel(widget);
        mark->setObjectName(QStringLiteral("mainWorldMark"));
        mark->setPixmap(symbolIcon(QStringLiteral("smallcircle.fill.circle")).pixmap(9, 9));
        mark->setToolTip(QStringLiteral("Main world"));
        layout->addWidget(mark);
    }
    // No wider than the list's full width leaves it; narrower, with "…", in a list that gave way.
    auto* name = new ElidingLabel(widget);
    // showRowName finds the label by this object name and uses the result unchecked, so the two
    // strings must stay the same.
    name->setObjectName(QStringLiteral("worldName"));
    // At the list's full width this is 240 - 90 = 150 pixels; the rest goes to the indent, tag,
    // mark, spacing and margins.
    name->setMaximumWidth(kWorldListWidth - 90);
    layout->addWidget(name, 1);
    return widget;
}

// Shows the row's world name in the list's item and in the row made by worldRow.
void showRowName(QListWidgetItem& item, QWidget& rowWidget, const SystemEditorWorldRow& row)
{
    // The item has no display text, since the row widget draws the name; this role gives screen
    // readers the tag and name. The name goes in as it is, while the label gets it on one line.
    item.setData(Qt::AccessibleTextRole, row.orbitTag + QLatin1Char(' ') + row.name);
    rowWidget.findChild<ElidingLabel*>(QStringLiteral("worldName"))->setFullText(oneLineText(row.name));
}

// Whether the two lists hold the same rows in the same places, whatever the worlds' names.
bool sameRowsButNames(const std::vector<SystemEditorWorldSection>& shown,
                      const std::vector<SystemEditorWorldSection>& sections)
{
    // Ranges of different lengths compare unequal, so a true result also means that the same
    // section and row indexes exist in both lists. showWorldList relies on that when it walks them
    // side by side.
    return std::ranges::equal(shown, sections, [](const SystemEditorWorldSection& a, const SystemEditorWorldSection& b) {
        return a.header == b.header &&
               std::ranges::equal(a.rows, b.rows, [](const SystemEditorWorldRow& x, const SystemEditorWorldRow& y) {
                   return x.worldID == y.worldID && x.orbitTag == y.orbitTag && x.satellite == y.satellite &&
                          x.mainWorld == y.mainWorld;
               });
    });
}

} // namespace

// The widgets are built first, then the editor's signals are connected, and only then are the
// values filled in: showState uses nearly every widget pointer, and filling the notes can already
// set off signals.
SystemEditorView::SystemEditorView(ZozuvuzezUniverse& universe, RandomSource& random, const HexData& hex,
                                   QWidget* parent)
    : QWidget(parent), m_editor(universe, random, hex), m_universe(universe)
{
    setObjectName(QStringLiteral("systemEditorView"));

    auto* toolbar = new QHBoxLayout;
    toolbar->addStretch(1);
    m_generate = new QPushButton(symbolIcon(QStringLiteral("sparkles")), QStringLiteral("Generate Worlds"), this);
    m_generate->setObjectName(QStringLiteral("generateWorldsButton"));
    m_generate->setToolTip(QStringLiteral(
        "Procedurally fill in this system's additional worlds (gas giants, belts, other worlds) from its PBG/W "
        "counts, keeping the main world's UWP canonical. Not saved until you Save Changes."));
    m_save = new QPushButton(QStringLiteral("Save Changes"), this);
    m_save->setObjectName(QStringLiteral("saveChangesButton"));
    toolbar->addWidget(m_generate);
    toolbar->addWidget(m_save);

    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Sunken);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(12);
    layout->addLayout(toolbar);
    layout->addWidget(buildTopRow());
    layout->addWidget(divider);
    layout->addWidget(buildWorldArea(), 1);

    connect(m_generate, &QPushButton::clicked, this, [this] { m_editor.generateSystemWorlds(); });
    connect(m_save, &QPushButton::clicked, this, [this] { m_editor.saveChanges(); });
    connect(&m_editor, &SystemEditor::changed, this, &SystemEditorView::showState);
    connect(&m_editor, &SystemEditor::collisionOccupantChanged, this, &SystemEditorView::showCollision);
    // Passed straight on as the view's own signal; the factory below connects it to the host's
    // callback.
    connect(&m_editor, &SystemEditor::dismissed, this, &SystemEditorView::dismissed);
    // The awareness labels follow the universe's notation.
    connect(&m_universe, &ZozuvuzezUniverse::dataChanged, this, &SystemEditorView::showState);

    // setText does not emit textEdited, so filling in the name is not taken for an edit.
    m_name->setText(m_editor.system().name);
    // Unlike the name, this does emit textChanged, which hands the editor the same text back.
    // showState leaves the notes alone, so this is where the field gets its text from the editor.
    m_notes->setPlainText(m_editor.systemNotes());
    adjustNotesHeight();
    showState();
    // Focus given to the view as a whole lands in the name field.
    setFocusProxy(m_name);
}

QWidget* SystemEditorView::buildTopRow()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(20);

    auto* nameBlock = new QVBoxLayout;
    nameBlock->setSizeConstraint(QLayout::SetFixedSize);
    nameBlock->addWidget(caption(QStringLiteral("System Name"), row));
    m_name = new QLineEdit(row);
    m_name->setObjectName(QStringLiteral("systemNameField"));
    m_name->setPlaceholderText(QStringLiteral("System Name"));
    m_name->setFixedWidth(200);
    // textEdited reports the user's typing only, so a name written by showState does not come back
    // as an edit.
    connect(m_name, &QLineEdit::textEdited, this, [this](const QString& text) { m_editor.setSystemName(text); });
    nameBlock->addWidget(m_name);
    auto* toggles = new QVBoxLayout;
    toggles->setContentsMargins(0, 4, 0, 0);
    // The helper captures by reference because it is used only while this method runs. The
    // connection inside it outlives the method, so it copies the setter's pointer. toggled also
    // fires on setChecked, which is why showState blocks the boxes' signals.
    const auto makeToggle = [&](const QString& objectName, void (SystemEditor::*set)(bool)) {
        auto* box = new QCheckBox(row);
        box->setObjectName(objectName);
        connect(box, &QCheckBox::toggled, this, [this, set](bool on) { (m_editor.*set)(on); });
        toggles->addWidget(box);
        return box;
    };
    // The first two boxes get no label here: showState writes theirs from the editor's titles and
    // does so again when the universe's data changes.
    m_firstPower = makeToggle(QStringLiteral("firstPowerToggle"), &SystemEditor::setZozuvuzezsAware);
    m_secondPower = makeToggle(QStringLiteral("secondPowerToggle"), &SystemEditor::setSatharAware);
    m_other = makeToggle(QStringLiteral("otherToggle"), &SystemEditor::setOtherAware);
    m_other->setText(QStringLiteral("Other"));
    m_surveyed = makeToggle(QStringLiteral("surveyedToggle"), &SystemEditor::setSurveyed);
    m_surveyed->setText(QStringLiteral("Surveyed"));
    nameBlock->addLayout(toggles);
    layout->addLayout(nameBlock);
    layout->setAlignment(nameBlock, Qt::AlignTop);

    auto* coordinateBlock = new QVBoxLayout;
    m_hexLabel = new QLabel(row);
    m_hexLabel->setObjectName(QStringLiteral("hexLabel"));
    m_hexLabel->setFont(mapFont(20));
    coordinateBlock->addWidget(m_hexLabel);

    // The box owns its four fields; the view keeps pointers to them so that it can connect them
    // and write the editor's values into them.
    auto* box = new SectorHexBox({SystemEditor::kSectorMinimum, SystemEditor::kSectorMaximum, kCoordinateFieldMinimum,
                                  kCoordinateFieldMaximum},
                                 row);
    m_sectorX = box->sectorX();
    m_sectorY = box->sectorY();
    m_column = box->column();
    m_row = box->row();
    connect(m_sectorX, &Stepper::valueChanged, this, [this](qint64 x) { m_editor.setSectorX(x); });
    connect(m_sectorY, &Stepper::valueChanged, this, [this](qint64 y) { m_editor.setSectorY(y); });
    // The editor clamps; a field shows the kept value at once when it differs from the typed one.
    connect(m_column, &IntegerField::valueChanged, this, [this](qint64 column) {
        // Compared here as well as in showState, because a typed value that is clamped to the one
        // already held need not count as a change for the editor. The field would then go on
        // showing a number the editor did not take.
        m_editor.setColumn(column);
        if (m_editor.column() != column)
            m_column->setValue(m_editor.column());
    });
    connect(m_row, &IntegerField::valueChanged, this, [this](qint64 hexRow) {
        m_editor.setRow(hexRow);
        if (m_editor.row() != hexRow)
            m_row->setValue(m_editor.row());
    });
    coordinateBlock->addWidget(box, 0, Qt::AlignLeft);

    auto* notesCaption = caption(QStringLiteral("System Notes"), row);
    notesCaption->setContentsMargins(0, 5, 0, 0);
    coordinateBlock->addWidget(notesCaption);
    m_notes = new QPlainTextEdit(row);
    m_notes->setObjectName(QStringLiteral("systemNotesField"));
    m_notes->setPlaceholderText(QStringLiteral("System Notes"));
    // Tab moves on to the next control instead of typing a tab character into the notes.
    m_notes->setTabChangesFocus(true);
    // The field has no scroll bar because adjustNotesHeight makes it taller as paragraphs are
    // added.
    m_notes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_notes->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(m_notes, &QPlainTextEdit::textChanged, this, [this] {
        m_editor.setSystemNotes(m_notes->toPlainText());
        adjustNotesHeight();
    });
    coordinateBlock->addWidget(m_notes);
    coordinateBlock->addStretch(1);
    layout->addLayout(coordinateBlock, 1);
    return row;
}

QWidget* SystemEditorView::buildWorldArea()
{
    auto* area = new QWidget(this);
    auto* layout = new QHBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);

    m_worldList = new QListWidget(area);
    m_worldList->setObjectName(QStringLiteral("worldList"));
    m_worldList->setMinimumWidth(kWorldListLeast);
    m_worldList->setMaximumWidth(kWorldListWidth);
    m_worldList->setSelectionMode(QAbstractItemView::SingleSelection);
    // Runs for the user's own selections; showWorldList blocks the list's signals while it sets
    // the selection itself. An empty selection is passed on as no world, which brings up the
    // "Select a world to edit." page.
    connect(m_worldList, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem*> selected = m_worldList->selectedItems();
        if (selected.isEmpty())
            m_editor.setSelectedWorldID(std::nullopt);
        else
            m_editor.setSelectedWorldID(QUuid::fromString(selected.front()->data(Qt::UserRole).toString()));
    });
    layout->addWidget(m_worldList);

    auto* scroll = new QScrollArea(area);
    scroll->setObjectName(QStringLiteral("worldPanelScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The order in which pages are added matters: 0 is the no-selection text, 1 the gas-giant note
    // and 2 the world panel. showWorldPanel and panelMessage use these numbers, so a page put in
    // between means changing both. The stack has no parent yet; the scroll area takes ownership in
    // setWidget.
    m_panelPages = new QStackedWidget;
    m_panelPages->setAutoFillBackground(false);

    m_noSelection = new QLabel(QStringLiteral("Select a world to edit."));
    m_noSelection->setObjectName(QStringLiteral("noSelectionText"));
    makeSecondary(*m_noSelection);
    m_noSelection->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_panelPages->addWidget(m_noSelection);

    auto* gasGiantPage = new QWidget;
    auto* gasGiantLayout = new QVBoxLayout(gasGiantPage);
    gasGiantLayout->setContentsMargins(0, 0, 0, 0);
    gasGiantLayout->setSpacing(1);
    m_gasGiantName = worldHeading(gasGiantPage);
    m_gasGiantName->setObjectName(QStringLiteral("gasGiantHeading"));
    m_gasGiantName->setFixedWidth(kViewWidth);
    m_gasGiantName->setAlignment(Qt::AlignCenter);
    m_gasGiantNote = new QLabel(
        QStringLiteral("Gas giants have no surveyed world data \u2014 select one of its satellites to edit."), gasGiantPage);
    m_gasGiantNote->setObjectName(QStringLiteral("gasGiantText"));
    makeSecondary(*m_gasGiantNote);
    m_gasGiantNote->setWordWrap(true);
    m_gasGiantNote->setFixedWidth(kViewWidth);
    m_gasGiantNote->setContentsMargins(0, 4, 0, 0);
    gasGiantLayout->addWidget(m_gasGiantName);
    gasGiantLayout->addWidget(m_gasGiantNote);
    gasGiantLayout->addStretch(1);
    m_panelPages->addWidget(gasGiantPage);

    auto* worldPage = new QWidget;
    auto* worldLayout = new QVBoxLayout(worldPage);
    worldLayout->setContentsMargins(0, 0, 0, 0);
    worldLayout->setSpacing(1);
    auto* header = new QWidget(worldPage);
    header->setFixedWidth(kViewWidth);
    auto* headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    m_worldName = worldHeading(header);
    m_worldName->setObjectName(QStringLiteral("worldHeading"));
    m_columnKey = new QLabel(QString::fromUtf8(kColumnLegend), header);
    m_columnKey->setObjectName(QStringLiteral("columnKey"));
    m_columnKey->setFont(summarystyle::monospaced(m_columnKey->font()));
    // The key keeps its width; the name takes what is left.
    m_columnKey->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    // The stretches at both ends keep the name and the key together in the middle of the header.
    headerLayout->addStretch(1);
    headerLayout->addWidget(m_worldName);
    headerLayout->addWidget(m_columnKey);
    headerLayout->addStretch(1);
    worldLayout->addWidget(header);
    m_panel = new WorldEditPanel(m_universe, m_editor.random(), kViewWidth, kMenuWidth, worldPage);
    worldLayout->addWidget(m_panel);
    worldLayout->addStretch(1);
    m_panelPages->addWidget(worldPage);
    // An edit in the panel goes to the editor and comes back through showState; showWorldPanel
    // then finds the panel already holding an equal world and does not reload it under the user's
    // hands.
    connect(m_panel, &WorldEditPanel::worldChanged, this,
            [this](const WorldData& world) { m_editor.setSelectedWorld(world); });

    // Done once the pages are filled, so that the minimum width taken from them next covers the
    // widest of them.
    scroll->setWidget(m_panelPages);
    // The panel never scrolls sideways: where the area is short of room, the list gives way.
    scroll->setMinimumWidth(m_panelPages->minimumSizeHint().width() + scroll->verticalScrollBar()->sizeHint().width());
    // The panel stands on the screen's own background.
    scroll->viewport()->setAutoFillBackground(false);
    // Must come after setWidget, which turns this property on for the widget it is given.
    m_panelPages->setAutoFillBackground(false);
    layout->addWidget(scroll, 1);
    return area;
}

// Brings every control except the notes into line with the editor. It can run at each key typed,
// so it must neither feed values back as new edits nor disturb the field being used.
void SystemEditorView::showState()
{
    setWindowTitle(m_editor.title());
    m_firstPower->setText(m_editor.firstPowerTitle());
    m_secondPower->setText(m_editor.secondPowerTitle());
    const std::pair<QCheckBox*, bool> toggles[] = {{m_firstPower, m_editor.zozuvuzezsAware()},
                                                   {m_secondPower, m_editor.satharAware()},
                                                   {m_other, m_editor.otherAware()},
                                                   {m_surveyed, m_editor.surveyed()}};
    // setChecked emits toggled, which would call the editor's setter again from inside its own
    // change signal.
    for (const auto& [box, on] : toggles) {
        const QSignalBlocker blocker(box);
        box->setChecked(on);
    }
    // While the user types, the field and the editor agree and the text is left alone; setText
    // would move the cursor to the end at each key. It is written only when the editor's name
    // differs from the one shown.
    if (m_name->text() != m_editor.system().name) {
        const QSignalBlocker blocker(m_name);
        m_name->setText(m_editor.system().name);
    }
    m_hexLabel->setText(QStringLiteral("HEX: ") + m_editor.editedCoordinates().description());
    m_sectorX->setValue(m_editor.sectorX());
    m_sectorY->setValue(m_editor.sectorY());
    // A field that already shows the editor's number is not written again, so typing in it is left
    // undisturbed.
    if (m_column->value() != m_editor.column())
        m_column->setValue(m_editor.column());
    if (m_row->value() != m_editor.row())
        m_row->setValue(m_editor.row());
    showWorldList();
    showWorldPanel();
}

// Takes one of three ways: nothing to do when the rows are the same, new labels when only names
// differ, a full rebuild otherwise. The selection is brought into line in each case.
void SystemEditorView::showWorldList()
{
    // clear() and setSelected would otherwise emit itemSelectionChanged, and its handler would
    // overwrite the editor's selected world with whatever is selected halfway through.
    const QSignalBlocker blocker(m_worldList);
    const std::optional<QUuid> selected = m_editor.selectedWorldID();
    std::vector<SystemEditorWorldSection> sections = systemEditorWorldList(m_editor.system());
    // Rebuilt only when a row changed, so that a selection made in the list never clears it
    // from inside its own signal; a renamed world (each key typed in its name) renames its row.
    if (sections != m_shownWorldList && sameRowsButNames(m_shownWorldList, sections)) {
        // Counts list items across sections, where a header takes an item of its own if it is not
        // empty. With a headerless section of one row and then a headed section of two, the rows
        // are items 0, 2 and 3, and the header is item 1.
        int item = 0;
        for (size_t s = 0; s < sections.size(); ++s) {
            if (!sections[s].header.isEmpty())
                ++item;
            // The item count moves on in the loop header so that the continue for an unchanged
            // name cannot skip it.
            for (size_t r = 0; r < sections[s].rows.size(); ++r, ++item) {
                const SystemEditorWorldRow& row = sections[s].rows[r];
                if (row.name == m_shownWorldList[s].rows[r].name)
                    continue;
                QListWidgetItem* listItem = m_worldList->item(item);
                showRowName(*listItem, *m_worldList->itemWidget(listItem), row);
            }
        }
        m_shownWorldList = std::move(sections);
    } else if (sections != m_shownWorldList) {
        m_shownWorldList = std::move(sections);
        // Read before clear() empties the list, and put back once the new rows are in, so that a
        // rebuild does not throw the user to the top.
        const int scrolled = m_worldList->verticalScrollBar()->value();
        m_worldList->clear();
        for (const SystemEditorWorldSection& section : m_shownWorldList) {
            if (!section.header.isEmpty()) {
                auto* item = new QListWidgetItem(section.header, m_worldList);
                // Enabled but not selectable: a header carries no world ID, so it must never reach
                // the selection handler.
                item->setFlags(Qt::ItemIsEnabled);
                item->setFont(summarystyle::bold(m_worldList->font()));
            }
            for (const SystemEditorWorldRow& row : section.rows) {
                // Giving the list as parent appends the item at once. That sets the order of the
                // rows, and setItemWidget below needs an item that is already in the list.
                auto* item = new QListWidgetItem(m_worldList);
                // The ID is kept as text; the selection handler parses it back, and the loop below
                // compares it in the same form.
                item->setData(Qt::UserRole, row.worldID.toString());
                QWidget* widget = worldRow(row, m_worldList);
                showRowName(*item, *widget, row);
                // As wide as the list, whose width the row follows.
                item->setSizeHint(QSize(widget->minimumSizeHint().width(), widget->sizeHint().height()));
                // The list takes ownership of the row widget, so clear() removes it along with its
                // item.
                m_worldList->setItemWidget(item, widget);
            }
        }
        m_worldList->verticalScrollBar()->setValue(scrolled);
    }
    for (int i = 0; i < m_worldList->count(); ++i) {
        QListWidgetItem* item = m_worldList->item(i);
        // With no selected world this is false for each item, so whatever was selected is
        // deselected. A header has no ID text and cannot match.
        const bool isSelected = selected && item->data(Qt::UserRole).toString() == selected->toString();
        if (item->isSelected() != isSelected)
            item->setSelected(isSelected);
        // Moves the keyboard's position to the selected row so that the arrow keys go on from
        // there; NoUpdate keeps this from changing the selection.
        if (isSelected && m_worldList->currentItem() != item)
            m_worldList->setCurrentItem(item, QItemSelectionModel::NoUpdate);
    }
}

// Picks the page from the selected world: none, a gas giant, or a world that can be edited. Only
// the last loads the edit panel.
void SystemEditorView::showWorldPanel()
{
    const std::optional<WorldData> world = m_editor.selectedWorld();
    if (!world) {
        m_panelPages->setCurrentWidget(m_noSelection);
        return;
    }
    if (isGasGiant(world->type)) {
        showElided(*m_gasGiantName, world->displayName(), kViewWidth);
        m_panelPages->setCurrentIndex(1);
        return;
    }
    // The name gets what the key and the gap between them leave of the header. With a key 340
    // pixels wide and a gap of 6, that is 500 - 340 - 6 = 154 pixels.
    const int headingSpacing = m_columnKey->parentWidget()->layout()->spacing();
    showElided(*m_worldName, world->displayName(), kViewWidth - m_columnKey->sizeHint().width() - headingSpacing);
    // Edits made in the panel come back equal; anything else (another world, generated worlds)
    // is shown anew.
    if (m_panel->world() != *world || m_panelPages->currentIndex() != 2)
        m_panel->setWorld(*world, int(m_editor.system().planetoidBelts), int(m_editor.system().gasGiant));
    m_panelPages->setCurrentIndex(2);
}

// Answers from the current page's number, so it holds only as long as the pages keep the order in
// which buildWorldArea adds them.
QString SystemEditorView::panelMessage() const
{
    switch (m_panelPages->currentIndex()) {
    case 0:
        return m_noSelection->text();
    case 1:
        return m_gasGiantNote->text();
    default:
        return {};
    }
}

// Also called when the occupant is cleared, and then there is nothing to ask. An alert that is
// already open is kept, so there is one question at a time.
void SystemEditorView::showCollision()
{
    if (!m_editor.collisionOccupant() || m_alert)
        return;
    m_alert = new QMessageBox(this);
    m_alert->setObjectName(QStringLiteral("collisionAlert"));
    m_alert->setIcon(QMessageBox::Warning);
    m_alert->setWindowTitle(QStringLiteral("Coordinates in use"));
    // The message names the system at the coordinates.
    setPlainMessageTexts(*m_alert, QStringLiteral("Coordinates in use"), m_editor.collisionMessage());
    QPushButton* overwrite = m_alert->addButton(QStringLiteral("Overwrite"), QMessageBox::DestructiveRole);
    QPushButton* cancel = m_alert->addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    overwrite->setObjectName(QStringLiteral("overwriteButton"));
    cancel->setObjectName(QStringLiteral("cancelButton"));
    // Enter and Escape both lead to Cancel, so overwriting the other system takes a deliberate
    // choice of its button.
    m_alert->setDefaultButton(cancel);
    m_alert->setEscapeButton(cancel);
    m_alert->setWindowModality(Qt::WindowModal);
    // m_alert is cleared before the editor is called, because its answer may change the occupant
    // and run showCollision again, which ignores the call while an alert is set. The box is still
    // emitting its signal here, so it is deleted later rather than at once. Any ending other than
    // the Overwrite button counts as Cancel.
    connect(m_alert, &QMessageBox::finished, this, [this, overwrite] {
        QMessageBox* alert = m_alert;
        m_alert = nullptr;
        const bool overwriting = alert->clickedButton() == overwrite;
        alert->deleteLater();
        if (overwriting)
            m_editor.overwriteOccupant();
        else
            m_editor.cancelCollision();
    });
    // Returns at once and leaves the event loop running; the answer arrives through the finished
    // handler above.
    m_alert->open();
}

// Allows one line more than there are paragraphs, which leaves room to type the next. Three
// paragraphs at a line spacing of 16, with a frame of 1 and a margin of 4, give 4 * 16 + 2 + 8 =
// 74 pixels. An empty document still has one paragraph and so gets two lines.
void SystemEditorView::adjustNotesHeight()
{
    const int lines = std::max(1, m_notes->document()->blockCount() + 1);
    const int height = m_notes->fontMetrics().lineSpacing() * lines + 2 * m_notes->frameWidth() +
                       int(m_notes->document()->documentMargin() * 2);
    m_notes->setFixedHeight(height);
}

// Paints the background that shows through the world panel, whose scroll viewport and page stack
// do not fill their own.
void SystemEditorView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), namedColor(NamedColor::mainBackground));
}

SystemEditorFactory systemEditorViewFactory(RandomSource& random)
{
    // The source of random numbers is captured by reference and shared by the editors this factory
    // makes.
    return [&random](ZozuvuzezUniverse& universe, const HexData& hex, const std::function<void()>& dismiss) -> QWidget* {
        // Made without a parent: whoever calls the factory places the widget and takes charge of
        // its lifetime.
        auto* view = new SystemEditorView(universe, random, hex);
        // The callback is copied into the connection, so the caller's function object need not
        // live on. With the view as context, the connection ends when the view is destroyed.
        QObject::connect(view, &SystemEditorView::dismissed, view, [dismiss] { dismiss(); });
        return view;
    };
}

} // namespace kelvara
