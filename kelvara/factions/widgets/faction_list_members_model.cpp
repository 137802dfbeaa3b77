#include "factions/widgets/faction_list_members_model.h"

#include "widgets/display_color.h"
#include "widgets/symbol_icon.h"

namespace kelvara {

FactionListMembersModel::FactionListMembersModel(FactionListEditor& editor, QObject* parent)
    : QAbstractListModel(parent), m_editor(editor), m_rows(editor.factionRows())
{
}

void FactionListMembersModel::reload()
{
    beginResetModel();
    m_rows = m_editor.factionRows();
    endResetModel();
}

void FactionListMembersModel::refreshChecks()
{
    if (!m_rows.empty())
        emit dataChanged(index(0), index(rowCount() - 1), {Qt::CheckStateRole});
}

int FactionListMembersModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant FactionListMembersModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const FactionListEditor::FactionRow& row = m_rows[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return row.name;
    case Qt::DecorationRole:
        return symbolIcon(QStringLiteral("flag.fill"), displayColor(color(row.color)));
    case Qt::CheckStateRole:
        return m_editor.isSelected(row.id) ? Qt::Checked : Qt::Unchecked;
    case ShortCodeRole:
        return row.shortCode;
    case FactionIdRole:
        return row.id;
    default:
        return {};
    }
}

bool FactionListMembersModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.row() >= rowCount() || role != Qt::CheckStateRole)
        return false;
    m_editor.setSelected(m_rows[size_t(index.row())].id, value.toInt() == Qt::Checked);
    emit dataChanged(index, index, {Qt::CheckStateRole});
    emit membersChanged();
    return true;
}

Qt::ItemFlags FactionListMembersModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemNeverHasChildren;
}

} // namespace kelvara
