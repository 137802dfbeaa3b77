#include "widgets/list_editor_model.h"

#include "widgets/symbol_icon.h"

#include <algorithm>
#include <numeric>

namespace kelvara {

ListEditorModel::ListEditorModel(ListEditorSource& source, QObject* parent)
    : QAbstractListModel(parent), m_source(source), m_count(source.count()), m_keys(sourceKeys()),
      m_texts(source.texts())
{
    m_positions.resize(size_t(m_count));
    std::iota(m_positions.begin(), m_positions.end(), 0);
    connect(&m_source, &ListEditorSource::changed, this, &ListEditorModel::reload);
}

QStringList ListEditorModel::sourceKeys() const
{
    QStringList keys;
    const int count = m_source.count();
    keys.reserve(count);
    for (int position = 0; position < count; ++position)
        keys << m_source.keyAt(position);
    return keys;
}

void ListEditorModel::reload()
{
    emit sourceAboutToBeFollowed();
    const QStringList keys = sourceKeys();
    const int before = m_count;
    const int after = int(keys.size());
    m_texts = m_source.texts();
    // The records both lists begin and end with; the rows between are removed and inserted.
    int prefix = 0;
    while (prefix < before && prefix < after && m_keys[prefix] == keys[prefix])
        ++prefix;
    int suffix = 0;
    while (suffix < before - prefix && suffix < after - prefix
           && m_keys[before - 1 - suffix] == keys[after - 1 - suffix])
        ++suffix;
    // The kept rows read their records where they now are; the others read none.
    std::fill(m_positions.begin() + prefix, m_positions.end(), -1);
    for (int i = 0; i < suffix; ++i)
        m_positions[size_t(before - suffix + i)] = after - suffix + i;
    // The line that says there are none stands in row 0 of an empty list: it is the first record
    // row removed or inserted, changed in place instead.
    const int removedFirst = prefix;
    const int removedLast = before - suffix - 1 - (after == 0 && prefix == 0 ? 1 : 0);
    if (removedLast >= removedFirst) {
        beginRemoveRows(QModelIndex(), removedFirst, removedLast);
        m_positions.erase(m_positions.begin() + removedFirst, m_positions.begin() + removedLast + 1);
        m_count -= removedLast - removedFirst + 1;
        endRemoveRows();
    }
    if (after == 0) {
        m_positions.clear();
        m_count = 0;
    }
    const int insertedFirst = prefix + (before == 0 && prefix == 0 ? 1 : 0);
    const int insertedLast = after - suffix - 1;
    if (before == 0 && after > 0) {
        m_positions = {0};
        m_count = 1;
    }
    if (insertedLast >= insertedFirst) {
        beginInsertRows(QModelIndex(), insertedFirst, insertedLast);
        std::vector<int> added(size_t(insertedLast - insertedFirst + 1));
        std::iota(added.begin(), added.end(), insertedFirst);
        m_positions.insert(m_positions.begin() + insertedFirst, added.begin(), added.end());
        m_count = after;
        endInsertRows();
    }
    m_keys = keys;
    // Any row may show other texts: the records' texts, the empty line's, the creation row's.
    emit dataChanged(index(0), index(rowCount() - 1));
    emit sourceFollowed();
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
        if (m_positions[size_t(row)] < 0)
            return {};
        return m_source.row(m_positions[size_t(row)]);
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
