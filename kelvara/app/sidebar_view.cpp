/*
 * Turns a SidebarContent into a flat list of rows, and clicks, keys and selection changes back
 * into two signals. setContent() stores its own copy of the content and fills the model and m_rows
 * in step, so a list row number leads straight to its sidebar row. Selecting an entry reports its
 * destination, while a group header only asks to be toggled: its chevron changes when setContent()
 * is called again with the new state. The text and geometry queries ask the same delegate that
 * paints the rows.
 */
#include "app/sidebar_view.h"

#include "app/sidebar_item_delegate.h"
#include "widgets/display_color.h"
#include "widgets/form_kit.h"
#include "widgets/symbol_icon.h"

#include <QMouseEvent>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStandardItemModel>

namespace kelvara {

SidebarView::SidebarView(QWidget* parent) : QListView(parent), m_model(new QStandardItemModel(this))
{
    setModel(m_model);
    setItemDelegate(new SidebarItemDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFrameShape(QFrame::NoFrame);
    setIconSize(QSize(18, 18));
    setMouseTracking(true);
    setUniformItemSizes(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The delegate cuts each row in its text's own direction; the style must not cut it again.
    setTextElideMode(Qt::ElideNone);
    viewport()->setAutoFillBackground(false);

    // Has to follow setModel(), which gives the view a new selection model; a connection made
    // earlier would listen to the old one.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &SidebarView::onSelectionChanged);
    connect(this, &QListView::clicked, this, &SidebarView::onClicked);
}

void SidebarView::setContent(const SidebarContent& content, const std::optional<ControlDestination>& selection)
{
    // Restoring the selection below raises selectionChanged, which onSelectionChanged() ignores
    // while this flag is set; otherwise a refresh would be reported as the user's choice.
    m_rebuilding = true;
    const int scrolled = verticalScrollBar()->value();
    // Keyboard focus stays on a group header that was just opened or closed.
    const SidebarRow* current = sidebarRow(currentIndex().row());
    const bool onGroup = current && current->kind == SidebarRow::Kind::groupHeader && current->category;
    // The group is copied out now because `current` points into m_content, which the next
    // assignment replaces. The fallback value is a mere filler, read only when onGroup is true.
    const FactionCategory currentGroup = onGroup ? *current->category : FactionCategory::other;
    m_content = content;
    m_rows.clear();
    m_model->clear();

    QFont sectionFont = font();
    sectionFont.setPointSizeF(sectionFont.pointSizeF() * 0.85);
    sectionFont.setBold(true);
    const QColor sectionColour = secondaryTextColor(palette());

    // Walks the stored copy, not the parameter, because m_rows keeps the addresses of these rows.
    // Changing m_content without refilling m_rows would leave those pointers dangling.
    for (const SidebarSection& section : m_content.sections) {
        auto* title = new QStandardItem(section.title);
        title->setFlags(Qt::ItemIsEnabled);
        title->setFont(sectionFont);
        title->setForeground(sectionColour);
        title->setData(true, SidebarItemDelegate::SectionTitleRole);
        m_model->appendRow(title);
        // The null keeps m_rows aligned with the model: a section of two rows followed by another
        // section gives null, row, row, null for list rows 0 to 3.
        m_rows.push_back(nullptr);

        for (const SidebarRow& row : section.rows) {
            auto* item = new QStandardItem(row.title);
            const QColor colour = row.symbolColor ? displayColor(color(*row.symbolColor)) : QColor();
            item->setIcon(symbolIcon(row.symbol, colour));
            QFont rowFont = font();
            rowFont.setBold(row.bold);
            item->setFont(rowFont);
            item->setData(row.indent, SidebarItemDelegate::IndentRole);
            if (row.kind == SidebarRow::Kind::groupHeader) {
                item->setFlags(Qt::ItemIsEnabled);
                item->setData(row.expanded ? QStringLiteral("chevron.down") : QStringLiteral("chevron.right"),
                              SidebarItemDelegate::TrailingSymbolRole);
            } else {
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            }
            m_model->appendRow(item);
            m_rows.push_back(&row);
        }
    }

    if (selection) {
        const int row = rowOf(*selection);
        if (row >= 0) {
            const QModelIndex index = m_model->index(row, 0);
            selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        }
    }
    // Comes after the selection, which moves the current index too. NoUpdate returns the focus to
    // the header and leaves the selected entry selected.
    if (onGroup)
        selectionModel()->setCurrentIndex(m_model->index(rowOfGroup(currentGroup), 0),
                                          QItemSelectionModel::NoUpdate);
    // Making a row current can scroll it into view, so the old position is put back last; the
    // scroll bar limits it to its range if the list became shorter.
    verticalScrollBar()->setValue(scrolled);
    m_rebuilding = false;
}

int SidebarView::rowOf(const ControlDestination& destination) const
{
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i] && m_rows[i]->destination && leadsToSameEntry(*m_rows[i]->destination, destination))
            return int(i);
    return -1;
}

int SidebarView::rowOfGroup(FactionCategory category) const
{
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i] && m_rows[i]->kind == SidebarRow::Kind::groupHeader && m_rows[i]->category == category)
            return int(i);
    return -1;
}

const SidebarRow* SidebarView::sidebarRow(int row) const
{
    // An invalid index has row -1, so callers can pass currentIndex().row() unchecked. The sign is
    // tested before the cast, which would turn -1 into a huge number.
    return row >= 0 && size_t(row) < m_rows.size() ? m_rows[size_t(row)] : nullptr;
}

std::optional<ControlDestination> SidebarView::selectedDestination() const
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return std::nullopt;
    const SidebarRow* row = sidebarRow(selected.first().row());
    return row ? row->destination : std::nullopt;
}

QStyleOptionViewItem SidebarView::rowDrawOption(const QModelIndex& index) const
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // visualRect() gives viewport coordinates that follow scrolling, so a rectangle derived from
    // this option is outdated once the list scrolls or changes width.
    option.rect = visualRect(index);
    return option;
}

const SidebarItemDelegate& SidebarView::rowDelegate() const
{
    // The unchecked cast relies on the constructor having installed a SidebarItemDelegate; with
    // another kind of delegate on the view it would be undefined behaviour.
    return *static_cast<const SidebarItemDelegate*>(itemDelegate());
}

QString SidebarView::shownText(int row) const
{
    const QModelIndex index = m_model->index(row, 0);
    return index.isValid() ? rowDelegate().shownText(rowDrawOption(index), index) : QString();
}

QRect SidebarView::chevronRect(int row) const
{
    const QModelIndex index = m_model->index(row, 0);
    return index.isValid() ? rowDelegate().chevronRect(rowDrawOption(index), index) : QRect();
}

QRect SidebarView::textRect(int row) const
{
    const QModelIndex index = m_model->index(row, 0);
    return index.isValid() ? rowDelegate().textRect(rowDrawOption(index), index) : QRect();
}

QItemSelectionModel::SelectionFlags SidebarView::selectionCommand(const QModelIndex& index,
                                                                  const QEvent* event) const
{
    // Titles and group headers take clicks without touching the selection.
    if (index.isValid() && !(index.flags() & Qt::ItemIsSelectable))
        return QItemSelectionModel::NoUpdate;
    // A click beside the rows keeps the selection; only a control-click on the row clears it.
    if (!index.isValid() && event && event->type() == QEvent::MouseButtonPress)
        return QItemSelectionModel::NoUpdate;
    return QListView::selectionCommand(index, event);
}

void SidebarView::keyPressEvent(QKeyEvent* event)
{
    // Looks at the current row, not the selected one, since a group header can have the focus but
    // cannot be selected.
    const SidebarRow* row = sidebarRow(currentIndex().row());
    const bool toggles = event->key() == Qt::Key_Space || event->key() == Qt::Key_Return
                         || event->key() == Qt::Key_Enter;
    if (toggles && row && row->kind == SidebarRow::Kind::groupHeader && row->category) {
        emit groupToggled(*row->category);
        return;
    }
    QListView::keyPressEvent(event);
}

void SidebarView::onSelectionChanged()
{
    if (m_rebuilding)
        return;
    emit destinationChosen(selectedDestination());
}

void SidebarView::onClicked(const QModelIndex& index)
{
    const SidebarRow* row = sidebarRow(index.row());
    // The category is passed by value and `row` is not used afterwards, so a receiver may call
    // setContent() at once, although that destroys the row.
    if (row && row->kind == SidebarRow::Kind::groupHeader && row->category)
        emit groupToggled(*row->category);
}

} // namespace kelvara
