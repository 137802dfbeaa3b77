/*
 * Presents the region editor's anchors to a list view without keeping a copy: the row count and
 * the texts are read from the editor on each request. A change made elsewhere therefore comes
 * first and the view is told afterwards, while a drag has to change the anchors between the begin
 * and end calls of the move.
 */
#include "features/widgets/anchor_list_model.h"

#include "features/region_editor.h"
#include "features/widgets/editor_row_list.h"

namespace kelvara {

AnchorListModel::AnchorListModel(RegionEditor& editor, QObject* parent) : QAbstractListModel(parent), m_editor(editor)
{
}

void AnchorListModel::reload()
{
    beginResetModel();
    endResetModel();
}

void AnchorListModel::retitle()
{
    // With no rows the last index would be asked for at row -1, which is no valid index.
    if (rowCount() > 0)
        emit dataChanged(index(0), index(rowCount() - 1));
}

int AnchorListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_editor.anchors().size());
}

QVariant AnchorListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const RegionAnchor& anchor = m_editor.anchors()[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return RegionEditor::anchorText(anchor);
    case EditorRowList::leadingTextRole:
        return RegionEditor::anchorNumberText(index.row());
    case EditorRowList::secondaryTextRole:
        return m_editor.anchorSystemName(anchor);
    default:
        return {};
    }
}

Qt::ItemFlags AnchorListModel::flags(const QModelIndex& index) const
{
    // The invalid index stands for the space outside the rows. The rows themselves refuse drops,
    // so a dragged anchor lands between two others and not on one.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
}

bool AnchorListModel::moveRows(const QModelIndex& sourceParent, int sourceRow, int count,
                               const QModelIndex& destinationParent, int destinationChild)
{
    const int size = rowCount();
    if (sourceParent.isValid() || destinationParent.isValid() || count <= 0 || sourceRow < 0
        || sourceRow + count > size || destinationChild < 0 || destinationChild > size)
        return false;
    // A move onto the rows' own place changes nothing, and the model must not announce it.
    if (destinationChild >= sourceRow && destinationChild <= sourceRow + count)
        return false;
    QList<int> offsets;
    for (int row = sourceRow; row < sourceRow + count; ++row)
        offsets << row;
    // The range and the destination both count from before the move: with five rows, moving 1 and
    // 2 to 5 gives the order 0, 3, 4, 1, 2.
    beginMoveRows(QModelIndex(), sourceRow, sourceRow + count - 1, QModelIndex(), destinationChild);
    m_editor.moveAnchors(offsets, destinationChild);
    endMoveRows();
    // The numbers of every row between the two places changed.
    emit dataChanged(index(0), index(size - 1));
    emit anchorsMoved();
    return true;
}

} // namespace kelvara
