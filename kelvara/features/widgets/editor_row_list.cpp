/*
 * Turns the context menu and the delete keys into signals that carry row numbers, and never
 * touches the model's data itself. The owner has to remove the entries and refresh the model.
 */
#include "features/widgets/editor_row_list.h"

#include "features/widgets/editor_row_delegate.h"
#include "widgets/symbol_icon.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>

#include <algorithm>
#include <memory>

namespace kelvara {

EditorRowList::EditorRowList(QWidget* parent) : QListView(parent)
{
    // A view does not own its delegate; the parent given here is what frees it.
    setItemDelegate(new EditorRowDelegate(this));
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setUniformItemSizes(true);
}

QMenu* EditorRowList::makeRowMenu(int row)
{
    if (!model() || row < 0 || row >= model()->rowCount())
        return nullptr;
    auto* menu = new QMenu(this);
    QAction* remove = menu->addAction(symbolIcon(QStringLiteral("trash"), QColor(0xd7, 0x30, 0x2a)),
                                      QStringLiteral("Delete"));
    remove->setObjectName(QStringLiteral("deleteRow"));
    // The row is fixed when the menu is made, so a later change of the current row does not
    // redirect the deletion.
    connect(remove, &QAction::triggered, this, [this, row] { emit deleteRowChosen(row); });
    return menu;
}

void EditorRowList::contextMenuEvent(QContextMenuEvent* event)
{
    QModelIndex index = indexAt(viewport()->mapFrom(this, event->pos()));
    if (event->reason() == QContextMenuEvent::Keyboard)
        index = currentIndex();
    // The menu is also a child of the list, which would keep each opened one until the list dies;
    // this frees it on return.
    std::unique_ptr<QMenu> menu(index.isValid() ? makeRowMenu(index.row()) : nullptr);
    if (menu) {
        menu->exec(event->reason() == QContextMenuEvent::Keyboard
                       ? viewport()->mapToGlobal(visualRect(index).center())
                       : event->globalPos());
    }
    event->accept();
}

void EditorRowList::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) && event->modifiers() == Qt::NoModifier) {
        QList<int> positions;
        for (const QModelIndex& index : selectionModel()->selectedIndexes())
            positions << index.row();
        // The selection's order is not that of the rows, and the signal promises ascending
        // positions.
        std::sort(positions.begin(), positions.end());
        if (!positions.isEmpty())
            emit deleteRowsRequested(positions);
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}

} // namespace kelvara
