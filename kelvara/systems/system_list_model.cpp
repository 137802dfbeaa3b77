#include "systems/system_list_model.h"

#include "model/one_line_text.h"
#include "model/random_source.h"
#include "model/zozuvuzez_universe.h"
#include "systems/system_search.h"

#include <algorithm>

namespace kelvara {

SystemListModel::SystemListModel(ZozuvuzezUniverse& universe, QObject* parent)
    : QAbstractListModel(parent), m_ownRecords(std::make_unique<SystemListRecords>(universe)),
      m_records(*m_ownRecords), m_universe(universe)
{
    follow();
}

SystemListModel::SystemListModel(SystemListRecords& records, QObject* parent)
    : QAbstractListModel(parent), m_records(records), m_universe(records.universe())
{
    follow();
}

void SystemListModel::follow()
{
    m_rows = m_records.index().filter(m_sortOrder, m_subsectorFilter, QString());
    connect(&m_records, &SystemListRecords::hexesChanged, this, &SystemListModel::followHexes);
    // Rows show the main world's factions and the rutters of their hex: rows may look different,
    // none comes or goes.
    connect(&m_records, &SystemListRecords::factionsChanged, this, &SystemListModel::followFactions);
    connect(&m_records, &SystemListRecords::ruttersChanged, this, &SystemListModel::followRutters);
}

SystemListModel::~SystemListModel() = default;

int SystemListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant SystemListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (m_rows[size_t(index.row())] < 0)
        return {};
    const HexData& shown = hex(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return shown.coordinates.description() + QLatin1Char(' ')
            + oneLineText(shown.starSystem.name, QStringLiteral("Unnamed System"));
    case IdRole:
        return shown.id;
    default:
        return {};
    }
}

const HexData& SystemListModel::hex(int row) const
{
    return m_universe.data()[size_t(m_rows[size_t(row)])];
}

bool SystemListModel::hasRutters(int row) const
{
    return rutterIndex().contains(hex(row).coordinates);
}

int SystemListModel::row(const QUuid& id) const
{
    const auto& hexes = m_universe.data();
    const auto found = std::ranges::find_if(m_rows, [&](int position) { return hexes[size_t(position)].id == id; });
    return found == m_rows.end() ? -1 : int(found - m_rows.begin());
}

std::vector<HexData> SystemListModel::filteredHexes() const
{
    std::vector<HexData> hexes;
    hexes.reserve(m_rows.size());
    for (int position : m_rows)
        hexes.push_back(m_universe.data()[size_t(position)]);
    return hexes;
}

void SystemListModel::setSearchText(const QString& text)
{
    if (text == m_searchText)
        return;
    const QString before = trimmedSearchText(m_searchText);
    m_searchText = text;
    // Blanks typed at either end change nothing that the filter sees.
    if (trimmedSearchText(m_searchText) != before)
        refilter();
    emit searchTextChanged(m_searchText);
}

void SystemListModel::setSortOrder(SystemSort order)
{
    if (order == m_sortOrder)
        return;
    m_sortOrder = order;
    refilter();
    emit sortOrderChanged(m_sortOrder);
}

void SystemListModel::setSubsectorFilter(const std::optional<SubsectorKey>& key)
{
    if (key == m_subsectorFilter)
        return;
    m_subsectorFilter = key;
    refilter();
    emit subsectorFilterChanged();
}

bool SystemListModel::universeIsEmpty() const
{
    return m_universe.data().empty();
}

void SystemListModel::pickRandomSystem(RandomSource& random)
{
    const auto& hexes = m_universe.data();
    if (hexes.empty())
        return;
    const quint64 drawn = random.randomBelow(quint64(hexes.size()));
    // The name as the list shows it, which is what the search matches.
    setSearchText(oneLineText(hexes[size_t(std::min<quint64>(drawn, hexes.size() - 1))].starSystem.name));
}

void SystemListModel::deleteSystem(const QUuid& id)
{
    m_universe.remove<HexData>(id);
    m_universe.save();
}

void SystemListModel::restyleRows(const std::function<bool(const HexData&)>& picked)
{
    const int count = rowCount();
    int first = -1;
    for (int row = 0; row <= count; ++row) {
        const bool restyled = row < count && picked(hex(row));
        if (restyled && first < 0)
            first = row;
        if (!restyled && first >= 0) {
            emit dataChanged(index(first), index(row - 1));
            first = -1;
        }
    }
    emit rowsRefreshed();
}

void SystemListModel::followRutters(const CollectionChange& change, const QSet<GalacticCoordinates>& ends)
{
    if (change.kind == CollectionChange::Kind::reset) {
        restyleRows([](const HexData&) { return true; });
        return;
    }
    // The rows at both ends of a rutter, before and after the change, show its destinations.
    restyleRows([&ends](const HexData& hex) { return ends.contains(hex.coordinates); });
}

void SystemListModel::followFactions(const CollectionChange& change, const QSet<QUuid>& changed,
                                     const QSet<GalacticCoordinates>& rutterEnds)
{
    emit factionsChanged(change);
    if (change.kind == CollectionChange::Kind::reset) {
        restyleRows([](const HexData&) { return true; });
        return;
    }
    // Rows show the factions of their main world, and their rutters in their owners' colours.
    restyleRows([&changed, &rutterEnds](const HexData& hex) {
        if (rutterEnds.contains(hex.coordinates))
            return true;
        const WorldData* main = hex.starSystem.mainWorld();
        return main && std::ranges::any_of(main->factionIDs, [&](const QUuid& id) { return changed.contains(id); });
    });
}

void SystemListModel::followHexes(const CollectionChange& change)
{
    if (change.kind == CollectionChange::Kind::reset) {
        beginResetModel();
        m_rows = m_records.index().filter(m_sortOrder, m_subsectorFilter, trimmedSearchText(m_searchText));
        emit recordsChanged(change);
        endResetModel();
        emit rowsRefreshed();
        return;
    }
    emit recordsChanged(change);
    moveRowsTo(m_records.index().filter(m_sortOrder, m_subsectorFilter, trimmedSearchText(m_searchText)), change);
    emit rowsRefreshed();
}

void SystemListModel::moveRowsTo(std::vector<int> shown, const CollectionChange& change)
{
    // The rows in the numbering of the records after the change; a removed record is -1. The
    // rows of changed records are taken out and put in again where they now belong, unless
    // nothing but their looks changed.
    constexpr int gone = -1;
    std::vector<int> changed;
    if (change.kind == CollectionChange::Kind::removed) {
        for (int& position : m_rows)
            position = std::binary_search(change.rows.begin(), change.rows.end(), position)
                           ? gone
                           : CollectionChange::shifted(position, change.rows);
    } else {
        changed = change.rows;
    }
    if (change.kind == CollectionChange::Kind::replaced && shown == m_rows) {
        for (int position : changed) {
            const auto found = std::ranges::find(m_rows, position);
            if (found != m_rows.end()) {
                const QModelIndex at = index(int(found - m_rows.begin()));
                emit dataChanged(at, at);
            }
        }
        return;
    }
    const auto isChanged = [&](int position) {
        return position == gone || std::binary_search(changed.begin(), changed.end(), position);
    };
    // Out go the rows of removed and changed records, from the last run to the first.
    for (int last = int(m_rows.size()) - 1; last >= 0;) {
        if (!isChanged(m_rows[size_t(last)])) {
            --last;
            continue;
        }
        int first = last;
        while (first > 0 && isChanged(m_rows[size_t(first - 1)]))
            --first;
        beginRemoveRows(QModelIndex(), first, last);
        m_rows.erase(m_rows.begin() + first, m_rows.begin() + last + 1);
        endRemoveRows();
        last = first - 1;
    }
    // The other rows keep their order and are all still shown, so the new rows go in between.
    for (size_t row = 0; row < shown.size();) {
        if (row < m_rows.size() && m_rows[row] == shown[row]) {
            ++row;
            continue;
        }
        size_t end = row;
        while (end < shown.size() && (row >= m_rows.size() || shown[end] != m_rows[row]))
            ++end;
        beginInsertRows(QModelIndex(), int(row), int(end) - 1);
        m_rows.insert(m_rows.begin() + std::ptrdiff_t(row), shown.begin() + std::ptrdiff_t(row),
                      shown.begin() + std::ptrdiff_t(end));
        endInsertRows();
        row = end;
    }
    if (m_rows != shown) {
        // Only when a filter would let an unchanged record in or out, which no change does.
        beginResetModel();
        m_rows = std::move(shown);
        endResetModel();
    }
}

void SystemListModel::refilter()
{
    beginResetModel();
    m_rows = m_records.index().filter(m_sortOrder, m_subsectorFilter, trimmedSearchText(m_searchText));
    endResetModel();
    emit rowsRefreshed();
}

} // namespace kelvara
