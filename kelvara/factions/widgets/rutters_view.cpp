#include "factions/widgets/rutters_view.h"

#include "factions/rutter_list.h"
#include "factions/widgets/rutter_editing_view.h"
#include "model/zozuvuzez_universe.h"
#include "widgets/collection_list_source.h"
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

namespace kelvara {

namespace {

using RutterListSource = CollectionListSource<Rutter>;

// `records` gives the rutters that pass the screen's filter and search, from rows that follow the
// changes of the rutters, factions and hexes.
// `listsAll` tells whether the filter and the search let every rutter through, in order.
ListEditorSource* rutterSource(ZozuvuzezUniverse& universe,
                               std::function<std::vector<Rutter>(const RutterListRows&)> records,
                               std::function<bool()> listsAll)
{
    auto rows = std::make_shared<RutterListRows>(universe);
    RutterListSource::Binding binding;
    binding.texts = [&universe] { return rutterListTexts(universe); };
    binding.records = [rows, records = std::move(records)] { return records(*rows); };
    binding.row = [&universe, rows](const Rutter& rutter) {
        const RutterRow* made = rows->row(rutter.id);
        const RutterRow row = made ? *made : rutterRow(universe, rutter);
        return ListEditorSource::Row{row.owner,
                                     {{row.addresses, ListEditorSource::TextStyle::caption},
                                      {row.systems, ListEditorSource::TextStyle::caption},
                                      {row.age, ListEditorSource::TextStyle::caption2}},
                                     ListEditorSource::Swatch::square,
                                     displayColor(color(row.swatch))};
    };
    binding.makeEditor = [&universe](const std::optional<Rutter>& rutter) -> QWidget* {
        return new RutterEditingView(universe, rutter);
    };
    binding.deleteRecord = [&universe](const Rutter& rutter) { deleteRutter(universe, rutter.id); };
    // Only the Delete key deletes by position, and this screen leaves it off.
    binding.deleteRows = [](const QList<int>&) {};
    auto* source = new RutterListSource(std::move(binding));
    // Owner names and colours, system names and the vocabulary show in the rows and texts.
    QObject::connect(&universe, &ZozuvuzezUniverse::ruttersChanged, source,
                     [&universe, rows, source, listsAll](const CollectionChange& change) {
                         rows->followRutters(change);
                         if (listsAll())
                             source->follow(change, universe.rutters());
                         else
                             source->refresh();
                     });
    // The filter keeps rutters by their owner's identifier, which no change of the factions
    // changes; the search looks in the system names.
    QObject::connect(&universe, &ZozuvuzezUniverse::factionsChanged, source, [rows, source] {
        rows->followFactions();
        source->retext();
    });
    QObject::connect(&universe, &ZozuvuzezUniverse::dataChanged, source, [rows, source, listsAll] {
        rows->followHexes();
        if (listsAll())
            source->retext();
        else
            source->refresh();
    });
    return source;
}

} // namespace

RuttersView::RuttersView(ZozuvuzezUniverse& universe, QWidget* parent)
    : RuttersView(universe, std::make_shared<Filter>(), parent)
{
}

RuttersView::RuttersView(ZozuvuzezUniverse& universe, std::shared_ptr<Filter> filter, QWidget* parent)
    : ListEditorScreen(rutterSource(
                           universe,
                           [filter](const RutterListRows& rows) {
                               return rows.filtered(filter->factionID, filter->searchText);
                           },
                           [filter] { return !filter->factionID && filter->searchText.trimmed().isEmpty(); }),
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
    m_search->setFrame(false);
    m_search->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_search->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; }"));
    m_clearSearch->setObjectName(QStringLiteral("clearSearch"));
    m_clearSearch->setIcon(symbolIcon(QStringLiteral("xmark.circle.fill"), secondary));
    m_clearSearch->setAutoRaise(true);
    m_clearSearch->setCursor(Qt::ArrowCursor);
    m_clearSearch->setToolTip(QStringLiteral("Clear"));
    m_clearSearch->setFocusPolicy(Qt::NoFocus);
    m_clearSearch->setVisible(false);
    auto* glass = new QToolButton;
    glass->setIcon(symbolIcon(QStringLiteral("magnifyingglass"), secondary));
    glass->setAutoRaise(true);
    glass->setEnabled(true);
    glass->setFocusPolicy(Qt::NoFocus);
    glass->setAttribute(Qt::WA_TransparentForMouseEvents);

    // The magnifying glass, the field and the clear button on one rounded, lightly filled band.
    auto* searchBand = new QFrame;
    searchBand->setObjectName(QStringLiteral("searchBand"));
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
    dividerPalette.setColor(QPalette::WindowText, dividerPalette.color(QPalette::Mid));
    divider->setPalette(dividerPalette);

    addAboveList(filterRow);
    addAboveList(searchRow);
    addAboveList(divider);

    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_filter->searchText = text;
        m_clearSearch->setVisible(!text.isEmpty());
        applyFilter();
    });
    connect(m_clearSearch, &QToolButton::clicked, this, [this] { m_search->clear(); });
    connect(&universe, &ZozuvuzezUniverse::factionsChanged, this, &RuttersView::refreshFilterTitle);

    refreshFilterTitle();
}

const std::optional<QUuid>& RuttersView::factionFilterID() const
{
    return m_filter->factionID;
}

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
        if (m_filter->factionID == faction.id)
            item->setIcon(check);
        const QUuid id = faction.id;
        connect(item, &QAction::triggered, this, [this, id] { setFactionFilterID(id); });
    }
}

void RuttersView::applyFilter()
{
    static_cast<RutterListSource&>(source()).refresh();
}

void RuttersView::refreshFilterTitle()
{
    m_filterButton->setText(menuText(filterMenuTitle(m_universe, m_filter->factionID)));
}

} // namespace kelvara
