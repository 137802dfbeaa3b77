/*
 * Keeps a copy of the editor's faction rows and presents it as a flat, checkable list. Check
 * states are not copied: they are read from the editor at each request, and a tick is written
 * there before the views are told. A reload compares the copy with the editor's current rows and
 * turns the difference into removals, insertions and changes in place, moving as few rows as it
 * can.
 */
#include "factions/widgets/faction_list_members_model.h"

#include "widgets/display_color.h"
#include "widgets/symbol_icon.h"

#include <QHash>

#include <algorithm>
#include <utility>

namespace kelvara {

namespace {

// Marks one longest run of entries whose values increase, among the entries that are not negative.
std::vector<bool> longestIncreasingRun(const std::vector<int>& values)
{
    // The entry that ends the run of each length with the smallest value, and each entry's
    // predecessor in the run it ends.
    std::vector<int> ends;
    // For {2, 0, 1, -1, 3}, the 0 takes the place of the 2 as the best run of length one, then 1
    // and 3 extend it. Walking back from the last entry marks 3, 1 and 0, giving {no, yes, yes,
    // no, yes}.
    std::vector<int> previous(values.size(), -1);
    for (int i = 0; i < int(values.size()); ++i) {
        if (values[size_t(i)] < 0)
            continue;
        // The values behind ends rise strictly, which is what allows a binary search. An entry
        // equal to an existing end replaces it and does not lengthen the run.
        const auto at = std::lower_bound(ends.begin(), ends.end(), values[size_t(i)],
                                         [&](int end, int value) { return values[size_t(end)] < value; });
        if (at != ends.begin())
            previous[size_t(i)] = *(at - 1);
        if (at == ends.end())
            ends.push_back(i);
        else
            *at = i;
    }
    std::vector<bool> marked(values.size(), false);
    for (int i = ends.empty() ? -1 : ends.back(); i >= 0; i = previous[size_t(i)])
        marked[size_t(i)] = true;
    return marked;
}

// Each row's identifier and how many rows before it have the same one, which tells rows with
// one identifier apart.
std::vector<std::pair<QUuid, int>> rowKeys(const std::vector<FactionListEditor::FactionRow>& rows)
{
    std::vector<std::pair<QUuid, int>> keys;
    keys.reserve(rows.size());
    // A missing identifier starts at 0, so the identifiers A, B, A give (A, 0), (B, 0), (A, 1). No
    // two keys are equal, and each row can be looked up on its own.
    QHash<QUuid, int> seen;
    for (const FactionListEditor::FactionRow& row : rows)
        keys.emplace_back(row.id, seen[row.id]++);
    return keys;
}

} // namespace

FactionListMembersModel::FactionListMembersModel(FactionListEditor& editor, QObject* parent)
    : QAbstractListModel(parent), m_editor(editor), m_rows(editor.factionRows())
{
}

void FactionListMembersModel::reload()
{
    const std::vector<FactionListEditor::FactionRow> rows = m_editor.factionRows();
    const std::vector<std::pair<QUuid, int>> keys = rowKeys(rows);
    QHash<std::pair<QUuid, int>, int> positions;
    for (int position = 0; position < int(keys.size()); ++position)
        positions.insert(keys[size_t(position)], position);
    // Where each row is now, -1 for a faction that went. The rows of the longest run that kept its
    // order stay; the others are removed and, if still there, inserted where they now stand.
    std::vector<int> moved;
    for (const auto& key : rowKeys(m_rows))
        moved.push_back(positions.value(key, -1));
    // If A B C D becomes B E A D, moved is {2, 0, -1, 3} and B and D are kept. C and A are
    // removed, then E and A are inserted together at positions 1 to 2.
    const std::vector<bool> kept = longestIncreasingRun(moved);
    // Goes from back to front so that erasing rows leaves the earlier positions, and with them the
    // entries of kept, valid. Neighbouring rows go in one removal, and m_rows may change only
    // between the begin and end calls.
    for (int last = int(m_rows.size()) - 1; last >= 0;) {
        if (kept[size_t(last)]) {
            --last;
            continue;
        }
        int first = last;
        while (first > 0 && !kept[size_t(first - 1)])
            --first;
        beginRemoveRows(QModelIndex(), first, last);
        m_rows.erase(m_rows.begin() + first, m_rows.begin() + last + 1);
        endRemoveRows();
        last = first - 1;
    }
    std::vector<bool> staying(rows.size(), false);
    for (size_t row = 0; row < moved.size(); ++row)
        if (kept[row])
            staying[size_t(moved[row])] = true;
    // At each turn the rows before position already match the new ones. A staying position
    // therefore finds its own faction at that index in m_rows, since the kept rows are in their
    // new order.
    for (size_t position = 0; position < rows.size();) {
        if (staying[position]) {
            // The faction is the same but its name, colour or code may differ. Changing it in
            // place keeps persistent indexes to the row valid.
            if (!(m_rows[position] == rows[position])) {
                m_rows[position] = rows[position];
                emit dataChanged(index(int(position)), index(int(position)));
            }
            ++position;
            continue;
        }
        size_t end = position;
        while (end < rows.size() && !staying[end])
            ++end;
        // end lies one past the last new row, while beginInsertRows takes the last row itself.
        beginInsertRows(QModelIndex(), int(position), int(end) - 1);
        m_rows.insert(m_rows.begin() + std::ptrdiff_t(position), rows.begin() + std::ptrdiff_t(position),
                      rows.begin() + std::ptrdiff_t(end));
        endInsertRows();
        position = end;
    }
}

void FactionListMembersModel::refreshChecks()
{
    // With no rows the last index would be invalid. membersChanged is not emitted here, so a
    // caller that shows the count has to renew it itself.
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
    // The editor is written first because the listeners of both signals read back from it: the
    // view its check state, the form its count.
    m_editor.setSelected(m_rows[size_t(index.row())].id, value.toInt() == Qt::Checked);
    emit dataChanged(index, index, {Qt::CheckStateRole});
    emit membersChanged();
    return true;
}

Qt::ItemFlags FactionListMembersModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // The delegate refuses clicks on a row that is not both enabled and checkable. Rows are not
    // selectable, as ticking is the only choice made here.
    return Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemNeverHasChildren;
}

} // namespace kelvara
