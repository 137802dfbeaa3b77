// The system list's state (search text, order, subsector filter) and the hexes it shows, as a list
// model over the universe's hex records.
#pragma once

#include "model/hex_data.h"
#include "systems/rutter_destination.h"
#include "systems/subsector_key.h"
#include "systems/system_list_index.h"
#include "systems/system_list_records.h"
#include "systems/system_sort.h"

#include <QAbstractListModel>
#include <QSet>
#include <QString>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace kelvara {

class RandomSource;
class ZozuvuzezUniverse;

// One row per shown hex. The rows follow the universe by row: a changed hex record moves, comes or
// goes as the filter and the order say; a change of the rutters changes the data of the rows at the
// ends of the changed rutters, a change of the factions that of the rows whose main world names a
// changed faction or that show a rutter of one; only a whole new set of records resets the model.
// A row's position in the universe's records (dataIndex) is valid until the next change of the
// records. The model follows the universe through SystemListRecords, its own or one kept beside the
// document, which then spares a new model working out the records' orders and search texts again.
class SystemListModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role {
        // The hex record's identifier.
        IdRole = Qt::UserRole + 1,
    };

    explicit SystemListModel(ZozuvuzezUniverse& universe, QObject* parent = nullptr);
    // `records` must outlive the model.
    explicit SystemListModel(SystemListRecords& records, QObject* parent = nullptr);
    ~SystemListModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    // The display role gives the address and the system's title, as the row's first line.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    ZozuvuzezUniverse& universe() const { return m_universe; }
    // What the rows are worked out from.
    SystemListRecords& records() const { return m_records; }
    const HexData& hex(int row) const;
    int dataIndex(int row) const { return m_rows[size_t(row)]; }
    // Whether a rutter starts or ends at the row's hex.
    bool hasRutters(int row) const;
    // The universe's rutters by the hexes they start or end at, made again at each change of them.
    const RutterIndex& rutterIndex() const { return m_records.rutterIndex(); }
    // The row of the hex with the identifier, or -1.
    int row(const QUuid& id) const;
    // Copies of the shown hexes, in order.
    std::vector<HexData> filteredHexes() const;

    // The text as typed; the filter uses it trimmed.
    QString searchText() const { return m_searchText; }
    void setSearchText(const QString& text);
    SystemSort sortOrder() const { return m_sortOrder; }
    void setSortOrder(SystemSort order);
    // None shows every subsector. A chosen subsector stays chosen when its last hex goes.
    const std::optional<SubsectorKey>& subsectorFilter() const { return m_subsectorFilter; }
    void setSubsectorFilter(const std::optional<SubsectorKey>& key);
    // The subsectors of all hexes, sorted, for the filter's menu.
    const std::vector<SubsectorKey>& subsectorKeys() const { return m_records.index().subsectorKeys(); }

    // Whether the universe holds no hex at all (not just none that passes the filter).
    bool universeIsEmpty() const;
    // Sets the search text to the name of a system drawn from all hexes of the universe; nothing
    // happens in an empty universe.
    void pickRandomSystem(RandomSource& random);
    // Removes every hex record with the identifier, then saves the universe.
    void deleteSystem(const QUuid& id);

signals:
    void searchTextChanged(const QString& text);
    void sortOrderChanged(kelvara::SystemSort order);
    void subsectorFilterChanged();
    // After the shown rows were worked out again (also when they came out the same).
    void rowsRefreshed();
    // The hex records changed so; sent after the search texts and orders followed, before the rows
    // do. A reset comes inside the model's reset.
    void recordsChanged(const kelvara::CollectionChange& change);
    // The universe's factions changed so; sent before the rows that show them change.
    void factionsChanged(const kelvara::CollectionChange& change);

private:
    // Shows every record and follows the records' changes.
    void follow();
    void followHexes(const CollectionChange& change);
    void followRutters(const CollectionChange& change, const QSet<GalacticCoordinates>& ends);
    void followFactions(const CollectionChange& change, const QSet<QUuid>& changed,
                        const QSet<GalacticCoordinates>& rutterEnds);
    // Sends the data change of the shown rows whose hex the predicate picks, run by run.
    void restyleRows(const std::function<bool(const HexData&)>& picked);
    // Takes the rows to the shown positions with row signals, after the records changed so.
    void moveRowsTo(std::vector<int> shown, const CollectionChange& change);
    void refilter();

    std::unique_ptr<SystemListRecords> m_ownRecords;
    SystemListRecords& m_records;
    ZozuvuzezUniverse& m_universe;
    QString m_searchText;
    SystemSort m_sortOrder = SystemSort::coordinates;
    std::optional<SubsectorKey> m_subsectorFilter;
    std::vector<int> m_rows;
};

} // namespace kelvara
