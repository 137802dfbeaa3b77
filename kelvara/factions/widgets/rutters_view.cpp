/*
 * Lists the universe's rutters that pass an owner filter and a search text, and gives the shared
 * list screen its rows, editors and deletion. The view and the list's source share one filter
 * object: the view writes it, and the source reads it through a function each time it refreshes. A
 * refresh works out the passing positions anew and then emits changed(). The source refreshes by
 * itself when rutters or hexes change, but a change of the filter shows only after applyFilter().
 */
#include "factions/widgets/rutters_view.h"

#include "factions/rutter_list.h"
#include "factions/widgets/rutter_editing_view.h"
#include "model/zozuvuzez_universe.h"
#include "widgets/display_color.h"
#include "widgets/form_kit.h"
#include "widgets/menu_text.h"
#include "widgets/symbol_icon.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

namespace kelvara {

namespace {

// The rutters that pass the screen's filter and search, listed by their positions in the universe:
// a keystroke copies no rutter. The rows and the searched texts follow the changes of the rutters,
// factions and hexes by row.
class RutterListSource : public ListEditorSource {
public:
    using Filter = std::function<std::vector<size_t>(const RutterListRows&)>;

    // The order of the members matters: m_positions is filled by calling m_filter on m_rows, so
    // both must be declared before it. The call uses the member, because the parameter has already
    // been moved from.
    RutterListSource(ZozuvuzezUniverse& universe, Filter filter)
        : m_universe(universe), m_rows(universe), m_filter(std::move(filter)), m_positions(m_filter(m_rows))
    {
        connect(&universe, &ZozuvuzezUniverse::ruttersChanged, this, [this](const CollectionChange& change) {
            // The rows follow first, since the filter works on them; filtering earlier would
            // search the rows as they were before the change.
            m_rows.followRutters(change);
            refresh();
        });
        // Owner names and colours show in the rows; the filter keeps rutters by their owner's
        // identifier, which no change of the factions changes.
        connect(&universe, &ZozuvuzezUniverse::factionsChanged, this, [this] {
            m_rows.followFactions();
            emit changed();
        });
        // The search looks in the system names.
        connect(&universe, &ZozuvuzezUniverse::dataChanged, this, [this] {
            m_rows.followHexes();
            refresh();
        });
    }

    // Positions are indexes into the universe's rutters, so an insertion or removal there makes
    // them stale. They are replaced before changed() is emitted, so that whoever answers the
    // signal by reading rows gets the new ones.
    void refresh()
    {
        m_positions = m_filter(m_rows);
        emit changed();
    }

    Texts texts() const override { return rutterListTexts(m_universe); }
    int count() const override { return int(m_positions.size()); }
    Row row(int position) const override
    {
        const Rutter& rutter = at(position);
        // Takes the row already made for this identifier, and makes one on the spot where there is
        // none.
        const RutterRow* made = m_rows.row(rutter.id);
        const RutterRow row = made ? *made : rutterRow(m_universe, rutter);
        return Row{row.owner,
                   {{row.addresses, TextStyle::caption},
                    {row.systems, TextStyle::caption},
                    {row.age, TextStyle::caption2}},
                   Swatch::square,
                   displayColor(color(row.swatch))};
    }
    QVariant record(int position) const override { return QVariant::fromValue(at(position)); }
    // The identifier alone is the key, so a rutter keeps its key when its owner, ends or age are
    // edited.
    QString key(const QVariant& record) const override
    {
        return record.value<Rutter>().id.toString(QUuid::WithoutBraces);
    }
    QString keyAt(int position) const override { return at(position).id.toString(QUuid::WithoutBraces); }
    // The range is checked first, as at() throws for a position outside the list. The variant is
    // checked before its value is read, so a record of another type counts as not listed instead
    // of being compared as a default Rutter.
    bool lists(int position, const QVariant& record) const override
    {
        return position >= 0 && position < count() && record.canConvert<Rutter>() && at(position) == record.value<Rutter>();
    }
    QWidget* makeEditor(const QVariant& record) const override
    {
        // An invalid record asks for an editor that creates a new rutter. The widget has no parent
        // yet; the caller takes it over.
        return new RutterEditingView(m_universe, record.isValid() ? std::optional<Rutter>(record.value<Rutter>())
                                                                  : std::nullopt);
    }
    void deleteRecord(const QVariant& record) override { deleteRutter(m_universe, record.value<Rutter>().id); }
    // Only the Delete key deletes by position, and this screen leaves it off.
    void deleteRows(const QList<int>&) override {}

private:
    // Goes from a row of the list to a rutter of the universe: if only the first and third of
    // three rutters pass, m_positions holds 0 and 2, and row 1 is the rutter at index 2. This
    // holds only while m_positions belongs to the rutters as they are now.
    const Rutter& at(int position) const { return m_universe.rutters()[m_positions.at(size_t(position))]; }

    ZozuvuzezUniverse& m_universe;
    RutterListRows m_rows;
    Filter m_filter;
    std::vector<size_t> m_positions;
};

} // namespace

// The filter object is made here because the base class needs the source, and the source needs the
// filter, before any member of this class exists.
RuttersView::RuttersView(ZozuvuzezUniverse& universe, QWidget* parent)
    : RuttersView(universe, std::make_shared<Filter>(), parent)
{
}

// The base is built before the members, so the lambda copies the shared pointer before m_filter
// takes it by move. The source already calls the lambda in its own constructor, so the filter must
// not be null. Either holder keeps it alive.
RuttersView::RuttersView(ZozuvuzezUniverse& universe, std::shared_ptr<Filter> filter, QWidget* parent)
    : ListEditorScreen(new RutterListSource(universe,
                                            [filter](const RutterListRows& rows) {
                                                return rows.filteredPositions(filter->factionID, filter->searchText);
                                            }),
                       parent),
      m_universe(universe), m_filter(std::move(filter)), m_filterButton(new QToolButton), m_filterMenu(new QMenu(this)),
      m_search(new QLineEdit), m_clearSearch(new QToolButton)
{
    setObjectName(QStringLiteral("ruttersView"));

    m_filterButton->setObjectName(QStringLiteral("factionFilter"));
    m_filterButton->setIcon(symbolIcon(QStringLiteral("line.3.horizontal.decrease.circle")));
    m_filterButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_filterButton->setPopupMode(QToolButton::InstantPopup);
    m_filterButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The whole button opens the menu; no corner arrow.
    m_filterButton->setStyleSheet(
        QStringLiteral("QToolButton { text-align: left; } QToolButton::menu-indicator { image: none; width: 0; }"));
    m_filterButton->setMenu(m_filterMenu);
    connect(m_filterMenu, &QMenu::aboutToShow, this, &RuttersView::buildFilterMenu);
    auto* filterRow = new QWidget;
    auto* filterLayout = new QHBoxLayout(filterRow);
    filterLayout->setContentsMargins(8, 8, 8, 8);
    filterLayout->addWidget(m_filterButton);

    const QColor secondary = secondaryTextColor(palette());
    m_search->setObjectName(QStringLiteral("rutterSearch"));
    m_search->setPlaceholderText(QStringLiteral("Search start or end"));
    // The band around the field draws the background and the shape, so the field gives up its own
    // frame, focus ring and fill.
    m_search->setFrame(false);
    m_search->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_search->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; }"));
    m_clearSearch->setObjectName(QStringLiteral("clearSearch"));
    m_clearSearch->setIcon(symbolIcon(QStringLiteral("xmark.circle.fill"), secondary));
    m_clearSearch->setAutoRaise(true);
    m_clearSearch->setCursor(Qt::ArrowCursor);
    m_clearSearch->setToolTip(QStringLiteral("Clear"));
    // A click leaves the keyboard focus in the search field, so typing can go on at once.
    m_clearSearch->setFocusPolicy(Qt::NoFocus);
    // Set by hand, since the field starts empty and emits no textChanged for that.
    m_clearSearch->setVisible(false);
    auto* glass = new QToolButton;
    glass->setIcon(symbolIcon(QStringLiteral("magnifyingglass"), secondary));
    glass->setAutoRaise(true);
    // A mere ornament: it stays enabled so its icon is not greyed, but takes neither focus nor
    // mouse events.
    glass->setEnabled(true);
    glass->setFocusPolicy(Qt::NoFocus);
    glass->setAttribute(Qt::WA_TransparentForMouseEvents);

    // The magnifying glass, the field and the clear button on one rounded, lightly filled band.
    auto* searchBand = new QFrame;
    searchBand->setObjectName(QStringLiteral("searchBand"));
    // A faint tint of the text colour, so the band stands out on light and dark backgrounds alike.
    // Black text gives #0f000000, as 0.06 of 255 is about 15. The rule names the band's object
    // name, so frames inside it would not take the fill.
    QColor fill = palette().color(QPalette::Text);
    fill.setAlphaF(0.06);
    searchBand->setStyleSheet(QStringLiteral("QFrame#searchBand { background: %1; border-radius: 6px; }")
                                  .arg(fill.name(QColor::HexArgb)));
    auto* bandLayout = new QHBoxLayout(searchBand);
    bandLayout->setContentsMargins(8, 4, 8, 4);
    bandLayout->setSpacing(4);
    bandLayout->addWidget(glass);
    bandLayout->addWidget(m_search, 1);
    bandLayout->addWidget(m_clearSearch);
    auto* searchRow = new QWidget;
    auto* searchLayout = new QHBoxLayout(searchRow);
    searchLayout->setContentsMargins(8, 8, 8, 8);
    searchLayout->addWidget(searchBand);

    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    divider->setFixedHeight(1);
    QPalette dividerPalette = divider->palette();
    // A plain frame line is drawn in the WindowText colour, so that role is given the softer Mid
    // colour.
    dividerPalette.setColor(QPalette::WindowText, dividerPalette.color(QPalette::Mid));
    divider->setPalette(dividerPalette);

    addAboveList(filterRow);
    addAboveList(searchRow);
    addAboveList(divider);

    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        // Stored before applyFilter(), because the source reads the text from the shared filter
        // and not from the field.
        m_filter->searchText = text;
        m_clearSearch->setVisible(!text.isEmpty());
        applyFilter();
    });
    // Clearing the field emits textChanged, and the handler above then empties the filter, hides
    // this button and refreshes the list.
    connect(m_clearSearch, &QToolButton::clicked, this, [this] { m_search->clear(); });
    // The button's text is made from the factions, so it is renewed when they change, even if the
    // filter stays the same.
    connect(&universe, &ZozuvuzezUniverse::factionsChanged, this, &RuttersView::refreshFilterTitle);

    refreshFilterTitle();
}

const std::optional<QUuid>& RuttersView::factionFilterID() const
{
    return m_filter->factionID;
}

// The one way by which the menu's entries change the filter. It keeps the filter, the button's
// text and the list in step, so factionID should not be set without the two calls after it.
void RuttersView::setFactionFilterID(const std::optional<QUuid>& id)
{
    m_filter->factionID = id;
    refreshFilterTitle();
    applyFilter();
}

QString RuttersView::searchText() const
{
    return m_filter->searchText;
}

void RuttersView::deleteRutter(const Rutter& rutter)
{
    deleteRecord(QVariant::fromValue(rutter));
}

// Runs each time the menu is about to show, so the entries and the check mark fit the factions and
// filter of that moment. clear() also deletes the old actions that the menu owns, and their
// connections with them.
void RuttersView::buildFilterMenu()
{
    m_filterMenu->clear();
    const QIcon check = symbolIcon(QStringLiteral("checkmark"));
    QAction* all = m_filterMenu->addAction(QStringLiteral("All Factions"));
    all->setObjectName(QStringLiteral("allFactions"));
    if (!m_filter->factionID)
        all->setIcon(check);
    connect(all, &QAction::triggered, this, [this] { setFactionFilterID(std::nullopt); });
    for (const Faction& faction : rutterFactions(m_universe)) {
        QAction* item = addRecordEntry(*m_filterMenu, factionMenuName(faction));
        // An empty filter equals no identifier, so with "All Factions" chosen no faction is
        // checked as well.
        if (m_filter->factionID == faction.id)
            item->setIcon(check);
        // Copied, because the action fires long after the loop's reference to the faction has
        // ended.
        const QUuid id = faction.id;
        connect(item, &QAction::triggered, this, [this, id] { setFactionFilterID(id); });
    }
}

void RuttersView::applyFilter()
{
    // The cast relies on the constructor having handed the base a RutterListSource; a different
    // source there would need a change here too.
    static_cast<RutterListSource&>(source()).refresh();
}

void RuttersView::refreshFilterTitle()
{
    m_filterButton->setText(menuText(filterMenuTitle(m_universe, m_filter->factionID)));
}

} // namespace kelvara
