#include "widgets/list_editor_model.h"

#include "widgets/symbol_icon.h"

namespace kelvara {

ListEditorModel::ListEditorModel(ListEditorSource& source, QObject* parent)
    : QAbstractListModel(parent), m_source(source), m_count(source.count()), m_texts(source.texts())
{
    connect(&m_source, &ListEditorSource::changed, this, &ListEditorModel::reload);
}

void ListEditorModel::reload()
{
    beginResetModel();
    m_count = m_source.count();
    m_texts = m_source.texts();
    endResetModel();
}

int ListEditorModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    // The records or the line that says there are none, then the creation row.
    return (m_count > 0 ? m_count : 1) + 1;
}

ListEditorModel::RowKind ListEditorModel::kind(int row) const
{
    if (row == creationRow())
        return RowKind::creation;
    return m_count > 0 ? RowKind::record : RowKind::emptyList;
}

ListEditorSource::Row ListEditorModel::rowContent(int row) const
{
    switch (kind(row)) {
    case RowKind::record:
        return m_source.row(row);
    case RowKind::emptyList:
        return ListEditorSource::Row{m_texts.emptyList, {}, ListEditorSource::Swatch::none, QColor()};
    case RowKind::creation:
        break;
    }
    return ListEditorSource::Row{m_texts.creationRow, {}, ListEditorSource::Swatch::none, QColor()};
}

QVariant ListEditorModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return rowContent(index.row()).title;
    case Qt::DecorationRole:
        if (kind(index.row()) == RowKind::creation)
            return symbolIcon(QStringLiteral("plus"));
        return {};
    default:
        return {};
    }
}

Qt::ItemFlags ListEditorModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // The line that says there are no records is neither selectable nor reachable by the keys.
    if (kind(index.row()) == RowKind::emptyList)
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

} // namespace kelvara
