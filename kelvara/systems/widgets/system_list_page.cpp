/*
 * Shows the saved systems as a list that can be searched, sorted and filtered, and swaps the list
 * for a placeholder when there is nothing to show. The search field, the two menus and a row's
 * delete action change the model, not the view. The model answers with rowsRefreshed, on which
 * showContent picks the placeholder or the list and shows or hides the toolbar's items. A chosen
 * row leaves the page as hexChosen, for the host to act on. The model's records and the row sizes
 * belong to a SystemListMemory, which has to outlive the list and its delegate.
 */
#include "systems/widgets/system_list_page.h"

#include "model/zozuvuzez_universe.h"
#include "systems/system_list_model.h"
#include "systems/widgets/system_list_memory.h"
#include "systems/widgets/system_list_row_delegate.h"
#include "systems/widgets/system_list_rows_view.h"
#include "widgets/dice_button.h"
#include "widgets/empty_state.h"
#include "widgets/menu_button.h"
#include "widgets/open_window_action.h"
#include "widgets/symbol_icon.h"

#include <QActionGroup>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace kelvara {

namespace {

MenuButton* menuButton(const QString& text, const QString& symbol, QMenu* menu, const QString& name)
{
    auto* button = new MenuButton(text, menu);
    button->setObjectName(name);
    button->setIcon(symbolIcon(symbol));
    button->setAccessibleName(text);
    return button;
}

// Searching for abc gives the title No Results for “abc”. An empty text gives empty quotes, which
// serve only as the first title until showContent sets the real one.
QString noResultsTitle(const QString& searchText)
{
    return QStringLiteral("No Results for “%1”").arg(searchText);
}

} // namespace

// Qt destroys children in the order they were added. The memory becomes a child only after the
// other constructor has added the model and the list, so both are gone before the records and
// sizes they borrow.
SystemListPage::SystemListPage(ZozuvuzezUniverse& universe, OpenWindowAction& openWindow, RandomSource& random,
                               QWidget* parent)
    : SystemListPage(*new SystemListMemory(universe), openWindow, random, parent)
{
    // The memory made for this page alone goes with it, after the list.
    m_memory->setParent(this);
}

SystemListPage::SystemListPage(SystemListMemory& memory, OpenWindowAction& openWindow, RandomSource& random,
                               QWidget* parent)
    : QWidget(parent), m_memory(&memory), m_model(new SystemListModel(memory.records(), this)), m_random(random),
      m_toolbar(new QWidget),
      m_search(new QLineEdit), m_uwpReference(new QPushButton(QStringLiteral("UWP Reference"))),
      m_dice(new DiceButton), m_sortMenu(new QMenu(this)), m_subsectorMenu(new QMenu(this)),
      m_content(new QStackedWidget),
      m_noSystems(new EmptyState(QStringLiteral("tray"), QStringLiteral("No Systems Saved"),
                                 QStringLiteral("Generate a system and tap Save to add it here."))),
      m_noResults(new EmptyState(QStringLiteral("magnifyingglass"), noResultsTitle(QString()),
                                 QStringLiteral("Check the spelling or try a new search."))),
      m_list(new SystemListRowsView)
{
    setWindowTitle(QStringLiteral("Systems"));
    // Both menu buttons are made here and not in the initializer list: the class declares them
    // before their menus, so there they would be given menu pointers not yet set.
    m_sort = menuButton(QStringLiteral("Sort"), QStringLiteral("arrow.up.arrow.down"), m_sortMenu,
                        QStringLiteral("sortButton"));
    m_subsector = menuButton(QStringLiteral("Subsector"), QStringLiteral("line.3.horizontal.decrease.circle"),
                             m_subsectorMenu, QStringLiteral("subsectorButton"));

    m_search->setObjectName(QStringLiteral("searchField"));
    m_search->setPlaceholderText(QStringLiteral("Search systems"));
    m_search->setClearButtonEnabled(true);
    m_search->addAction(symbolIcon(QStringLiteral("magnifyingglass")), QLineEdit::LeadingPosition);
    m_search->setMinimumWidth(200);
    connect(m_search, &QLineEdit::textChanged, m_model, &SystemListModel::setSearchText);
    connect(m_model, &SystemListModel::searchTextChanged, this, [this](const QString& text) {
        // Field and model update each other. The comparison stops the echo of the user's own
        // typing, since setText would move the cursor to the end and drop the undo history.
        if (m_search->text() != text)
            m_search->setText(text);
    });
    // Down from the search field goes to the first row.
    m_search->installEventFilter(this);

    m_uwpReference->setObjectName(QStringLiteral("uwpReferenceButton"));
    // The action is captured by reference, so it must live as long as the page, as must the random
    // source held in m_random.
    connect(m_uwpReference, &QPushButton::clicked, this,
            [&openWindow] { openWindow.open(windowid::uwpReference); });
    m_dice->setObjectName(QStringLiteral("diceButton"));
    m_dice->setAccessibleName(QStringLiteral("Random System"));
    connect(m_dice, &QToolButton::clicked, this, [this] { m_model->pickRandomSystem(m_random); });

    m_sortMenu->addSection(QStringLiteral("Sort By"));
    // An action group is exclusive by default, so checking one order unchecks the one before.
    auto* sortGroup = new QActionGroup(m_sortMenu);
    for (SystemSort order : allSystemSorts) {
        QAction* action = m_sortMenu->addAction(rawValue(order));
        action->setCheckable(true);
        action->setChecked(order == m_model->sortOrder());
        sortGroup->addAction(action);
        // The order is captured by value because the loop variable is gone when the user picks.
        // Only a user's pick emits triggered, so setChecked above does not sort the model.
        connect(action, &QAction::triggered, m_model, [this, order] { m_model->setSortOrder(order); });
    }
    // The subsectors are those of the moment the menu opens.
    connect(m_subsectorMenu, &QMenu::aboutToShow, this, &SystemListPage::fillSubsectorMenu);

    auto* toolbarLayout = new QHBoxLayout(m_toolbar);
    toolbarLayout->setContentsMargins(0, 0, 0, 0);
    toolbarLayout->addWidget(m_search, 1);
    toolbarLayout->addWidget(m_uwpReference);
    toolbarLayout->addWidget(m_dice);
    toolbarLayout->addWidget(m_sort);
    toolbarLayout->addWidget(m_subsector);

    m_list->setObjectName(QStringLiteral("systemList"));
    m_list->setModel(m_model);
    // A view does not own its delegate, so the list is made its parent. This constructor of the
    // delegate borrows the memory's sizes and connects nothing to keep them current.
    m_list->setItemDelegate(new SystemListRowDelegate(*m_model, memory.sizes(), m_list));
    // Row heights differ with notes, named worlds and rutters; uniform sizes would give every row
    // the height of the first.
    m_list->setUniformItemSizes(false);
    // All rows are measured in one pass: a list laid out in batches paints no row before its last
    // batch, and the rows' measuring is cheap enough for charted space (see SystemListRowDelegate).
    m_list->setLayoutMode(QListView::SinglePass);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    m_list->setFrameShape(QFrame::NoFrame);
    connect(m_list, &QListView::customContextMenuRequested, this, &SystemListPage::openRowMenu);
    // Shared by both signals below: clicked serves the pointer and activated the Enter key.
    auto choose = [this](const QModelIndex& index) {
        if (index.isValid())
            emit hexChosen(m_model->hex(index.row()));
    };
    connect(m_list, &QListView::clicked, this, choose);
    connect(m_list, &QListView::activated, this, choose);

    m_noSystems->setObjectName(QStringLiteral("noSystems"));
    m_noResults->setObjectName(QStringLiteral("noResults"));
    m_content->addWidget(m_noSystems);
    m_content->addWidget(m_noResults);
    m_content->addWidget(m_list);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_content);

    connect(m_model, &SystemListModel::rowsRefreshed, this, &SystemListPage::showContent);
    // The model was filled before the connection above existed, so the first state has to be
    // chosen by hand.
    showContent();
}

// Takes the Down key only while the list is showing, when there is a first row to go to. Returning
// true keeps the key from the search field; other events pass on.
bool SystemListPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_search && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down && m_content->currentWidget() == m_list) {
        m_list->setFocus(Qt::TabFocusReason);
        // Set after the focus, so that the first row replaces whichever row was current before.
        m_list->setCurrentIndex(m_model->index(0));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

QWidget* SystemListPage::content() const
{
    return m_content->currentWidget();
}

// The empty universe is tested first because it has no rows either, and would otherwise pass for a
// search without matches.
void SystemListPage::showContent()
{
    const bool empty = m_model->universeIsEmpty();
    // An empty universe has no toolbar.
    for (QWidget* item : {static_cast<QWidget*>(m_search), static_cast<QWidget*>(m_uwpReference),
                          static_cast<QWidget*>(m_dice), static_cast<QWidget*>(m_sort),
                          static_cast<QWidget*>(m_subsector)})
        item->setVisible(!empty);
    if (empty) {
        m_content->setCurrentWidget(m_noSystems);
    } else if (m_model->rowCount() == 0) {
        // The label is found by its object name inside the placeholder. If that name changes, the
        // old title simply stays.
        if (auto* title = m_noResults->findChild<QLabel*>(QStringLiteral("placeholderTitle")))
            title->setText(noResultsTitle(m_model->searchText()));
        m_content->setCurrentWidget(m_noResults);
    } else {
        m_content->setCurrentWidget(m_list);
    }
}

void SystemListPage::fillSubsectorMenu()
{
    // Clearing also deletes the menu's old actions and removes its heading, so both are made again
    // at each opening.
    m_subsectorMenu->clear();
    m_subsectorMenu->addSection(QStringLiteral("Subsector"));
    auto* group = new QActionGroup(m_subsectorMenu);
    auto add = [&](const QString& text, const std::optional<SubsectorKey>& key) {
        QAction* action = m_subsectorMenu->addAction(text);
        action->setCheckable(true);
        // Both sides are optional: without a filter, nullopt equals nullopt and All Subsectors is
        // checked.
        action->setChecked(key == m_model->subsectorFilter());
        group->addAction(action);
        // The key is copied into the connection, as the parameter is gone long before the user
        // picks.
        connect(action, &QAction::triggered, m_model, [this, key] { m_model->setSubsectorFilter(key); });
    };
    add(QStringLiteral("All Subsectors"), std::nullopt);
    for (const SubsectorKey& key : m_model->subsectorKeys())
        add(key.label(), key);
}

QMenu* SystemListPage::makeRowMenu(const HexData& hex)
{
    auto* menu = new QMenu;
    QAction* remove = menu->addAction(symbolIcon(QStringLiteral("trash"), QColor(Qt::red)),
                                      QStringLiteral("Delete System"));
    // Keeps the record's id and not its row or a reference, so the deletion still means the same
    // system if the rows change while the menu is open.
    connect(remove, &QAction::triggered, m_model, [this, id = hex.id] { m_model->deleteSystem(id); });
    return menu;
}

void SystemListPage::openRowMenu(const QPoint& position)
{
    const QModelIndex index = m_list->indexAt(position);
    if (!index.isValid())
        return;
    // popup returns at once, so the menu cannot live on the stack. The page owns it as the caller
    // of makeRowMenu and has it deleted on closing.
    QMenu* menu = makeRowMenu(m_model->hex(index.row()));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The position is in the viewport's coordinates, as indexAt expects too, so it is mapped from
    // the viewport and not from the list.
    menu->popup(m_list->viewport()->mapToGlobal(position));
}

} // namespace kelvara
