/*
 * Gives a list view read-only rows over the nebula editor's hexes, fetched from the editor on each
 * request, so the editor must change before the view is told to read again.
 */
#include "features/widgets/hex_list_model.h"

#include "features/nebula_editor.h"
#include "features/widgets/editor_row_list.h"

namespace kelvara {

HexListModel::HexListModel(const NebulaEditor& editor, QObject* parent) : QAbstractListModel(parent), m_editor(editor)
{
}

void HexListModel::reload()
{
    beginResetModel();
    endResetModel();
}

void HexListModel::retitle()
{
    if (rowCount() > 0)
        emit dataChanged(index(0), index(rowCount() - 1));
}

int HexListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_editor.hexes().size());
}

QVariant HexListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const GalacticCoordinates& hex = m_editor.hexes()[size_t(index.row())];
    if (role == Qt::DisplayRole)
        return hex.description();
    if (role == EditorRowList::secondaryTextRole)
        return m_editor.hexSystemName(hex);
    // The number role ends here too, and without a number the row delegate reserves no column for
    // it.
    return {};
}

} // namespace kelvara
