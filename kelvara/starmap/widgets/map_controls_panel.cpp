/*
 * Shows the map's filter state as a column of controls and passes the user's edits to the
 * controller. The constructor builds the rows from top to bottom, connects the signals and then
 * fills in the first state, which needs all the widgets to exist. Edits of the filter go out
 * through changeState or the search calls, and filterChanged leads back to syncFromState, which
 * sets the controls with their signals blocked so that no edit echoes. Changes in the universe
 * take the longer way through universeChanged, which rereads the label categories first. Both
 * menus are filled anew each time they are about to open.
 */
#include "starmap/widgets/map_controls_panel.h"

#include "model/zozuvuzez_universe.h"
#include "starmap/map_view_mode.h"
#include "starmap/star_map_controller.h"
#include "systems/widgets/summary_text_styles.h"
#include "widgets/elided_line.h"
#include "widgets/menu_text.h"
#include "widgets/named_color.h"
#include "widgets/symbol_icon.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kelvara {

namespace {

constexpr int kPanelWidth = 165;
constexpr int kPadding = 10;
constexpr int kSpacing = 8;
constexpr qreal kCornerRadius = 10;

const QColor kTextOnCobalt = Qt::white;
const QColor kSecondaryOnCobalt(255, 255, 255, 170);

// The panel's buttons keep white titles and symbols in every state: a hovered or pressed button
// is marked by a darker cobalt behind it, never by a light panel of the platform's style.
const QString kPanelButtonStyle = QStringLiteral(
    "QToolButton { color: white; border: none; border-radius: 4px; background: transparent; padding: 2px; }"
    "QToolButton:hover { background: rgba(0, 0, 0, 45); }"
    "QToolButton:pressed, QToolButton:checked { background: rgba(0, 0, 0, 80); }"
    "QToolButton:disabled { color: rgba(255, 255, 255, 150); }"
    "QToolButton::menu-indicator { image: none; width: 0px; }");

// The panel's texts are white on its cobalt fill; the check boxes keep their own indicator colours.
void setTextColor(QWidget& widget, const QColor& color)
{
    // Starting from the widget's own palette keeps its other colours. Both text roles are set
    // because widgets and styles differ in which one they draw text with.
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::ButtonText, color);
    widget.setPalette(palette);
}

QFrame* divider(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    QPalette palette = line->palette();
    // A plain frame line is drawn in the WindowText colour, so this is what tints the divider.
    palette.setColor(QPalette::WindowText, kSecondaryOnCobalt);
    line->setPalette(palette);
    return line;
}

// A borderless menu button: the symbol, then the title on one line.
QToolButton* filterMenuButton(const QString& symbol, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setIcon(symbolIcon(symbol, kSecondaryOnCobalt));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // InstantPopup opens the menu on a plain click; the button has no action of its own.
    button->setPopupMode(QToolButton::InstantPopup);
    button->setAutoRaise(true);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The alignment rule is appended to the shared style and touches no property set there, so the
    // common colours and hover states still apply.
    button->setStyleSheet(kPanelButtonStyle + QStringLiteral("QToolButton { text-align: left; }"));
    return button;
}

// Menu titles stay on one line within the panel: a long one is cut with an ellipsis and shown
// whole as the tooltip.
void setMenuTitle(QToolButton& button, const QString& title, int width)
{
    // The symbol and 12 pixels are taken off the width: 145 with a 16-pixel icon leaves 117 for
    // the text. The lower limit of 20 keeps the room positive on a very narrow button.
    const int room = width - button.iconSize().width() - 12;
    const QString shown = elidedLine(button.fontMetrics(), title, std::max(room, 20));
    button.setText(menuText(shown));
    // The cut text is compared with the title before menuText changes anything, so a title that
    // fits gets no tooltip. The accessible name stays whole in both cases.
    button.setToolTip(shown == title ? QString() : title);
    button.setAccessibleName(title);
}

} // namespace

MapControlsPanel::MapControlsPanel(StarMapController& controller, QWidget* parent)
    : QFrame(parent)
    , m_universe(controller.universe())
    , m_controller(controller)
    , m_controls(controller.universe())
{
    setObjectName(QStringLiteral("mapControlsPanel"));
    setFixedWidth(kPanelWidth);
    QFont callout = font();
    // A font sized in pixels reports a point size of -1 and is left as it is; a 13-point font
    // becomes 12.
    if (callout.pointSizeF() > 0)
        callout.setPointSizeF(callout.pointSizeF() - 1);
    // Set before the rows are built, because the awareness heading derives its caption font from
    // font().
    setFont(callout);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    layout->setSpacing(kSpacing);
    // The order of these calls is the order of the rows on the panel.
    buildSearchRow(*layout);
    buildViewPicker(*layout);
    buildLayerSwitches(*layout);
    buildAwarenessGroup(*layout);

    // The braced list must deduce to one pointer type, so only signals with the same parameters
    // can join this loop.
    for (auto signal : {&ZozuvuzezUniverse::dataChanged, &ZozuvuzezUniverse::factionsChanged,
                        &ZozuvuzezUniverse::factionListsChanged, &ZozuvuzezUniverse::starmapLabelsChanged})
        connect(&m_universe, signal, this, &MapControlsPanel::universeChanged);
    connect(&m_universe, &ZozuvuzezUniverse::hiddenLabelCategoriesChanged, this, &MapControlsPanel::universeChanged);
    connect(&m_controller, &StarMapController::filterChanged, this, &MapControlsPanel::syncFromState);
    // The first fill comes last: it writes to widgets from all four build steps.
    universeChanged();
}

void MapControlsPanel::buildSearchRow(QVBoxLayout& layout)
{
    auto* searchRow = new QHBoxLayout;
    searchRow->setSpacing(6);
    auto* glass = new QLabel(this);
    glass->setPixmap(symbolIcon(QStringLiteral("magnifyingglass"), kSecondaryOnCobalt).pixmap(14, 14));
    searchRow->addWidget(glass);
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("mapSearchField"));
    m_search->setPlaceholderText(QStringLiteral("Search systems"));
    m_search->setFrame(false);
    QPalette palette = m_search->palette();
    palette.setColor(QPalette::Base, QColor(255, 255, 255, 40));
    palette.setColor(QPalette::Text, kTextOnCobalt);
    palette.setColor(QPalette::PlaceholderText, kSecondaryOnCobalt);
    m_search->setPalette(palette);
    searchRow->addWidget(m_search, 1);
    m_clearSearch = new QToolButton(this);
    m_clearSearch->setObjectName(QStringLiteral("clearSearchButton"));
    m_clearSearch->setIcon(symbolIcon(QStringLiteral("xmark.circle.fill"), kTextOnCobalt));
    m_clearSearch->setAutoRaise(true);
    m_clearSearch->setStyleSheet(kPanelButtonStyle);
    m_clearSearch->setAccessibleName(QStringLiteral("Clear"));
    // Starts hidden because the field starts empty; from then on the visibility follows the text.
    m_clearSearch->setVisible(false);
    searchRow->addWidget(m_clearSearch);
    layout.addLayout(searchRow);
    // Typing and the clear button both arrive here, since clear() emits textChanged too. Only
    // syncFromState changes the text without passing through, by blocking the field's signals.
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_clearSearch->setVisible(!text.isEmpty());
        m_controller.setSearchText(text);
    });
    // Submitting searches again, even for the same or an empty text.
    connect(m_search, &QLineEdit::returnPressed, this, [this] { m_controller.search(m_search->text()); });
    connect(m_clearSearch, &QToolButton::clicked, this, [this] {
        // Clearing a filled field hides this button and sends the empty text through textChanged,
        // so neither is repeated here. The focus returns to the field for the next search.
        m_search->clear();
        m_search->setFocus();
    });
}

void MapControlsPanel::buildViewPicker(QVBoxLayout& layout)
{
    auto* picker = new QWidget(this);
    picker->setObjectName(QStringLiteral("viewPicker"));
    picker->setAccessibleName(QStringLiteral("View"));
    picker->setStyleSheet(QStringLiteral(
        "QToolButton { color: white; border: 1px solid rgba(255, 255, 255, 150); padding: 2px 4px; "
        "background: transparent; }"
        "QToolButton:hover { background: rgba(0, 0, 0, 45); }"
        "QToolButton:pressed { background: rgba(0, 0, 0, 80); }"
        "QToolButton:checked { background: white; color: #15367a; }"
        "QToolButton:checked:hover, QToolButton:checked:pressed { background: #dde6f7; color: #15367a; }"));
    auto* pickerLayout = new QHBoxLayout(picker);
    pickerLayout->setContentsMargins(0, 0, 0, 0);
    pickerLayout->setSpacing(0);
    // A button group is exclusive by default, so checking one segment unchecks the other.
    auto* views = new QButtonGroup(picker);
    // Any mode other than referee is stored in m_player, so a further view mode would need a
    // member of its own and a line in syncFromState.
    for (MapViewMode mode : allCases<MapViewMode>()) {
        auto* segment = new QToolButton(picker);
        segment->setText(displayName(mode));
        segment->setCheckable(true);
        segment->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        views->addButton(segment);
        pickerLayout->addWidget(segment);
        (mode == MapViewMode::referee ? m_referee : m_player) = segment;
        connect(segment, &QToolButton::toggled, this, [this, mode](bool checked) {
            // One switch of the view toggles two segments, and only the newly checked one may
            // change the state. The test also matters in syncFromState: its blocker covers just
            // the button being set, while the group's other segment still emits toggled(false).
            if (checked)
                changeState([mode](MapState& state) { state.viewMode = mode; });
        });
    }
    layout.addWidget(picker);
}

void MapControlsPanel::buildLayerSwitches(QVBoxLayout& layout)
{
    // This switch gets no text here because its title comes from m_controls and is set in
    // syncFromState, as are those of the first two powers.
    m_rutters = addSwitch(this, &MapState::showRutters);
    m_nebulae = addSwitch(this, &MapState::showNebulae);
    m_nebulae->setText(QStringLiteral("Nebulae"));
    m_regions = addSwitch(this, &MapState::showRegions);
    m_regions->setText(QStringLiteral("Regions"));
    m_labels = addSwitch(this, &MapState::showLabels);
    m_labels->setText(QStringLiteral("Labels"));
    for (QCheckBox* box : {m_rutters, m_nebulae, m_regions, m_labels})
        layout.addWidget(box);

    m_categoryButton = filterMenuButton(QStringLiteral("tag.fill"), this);
    m_categoryButton->setObjectName(QStringLiteral("categoryMenuButton"));
    m_categoryMenu = new QMenu(m_categoryButton);
    m_categoryButton->setMenu(m_categoryMenu);
    // Filling on aboutToShow means that the entries and ticks show the categories as they stand
    // when the menu opens.
    connect(m_categoryMenu, &QMenu::aboutToShow, this, &MapControlsPanel::fillCategoryMenu);
    layout.addWidget(m_categoryButton);

    m_surveyed = addSwitch(this, &MapState::showSurveyedData);
    m_surveyed->setText(QStringLiteral("Surveyed data"));
    layout.addWidget(m_surveyed);
}

void MapControlsPanel::buildAwarenessGroup(QVBoxLayout& layout)
{
    // A container of its own lets one setVisible call hide the divider, heading, switches and
    // faction filter together.
    m_awareness = new QWidget(this);
    m_awareness->setObjectName(QStringLiteral("awarenessGroup"));
    auto* awarenessLayout = new QVBoxLayout(m_awareness);
    awarenessLayout->setContentsMargins(0, 0, 0, 0);
    awarenessLayout->setSpacing(kSpacing);
    awarenessLayout->addWidget(divider(m_awareness));
    auto* heading = new QLabel(QStringLiteral("Awareness"), m_awareness);
    heading->setFont(summarystyle::caption(font()));
    setTextColor(*heading, kSecondaryOnCobalt);
    awarenessLayout->addWidget(heading);
    m_firstPower = addSwitch(m_awareness, &MapState::showZozuvuzezs);
    m_secondPower = addSwitch(m_awareness, &MapState::showSathar);
    m_otherPowers = addSwitch(m_awareness, &MapState::showOther);
    m_otherPowers->setText(MapControls::otherPowersTitle());
    for (QCheckBox* box : {m_firstPower, m_secondPower, m_otherPowers})
        awarenessLayout->addWidget(box);
    // Must follow the creation of m_awareness, which becomes the parent of the faction group.
    // Being nested, the faction filter is hidden with the awareness group even when its own row is
    // wanted.
    buildFactionFilter(*awarenessLayout);
    layout.addWidget(m_awareness);
}

void MapControlsPanel::buildFactionFilter(QVBoxLayout& layout)
{
    m_factionGroup = new QWidget(m_awareness);
    m_factionGroup->setObjectName(QStringLiteral("factionFilterGroup"));
    auto* factionLayout = new QVBoxLayout(m_factionGroup);
    factionLayout->setContentsMargins(0, 0, 0, 0);
    factionLayout->setSpacing(kSpacing);
    factionLayout->addWidget(divider(m_factionGroup));
    auto* factionRow = new QHBoxLayout;
    m_factionReset = new QToolButton(m_factionGroup);
    m_factionReset->setObjectName(QStringLiteral("factionResetButton"));
    m_factionReset->setIcon(symbolIcon(QStringLiteral("arrow.counterclockwise.circle"), kTextOnCobalt));
    m_factionReset->setIconSize(QSize(18, 18));
    m_factionReset->setAutoRaise(true);
    m_factionReset->setStyleSheet(kPanelButtonStyle);
    m_factionReset->setAccessibleName(QStringLiteral("All factions"));
    // clearFactionFilter fits the std::function parameter directly, as it takes just the state to
    // change. The menu entry "All factions" uses the same call.
    connect(m_factionReset, &QToolButton::clicked, this,
            [this] { changeState(&MapControls::clearFactionFilter); });
    factionRow->addWidget(m_factionReset);
    m_factionButton = filterMenuButton(QStringLiteral("flag.fill"), m_factionGroup);
    m_factionButton->setObjectName(QStringLiteral("factionMenuButton"));
    m_factionMenu = new QMenu(m_factionButton);
    m_factionButton->setMenu(m_factionMenu);
    connect(m_factionMenu, &QMenu::aboutToShow, this, &MapControlsPanel::fillFactionMenu);
    factionRow->addWidget(m_factionButton, 1);
    factionLayout->addLayout(factionRow);
    layout.addWidget(m_factionGroup);
}

// The member pointer lets one handler serve every flag: with &MapState::showLabels, unticking the
// box sets showLabels to false. The caller adds the box to a layout and sees to its title.
QCheckBox* MapControlsPanel::addSwitch(QWidget* parent, bool MapState::*field)
{
    auto* box = new QCheckBox(parent);
    setTextColor(*box, kTextOnCobalt);
    connect(box, &QCheckBox::toggled, this,
            [this, field](bool on) { changeState([field, on](MapState& state) { state.*field = on; }); });
    return box;
}

// The panel's edits of the MapState go through here and are made by the controller; m_shown is
// only a record of what was last displayed and is never edited.
void MapControlsPanel::changeState(const std::function<void(MapState&)>& change)
{
    m_controller.changeFilter(change);
}

void MapControlsPanel::universeChanged()
{
    // Read before the sync, which uses the categories for the rows and the category title.
    m_categories = m_controller.filter().labelCategories(m_universe);
    // Titles and rows can change while the filter stays the same. Emptying m_shown makes the next
    // comparison fail, without which syncFromState would return early and leave old texts in
    // place.
    m_shown.reset();
    syncFromState();
}

void MapControlsPanel::syncFromState()
{
    const MapState& state = m_controller.filter();
    // An empty m_shown equals no state, so the first call and those from universeChanged run
    // through.
    if (m_shown == state)
        return;
    m_shown = state;

    const auto set = [](QAbstractButton* button, bool on) {
        // Without the blocker, setChecked would emit toggled and send the value just read from the
        // controller back to it as an edit.
        const QSignalBlocker blocker(button);
        button->setChecked(on);
    };
    set(m_referee, state.viewMode == MapViewMode::referee);
    set(m_player, state.viewMode == MapViewMode::player);
    set(m_rutters, state.showRutters);
    set(m_nebulae, state.showNebulae);
    set(m_regions, state.showRegions);
    set(m_labels, state.showLabels);
    set(m_surveyed, state.showSurveyedData);
    set(m_firstPower, state.showZozuvuzezs);
    set(m_secondPower, state.showSathar);
    set(m_otherPowers, state.showOther);
    // A field with the focus is left alone so that the user's typing and cursor are not disturbed.
    if (m_search->text() != state.searchText && !m_search->hasFocus()) {
        const QSignalBlocker blocker(m_search);
        m_search->setText(state.searchText);
        // Set by hand because the blocked textChanged handler, which otherwise does this, does not
        // run.
        m_clearSearch->setVisible(!state.searchText.isEmpty());
    }

    m_rutters->setText(m_controls.rutterSwitchTitle());
    m_firstPower->setText(m_controls.firstPowerTitle());
    m_secondPower->setText(m_controls.secondPowerTitle());

    const MapControlRows rows = m_controls.rows(state, m_categories);
    m_categoryButton->setVisible(rows.categoryMenu);
    // 165 less 10 on either side leaves 145 pixels. The faction title also gives up the reset
    // button's width and 6 more: with a 24-pixel button, 115 remain before setMenuTitle takes off
    // the symbol.
    const int contentWidth = kPanelWidth - 2 * kPadding;
    setMenuTitle(*m_categoryButton, m_controls.categoryMenuTitle(m_categories), contentWidth);
    m_awareness->setVisible(rows.awareness);
    m_factionGroup->setVisible(rows.factionFilter);
    setMenuTitle(*m_factionButton, m_controls.factionMenuTitle(state),
                 contentWidth - m_factionReset->sizeHint().width() - 6);
    m_factionReset->setEnabled(MapControls::canResetFactionFilter(state));
    // Rows shown or hidden above change the height needed; the width stays fixed.
    adjustSize();
}

void MapControlsPanel::fillCategoryMenu()
{
    // Clearing deletes the actions the menu made for itself, and their connections go with them,
    // so repeated openings do not pile up handlers.
    m_categoryMenu->clear();
    connect(m_categoryMenu->addAction(QStringLiteral("All categories")), &QAction::triggered, this,
            [this] { m_controls.showAllCategories(); });
    m_categoryMenu->addSection(QStringLiteral("Categories"));
    for (const CategoryMenuItem& item : m_controls.categoryMenuItems(m_categories)) {
        QAction* action = m_categoryMenu->addAction(menuText(item.title));
        action->setCheckable(true);
        // The tick is set before toggled is connected, so filling the menu changes no category.
        action->setChecked(item.shown);
        // The handler runs long after this loop, so it captures its own copy of the name and not
        // the item.
        const QString category = item.category;
        connect(action, &QAction::toggled, this,
                [this, category](bool shown) { m_controls.setCategoryShown(category, shown); });
    }
}

void MapControlsPanel::fillFactionMenu()
{
    m_factionMenu->clear();
    connect(m_factionMenu->addAction(QStringLiteral("All factions")), &QAction::triggered, this,
            [this] { changeState(&MapControls::clearFactionFilter); });
    const std::vector<FactionListMenuItem> lists = m_controls.factionListMenuItems();
    // Without any lists the heading is left out as well.
    if (!lists.empty()) {
        m_factionMenu->addSection(QStringLiteral("Lists"));
        for (const FactionListMenuItem& list : lists) {
            // The lists vector ends with this method while the click comes later, so the handler
            // owns a copy of the members.
            const std::vector<QUuid> members = list.factionIDs;
            connect(m_factionMenu->addAction(menuText(list.title)), &QAction::triggered, this, [this, members] {
                changeState([&members](MapState& state) { MapControls::selectFactionList(state, members); });
            });
        }
    }
    m_factionMenu->addSection(QStringLiteral("Factions"));
    // The ticks come from the controller's current filter at the time of opening, not from
    // m_shown.
    for (const FactionMenuItem& item : m_controls.factionMenuItems(m_controller.filter())) {
        QAction* action = m_factionMenu->addAction(menuText(item.title));
        action->setCheckable(true);
        // As in the category menu, the tick precedes the connection; otherwise each selected
        // faction would trigger a filter change during filling.
        action->setChecked(item.selected);
        const QUuid id = item.id;
        connect(action, &QAction::toggled, this, [this, id](bool selected) {
            changeState([id, selected](MapState& state) { MapControls::setFactionSelected(state, id, selected); });
        });
    }
}

void MapControlsPanel::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(namedColor(NamedColor::cobalt));
    // Only the rounded shape is filled, without an outline, so the corners outside the arcs keep
    // what was there before.
    painter.drawRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
    QFrame::paintEvent(event);
}

} // namespace kelvara
