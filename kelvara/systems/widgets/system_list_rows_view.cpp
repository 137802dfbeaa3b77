/*
 * Limits how often the rows are laid out: data changes that keep the sizes bypass QListView's
 * handling, while contents wider than the viewport cause one more layout.
 */
#include "systems/widgets/system_list_rows_view.h"

#include "systems/widgets/system_list_row_delegate.h"

#include <QStyleOptionViewItem>

namespace kelvara {

void SystemListRowsView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                     const QList<int>& roles)
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // The cast gives null for another kind of delegate, which then gets QListView's full handling.
    const auto* rows = qobject_cast<const SystemListRowDelegate*>(itemDelegate());
    // QListView's own handling only adds the new layout of all rows to the repaint.
    if (rows && topLeft.isValid() && bottomRight.isValid()
        && rows->keepsSizes(option, topLeft.row(), bottomRight.row()))
        QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
    else
        QListView::dataChanged(topLeft, bottomRight, roles);
}

void SystemListRowsView::updateGeometries()
{
    QListView::updateGeometries();
    // `doItemsLayout` calls this method again, so the flag ends the recursion even if the contents
    // stay too wide.
    if (m_layingOut || contentsSize().width() <= viewport()->width())
        return;
    m_layingOut = true;
    doItemsLayout();
    m_layingOut = false;
}

} // namespace kelvara
