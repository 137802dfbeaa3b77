/*
 * Builds an editing form whose single source of truth is m_editor; the widgets only mirror it. A
 * user action changes the editor first, then edited() refreshes the affected parts and emits
 * worldChanged(). setWorld() and the universe's factionsChanged signal call refresh() directly, so
 * they redraw without going through edited(). The rows with menus or chips remember what they last
 * showed and skip rebuilding when it is the same. The race, tag and faction menus are instead
 * filled each time they are about to open.
 */
#include "worlds/widgets/world_edit_panel.h"

#include "model/code_table.h"
#include "model/zozuvuzez_universe.h"
#include "widgets/chip.h"
#include "widgets/chip_row.h"
#include "widgets/dice_button.h"
#include "widgets/faction_chip.h"
#include "widgets/menu_button.h"
#include "widgets/menu_text.h"
#include "widgets/parameter_label.h"
#include "widgets/parameter_strip.h"
#include "widgets/pencil_menu_button.h"
#include "widgets/symbol_icon.h"
#include "worlds/widgets/chip_strip.h"
#include "worlds/widgets/density_line.h"
#include "worlds/widgets/editable_parameter_row.h"
#include "worlds/widgets/uwp_view.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kelvara {

namespace {

// The digit's enum value is the index into three parallel arrays of eight: the rows, the shown
// choices and the shown values. It must therefore stay within 0 to 7.
size_t digitIndex(ProfileDigit digit)
{
    return size_t(digit);
}

MenuButton* menuButton(int width)
{
    auto* button = new MenuButton;
    button->setFixedWidth(width);
    return button;
}

} // namespace

WorldEditPanel::WorldEditPanel(ZozuvuzezUniverse& universe, RandomSource& random, int viewWidth,
                               int menuWidth, QWidget* parent)
    : QWidget(parent), m_universe(universe), m_random(random), m_viewWidth(viewWidth)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    layout->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // 1. Name and prevalent race.
    auto* first = new QWidget;
    auto* nameLayout = new QHBoxLayout(first);
    nameLayout->setContentsMargins(0, 0, 0, 0);
    nameLayout->setSpacing(0);
    m_name = new QLineEdit;
    m_name->setPlaceholderText(QStringLiteral("World Name"));
    m_name->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_name->setFixedWidth(viewWidth - menuWidth);
    // Together the two fields fill the panel's fixed width: with the defaults 500 and 150, the
    // name takes 350 and the race 160, which makes viewWidth + 10 = 510.
    m_race = menuButton(menuWidth + 10);
    connect(m_race->menu(), &QMenu::aboutToShow, this, &WorldEditPanel::fillRaceMenu);
    nameLayout->addWidget(m_name, 0, Qt::AlignVCenter);
    nameLayout->addWidget(m_race, 0, Qt::AlignVCenter);
    nameLayout->addStretch(1);
    nameLayout->setContentsMargins(0, 0, 0, 4);
    // textEdited fires for typing but not for setText(), so refresh() can fill the field without
    // reporting an edit. The field already shows the new text, hence edited(0): nothing is
    // redrawn, but the host is still told.
    connect(m_name, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_editor.setName(text);
        edited(0);
    });
    layout->addWidget(first);

    // 2. The profile line.
    m_uwpView = new UWPView(m_editor.world().uwp, 0, 0, m_editor.world(), false, viewWidth);
    layout->addWidget(m_uwpView);

    // 3. to 16. The profile form with its derived lines.
    layout->addWidget(makeDigitRow(ProfileDigit::starport));
    m_bases = new EditableParameterRow(QStringLiteral("Bases"), viewWidth);
    connect(m_bases->button(), &PencilMenuButton::toggled, this,
            [this](const QVariant& value) { toggleBase(Base(value.toInt())); });
    layout->addWidget(m_bases);
    layout->addWidget(makeDigitRow(ProfileDigit::size));
    m_density = new DensityLine(viewWidth);
    layout->addWidget(m_density);
    m_gravityRow = new EditableParameterRow(QStringLiteral("Gravity"), viewWidth);
    // The value carried by a gravity choice is its index in the list, not the gravity itself;
    // refreshGravity() builds the menu that way.
    connect(m_gravityRow->button(), &PencilMenuButton::chosen, this, [this](const QVariant& value) {
        m_editor.chooseGravity(value.toInt());
        edited(gravity);
    });
    layout->addWidget(m_gravityRow);
    // Shares its place in the form with the editable row above; refreshGravity() shows one of the
    // two and hides the other.
    m_gravityLine = new ParameterLabel(QStringLiteral("Gravity"), QString(), viewWidth);
    layout->addWidget(m_gravityLine);
    m_dayYear = new ParameterStrip({QStringLiteral("Day length"), QStringLiteral("Year length")},
                                   {QString(), QString()}, viewWidth);
    layout->addWidget(m_dayYear);
    layout->addWidget(makeDigitRow(ProfileDigit::atmosphere));
    m_pressure = new ParameterLabel(QStringLiteral("Pressure"), QString(), viewWidth);
    layout->addWidget(m_pressure);
    m_gear = new ParameterLabel(QStringLiteral("Gear Required"), QString(), viewWidth);
    layout->addWidget(m_gear);
    layout->addWidget(makeDigitRow(ProfileDigit::hydrographics));
    layout->addWidget(makeDigitRow(ProfileDigit::population));
    layout->addWidget(makeDigitRow(ProfileDigit::government));
    layout->addWidget(makeDigitRow(ProfileDigit::lawLevel));
    layout->addWidget(makeDigitRow(ProfileDigit::techLevel));

    // 17. Trade classes.
    m_tradeClasses = new ParameterLabel(QStringLiteral("Trade Classes"), QString(), viewWidth);
    layout->addWidget(m_tradeClasses);

    // 18. Notes.
    m_notes = new QPlainTextEdit;
    m_notes->setPlaceholderText(QStringLiteral("World Notes"));
    m_notes->setFixedWidth(viewWidth + 10);
    m_notes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_notes->setTabChangesFocus(true);
    m_notes->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Unlike the name field's signal, textChanged also fires when refresh() sets the text. The
    // comparison with the editor's notes stops text that is already stored from being reported as
    // an edit. The height is adjusted before that check, so it follows the text in both cases.
    connect(m_notes, &QPlainTextEdit::textChanged, this, [this] {
        adjustNotesHeight();
        const QString text = m_notes->toPlainText();
        if (text == m_editor.world().notes)
            return;
        m_editor.setNotes(text);
        edited(0);
    });
    layout->addSpacing(2);
    layout->addWidget(m_notes);
    layout->addSpacing(6);

    // 19. and 20. World tags and factions.
    layout->addWidget(buildTagRow());
    layout->addSpacing(5);
    layout->addWidget(buildFactionRow());

    connect(&m_universe, &ZozuvuzezUniverse::factionsChanged, this, [this] {
        // A faction's record can change while the world's list of IDs stays the same. Dropping the
        // flag forces the chips to be rebuilt from the current records.
        m_factionChipsShown = false;
        refresh(factions);
    });

    setFixedWidth(viewWidth + 10);
    // Has to come last: refresh() uses the rows, labels and chip strips created above without
    // checking them for null.
    refresh(everything);
}

EditableParameterRow* WorldEditPanel::makeDigitRow(ProfileDigit digit)
{
    auto* row = new EditableParameterRow(digitName(digit), m_viewWidth);
    // The digit is captured by value because the handler runs long after this call has returned.
    // Gravity is refreshed along with the profile because its choices and its text are asked from
    // the editor again after a digit changes.
    connect(row->button(), &PencilMenuButton::chosen, this, [this, digit](const QVariant& value) {
        m_editor.setDigit(digit, value.toLongLong());
        edited(profile | gravity);
    });
    // refreshDigitRow() finds the row through this slot, so a digit needs its row before the first
    // refresh of the profile.
    m_digitRows[digitIndex(digit)] = row;
    return row;
}

QWidget* WorldEditPanel::buildTagRow()
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* dice = new DiceButton;
    dice->setAccessibleName(QStringLiteral("Roll two world tags"));
    connect(dice, &QToolButton::clicked, this, &WorldEditPanel::randomizeWorldTags);
    m_tagMenu = menuButton(120);
    connect(m_tagMenu->menu(), &QMenu::aboutToShow, this, &WorldEditPanel::fillTagMenu);
    layout->addWidget(dice, 0, Qt::AlignVCenter);
    layout->addWidget(m_tagMenu, 0, Qt::AlignVCenter);
    m_tagChips = new ChipStrip;
    layout->addWidget(m_tagChips, 1, Qt::AlignVCenter);
    return row;
}

QWidget* WorldEditPanel::buildFactionRow()
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* clear = new QToolButton;
    clear->setIcon(symbolIcon(QStringLiteral("delete.backward")));
    clear->setAccessibleName(QStringLiteral("Remove all factions"));
    clear->setAutoRaise(true);
    connect(clear, &QToolButton::clicked, this, &WorldEditPanel::clearFactions);
    m_factionMenu = menuButton(120);
    m_factionMenu->setText(QStringLiteral("Factions"));
    connect(m_factionMenu->menu(), &QMenu::aboutToShow, this, &WorldEditPanel::fillFactionMenu);
    layout->addWidget(clear, 0, Qt::AlignVCenter);
    layout->addWidget(m_factionMenu, 0, Qt::AlignVCenter);
    // A faction's short name can be as long as any text: the row shows the chips that fit and
    // counts the rest.
    m_factionChips = new ChipRow(4);
    layout->addWidget(m_factionChips, 1, Qt::AlignVCenter);
    return row;
}

// Replaces the world being edited and redraws all parts. The caches of shown choices and chips
// remain valid here, since they describe what the widgets hold and not which world it came from.
void WorldEditPanel::setWorld(const WorldData& world, int belts, int gasGiants)
{
    m_editor.setWorld(world, belts, gasGiants);
    refresh(everything);
}

void WorldEditPanel::randomizeWorldTags()
{
    m_editor.randomizeWorldTags(m_random);
    edited(tags);
}

void WorldEditPanel::toggleWorldTag(WorldTag tag)
{
    m_editor.toggleWorldTag(tag);
    edited(tags);
}

// The editor decides whether the faction is taken. When it returns false, nothing is redrawn and
// no signal goes out.
void WorldEditPanel::addFaction(const Faction& faction)
{
    if (m_editor.addFaction(faction))
        edited(factions);
}

void WorldEditPanel::clearFactions()
{
    m_editor.clearFactions();
    edited(factions);
}

void WorldEditPanel::toggleBase(Base base)
{
    m_editor.toggleBase(base);
    edited(bases);
}

// The common end of the user edits. The editor must already hold the change, because both the rows
// and the signal read from it; the rows are brought up to date before the host hears of the edit.
void WorldEditPanel::edited(int parts)
{
    refresh(parts);
    emit worldChanged(m_editor.world());
}

// The argument is a set of bits, and each block tests its own. A digit edit passes profile |
// gravity, which is 2 + 4 = 6, so the profile line, the digit rows with their derived lines, and
// the gravity and density are updated, while name, tags, factions and notes stay untouched. The
// value everything is 0x7f, the seven bits together.
void WorldEditPanel::refresh(int parts)
{
    const WorldData& world = m_editor.world();
    // The profile line shows digits, bases, day, year and trade classes.
    if (parts & (profile | bases))
        m_uwpView->setContent(world.uwp, m_editor.belts(), m_editor.gasGiants(), world);

    // The name is written only when it differs, since setText() would move the cursor to the end
    // and clear the undo history.
    if (parts & nameRow) {
        if (m_name->text() != world.name)
            m_name->setText(world.name);
        m_race->setText(menuText(m_editor.raceLabel()));
    }
    if (parts & profile) {
        for (ProfileDigit digit : allProfileDigits())
            refreshDigitRow(digit);
        m_pressure->setParameter(world.uwp.atmospherePressureText());
        m_gear->setParameter(world.uwp.atmosphereGearText());
        m_tradeClasses->setParameter(m_editor.tradeClassNamesText());
        m_dayYear->setParameters({m_editor.dayText(), m_editor.yearText()});
    }
    if (parts & (profile | gravity)) {
        refreshGravity();
        m_density->setDensityText(m_editor.densityNumberText());
    }
    // m_shownBases starts without a value, which is different from an empty set. A world with no
    // bases thus still gets its menu filled the first time.
    if ((parts & bases) && (!m_shownBases || *m_shownBases != world.uwp.bases)) {
        m_shownBases = world.uwp.bases;
        m_bases->setValueText(m_editor.basesText());
        QList<PencilMenuButton::Choice> choices;
        QList<QVariant> checked;
        for (Base base : allCases<Base>()) {
            choices.append({WorldEditor::baseChoiceText(base), int(base)});
            if (m_editor.hasBase(base))
                checked.append(int(base));
        }
        m_bases->button()->setToggles(choices, checked);
    }
    if (parts & notes) {
        if (m_notes->toPlainText() != world.notes)
            m_notes->setPlainText(world.notes);
        // Needed even when the text was not replaced, as in the first refresh of an empty field,
        // where textChanged does not fire.
        adjustNotesHeight();
    }
    if (parts & tags) {
        m_tagMenu->setText(menuText(m_editor.tagMenuTitle()));
        refreshTagChips();
    }
    if (parts & factions)
        refreshFactionChips();
}

// The value text is set each time, while the menu is rebuilt only if its choices or the selected
// value changed. The value is compared too, because the same choices with another selection still
// need the mark moved. An empty remembered list counts as not yet built.
void WorldEditPanel::refreshDigitRow(ProfileDigit digit)
{
    EditableParameterRow* row = m_digitRows[digitIndex(digit)];
    row->setValueText(m_editor.digitValueText(digit));
    std::vector<qint64> choices = m_editor.digitChoices(digit);
    const qint64 value = m_editor.digitValue(digit);
    auto& shown = m_shownChoices[digitIndex(digit)];
    auto& shownValue = m_shownValues[digitIndex(digit)];
    if (!shown.empty() && shown == choices && shownValue == value)
        return;
    QList<PencilMenuButton::Choice> entries;
    for (qint64 choice : choices)
        entries.append({WorldEditor::digitChoiceText(digit, choice), QVariant(choice)});
    row->button()->setChoices(digitName(digit), entries, QVariant(value));
    // The choices are moved away only after the menu entries have been made from them.
    shown = std::move(choices);
    shownValue = value;
}

void WorldEditPanel::refreshGravity()
{
    const bool editable = m_editor.gravityEditable();
    m_gravityRow->setVisible(editable);
    m_gravityLine->setVisible(!editable);
    // Returning here leaves the hidden menu and its remembered choices as they were. They still
    // match each other, so the comparison below holds when gravity becomes editable again.
    if (!editable) {
        m_gravityLine->setParameter(m_editor.gravityText());
        return;
    }
    m_gravityRow->setValueText(m_editor.gravityText());
    std::vector<double> gravities = m_editor.gravityChoices();
    // No selection is kept as -1, which cannot clash with an index. It reaches the button as an
    // invalid QVariant, while an index such as 1 is passed as QVariant(1).
    const int selected = m_editor.gravitySelection().value_or(-1);
    if (gravities == m_shownGravities && selected == m_shownGravityIndex)
        return;
    QList<PencilMenuButton::Choice> entries;
    for (int i = 0; i < int(gravities.size()); ++i)
        entries.append({WorldEditor::gravityChoiceText(gravities[size_t(i)]), i});
    m_gravityRow->button()->setChoices(QStringLiteral("Gravity"), entries,
                                       selected >= 0 ? QVariant(selected) : QVariant());
    m_shownGravities = std::move(gravities);
    m_shownGravityIndex = selected;
}

void WorldEditPanel::refreshTagChips()
{
    const std::vector<WorldTag>& worldTags = m_editor.world().worldTags;
    // The flag tells a strip that was never filled from one filled with no tags. The vectors are
    // compared in order, so the same tags in another order rebuild the chips.
    if (m_tagChipsShown && worldTags == m_shownTags)
        return;
    QList<QWidget*> chips;
    for (WorldTag tag : worldTags)
        chips.append(worldTagChip(WorldEditor::tagDisplayName(tag)));
    m_tagChips->setChips(chips);
    m_shownTags = worldTags;
    m_tagChipsShown = true;
}

void WorldEditPanel::refreshFactionChips()
{
    const std::vector<QUuid>& ids = m_editor.world().factionIDs;
    if (m_factionChipsShown && ids == m_shownFactionIDs)
        return;
    QList<Chip*> chips;
    // The world stores only IDs; the universe supplies the records the chips are made from. The
    // IDs alone are remembered for comparison, which is why a changed record has to clear
    // m_factionChipsShown.
    for (const Faction& faction : m_universe.factions(m_editor.world()))
        chips.append(factionChip(faction));
    m_factionChips->setChips(chips);
    m_shownFactionIDs = ids;
    m_factionChipsShown = true;
}

void WorldEditPanel::fillRaceMenu()
{
    QMenu* menu = m_race->menu();
    menu->clear();
    // The races offered depend on the universe's tech-level setting, which is read at each
    // opening, so a changed setting needs no signal here.
    for (Race race : WorldEditor::raceChoices(m_universe.usesTravellerTechLevels())) {
        QAction* action = menu->addAction(menuText(description(race)));
        connect(action, &QAction::triggered, this, [this, race] {
            m_editor.setPrevalentRace(race);
            edited(nameRow);
        });
    }
}

void WorldEditPanel::fillTagMenu()
{
    QMenu* menu = m_tagMenu->menu();
    menu->clear();
    // clear() leaves the submenus of the last opening, which the menu owns.
    for (QMenu* submenu : menu->findChildren<QMenu*>(Qt::FindDirectChildrenOnly))
        submenu->deleteLater();
    for (WorldTagCategory category : selectableCases<WorldTagCategory>()) {
        QMenu* submenu = menu->addMenu(menuText(WorldEditor::categoryTitle(category)));
        // The namespace is spelled out because the class has an enumerator named tags, which would
        // hide the function.
        for (WorldTag tag : kelvara::tags(category)) {
            QAction* action = submenu->addAction(menuText(WorldEditor::tagDisplayName(tag)));
            action->setCheckable(true);
            // The check marks come from the editor at opening time. A click goes through
            // toggleWorldTag(), and the next opening reads the result.
            action->setChecked(m_editor.hasWorldTag(tag));
            connect(action, &QAction::triggered, this, [this, tag] { toggleWorldTag(tag); });
        }
    }
}

void WorldEditPanel::fillFactionMenu()
{
    QMenu* menu = m_factionMenu->menu();
    menu->clear();
    for (const Faction& faction : WorldEditor::factionMenu(m_universe.factions())) {
        QAction* action = addRecordEntry(*menu, WorldEditor::factionMenuText(faction));
        // Captures a copy of the faction, since the list being looped over is gone by the time an
        // entry is clicked.
        connect(action, &QAction::triggered, this, [this, faction] { addFaction(faction); });
    }
}

void WorldEditPanel::adjustNotesHeight()
{
    // The field grows with its text instead of scrolling.
    const QFontMetrics metrics(m_notes->font());
    const int lines = std::max(1, m_notes->document()->lineCount());
    const int frame = 2 * m_notes->frameWidth()
        + int(2 * m_notes->document()->documentMargin());
    // At least two lines are always given room. With a line spacing of 16, a frame width of 1 and
    // a document margin of 4, the frame is 2 + 8 = 10; one line of text gives 2 * 16 + 10 = 42
    // pixels and five lines give 90.
    m_notes->setFixedHeight(std::max(lines, 2) * metrics.lineSpacing() + frame);
}

} // namespace kelvara
