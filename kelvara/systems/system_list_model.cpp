#include "systems/system_list_model.h"

#include "model/random_source.h"
#include "model/zozuvuzez_universe.h"
#include "systems/system_search.h"

#include <algorithm>

namespace kelvara {

SystemListModel::SystemListModel(ZozuvuzezUniverse& universe, QObject* parent)
    : QAbstractListModel(parent), m_universe(universe)
{
    m_index = std::make_unique<SystemListIndex>(m_universe.data());
    m_rows = m_index->filter(m_sortOrder, m_subsectorFilter, QString());
    collectRutterEnds();
    connect(&m_universe, &ZozuvuzezUniverse::dataChanged, this, &SystemListModel::rebuild);
    // Rows show the main world's factions and the rutters of their hex.
    connect(&m_universe, &ZozuvuzezUniverse::factionsChanged, this, [this] {
        beginResetModel();
        emit recordsChanged();
        endResetModel();
        emit rowsRefreshed();
    });
    connect(&m_universe, &ZozuvuzezUniverse::ruttersChanged, this, [this] {
        beginResetModel();
        collectRutterEnds();
        emit recordsChanged();
        endResetModel();
        emit rowsRefreshed();
    });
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
    const HexData& shown = hex(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return shown.coordinates.description() + QLatin1Char(' ')
            + (shown.starSystem.name.isEmpty() ? QStringLiteral("Unnamed System") : shown.starSystem.name);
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
    return m_rutterEnds.contains(hex(row).coordinates);
}

void SystemListModel::collectRutterEnds()
{
    m_rutterEnds.clear();
    for (const Rutter& rutter : m_universe.rutters()) {
        m_rutterEnds.insert(rutter.start);
        m_rutterEnds.insert(rutter.end);
    }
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
    setSearchText(hexes[size_t(std::min<quint64>(drawn, hexes.size() - 1))].starSystem.name);
}

void SystemListModel::deleteSystem(const QUuid& id)
{
    m_universe.modifyData([&](std::vector<HexData>& hexes) { std::erase_if(hexes, [&](const HexData& hex) { return hex.id == id; }); });
    m_universe.save();
}

void SystemListModel::rebuild()
{
    beginResetModel();
    m_index = std::make_unique<SystemListIndex>(m_universe.data());
    m_rows = m_index->filter(m_sortOrder, m_subsectorFilter, trimmedSearchText(m_searchText));
    emit recordsChanged();
    endResetModel();
    emit rowsRefreshed();
}

void SystemListModel::refilter()
{
    beginResetModel();
    m_rows = m_index->filter(m_sortOrder, m_subsectorFilter, trimmedSearchText(m_searchText));
    endResetModel();
    emit rowsRefreshed();
}

} // namespace kelvara
