/*
 * Shows assets as rows sized to fit without scrolling, and turns keys and menu picks into delete
 * requests. Filling a row stores the two texts AssetRowDelegate draws; the height is then fixed
 * from that delegate's size hints. Nothing is deleted here: the signals carry row positions, and
 * FactionAssetsSection removes the assets and fills the list again.
 */
#include "factions/widgets/asset_list_view.h"

#include "factions/widgets/asset_row_delegate.h"
#include "widgets/symbol_icon.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>

namespace kelvara {

AssetListView::AssetListView(QWidget* parent) : QListWidget(parent)
{
    setItemDelegate(new AssetRowDelegate(this));
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void AssetListView::setAssets(const std::vector<FactionAsset>& assets)
{
    // The selection and the current row go with the old items.
    clear();
    for (const FactionAsset& asset : assets) {
        const FactionEditor::AssetRowLabel label = FactionEditor::assetRowLabel(asset);
        // The list as parent appends the item and owns it.
        auto* item = new QListWidgetItem(label.name, this);
        item->setData(DetailRole, label.detail);
    }
    fitHeight();
}

std::set<qsizetype> AssetListView::selectedPositions() const
{
    // The set is sorted, so its first element is the topmost selected row, which
    // FactionAssetsSection::deletePositions relies on.
    std::set<qsizetype> positions;
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    for (const QModelIndex& index : selected)
        positions.insert(index.row());
    return positions;
}

QMenu* AssetListView::makeContextMenu(int row)
{
    auto* menu = new QMenu(this);
    QAction* remove = menu->addAction(symbolIcon(QStringLiteral("trash"), QColor(Qt::red)), QStringLiteral("Delete"));
    connect(remove, &QAction::triggered, this, [this, row] { emit deleteRequested(row); });
    return menu;
}

void AssetListView::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) && event->modifiers() == Qt::NoModifier) {
        const std::set<qsizetype> positions = selectedPositions();
        // Without a selection the key goes on to the base class, so no request carries an empty
        // set.
        if (!positions.empty()) {
            emit deleteSelectedRequested(positions);
            return;
        }
    }
    QListWidget::keyPressEvent(event);
}

void AssetListView::contextMenuEvent(QContextMenuEvent* event)
{
    // The menu key asks for the current row's menu; a click for the row under the pointer.
    const bool fromKeyboard = event->reason() == QContextMenuEvent::Keyboard;
    const QModelIndex index = fromKeyboard ? currentIndex() : indexAt(viewport()->mapFromGlobal(event->globalPos()));
    if (!index.isValid())
        return;
    QMenu* menu = makeContextMenu(index.row());
    // popup returns at once, so the menu has to delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(fromKeyboard ? viewport()->mapToGlobal(visualRect(index).bottomLeft()) : event->globalPos());
}

void AssetListView::fitHeight()
{
    // Three rows of 38 pixels in a frame 1 pixel wide give 3 * 38 + 2 * 1 = 116.
    int rows = 0;
    for (int i = 0; i < count(); ++i)
        rows += sizeHintForRow(i);
    setFixedHeight(rows + 2 * frameWidth());
}

} // namespace kelvara
