// What the system list works out over a universe's records (the orders, subsectors and search
// texts, the rutters by the hexes they end at), kept beside the document so that every Systems
// screen opened on it finds them ready.
#pragma once

#include "model/collection_change.h"
#include "model/galactic_coordinates.h"
#include "systems/rutter_destination.h"
#include "systems/system_list_index.h"

#include <QObject>
#include <QSet>
#include <QUuid>

#include <utility>
#include <vector>

namespace kelvara {

class ZozuvuzezUniverse;

// Follows the document's hex, rutter and faction changes by row, and passes each on once its own
// entries have followed: list models built over it listen to it, not to the document, so that
// they never see the records ahead of the index.
class SystemListRecords : public QObject {
    Q_OBJECT

public:
    // `universe` must outlive the records; making them a child of the document ties them to it.
    explicit SystemListRecords(ZozuvuzezUniverse& universe, QObject* parent = nullptr);
    ~SystemListRecords() override;

    ZozuvuzezUniverse& universe() const { return m_universe; }
    const SystemListIndex& index() const { return m_index; }
    // The universe's rutters by the hexes they start or end at.
    const RutterIndex& rutterIndex() const { return m_rutterIndex; }

signals:
    // The hex records changed so; the index has followed.
    void hexesChanged(const kelvara::CollectionChange& change);
    // The rutters changed so; `ends` are the hexes at either end of a changed rutter, before and
    // after the change (none for a reset, where every hex may show other rutters).
    void ruttersChanged(const kelvara::CollectionChange& change, const QSet<kelvara::GalacticCoordinates>& ends);
    // The factions changed so; `changed` are the identifiers of the changed factions, before and
    // after the change, and `rutterEnds` the hexes at the ends of the rutters they own (both empty
    // for a reset).
    void factionsChanged(const kelvara::CollectionChange& change, const QSet<QUuid>& changed,
                         const QSet<kelvara::GalacticCoordinates>& rutterEnds);

private:
    using RutterEnds = std::pair<GalacticCoordinates, GalacticCoordinates>;

    void followHexes(const CollectionChange& change);
    void followRutters(const CollectionChange& change);
    void followFactions(const CollectionChange& change);
    void collectRutterEnds();

    ZozuvuzezUniverse& m_universe;
    SystemListIndex m_index;
    RutterIndex m_rutterIndex;
    // The ends of every rutter and the identifier of every faction, by position, as last told.
    std::vector<RutterEnds> m_rutters;
    std::vector<QUuid> m_factionIDs;
};

} // namespace kelvara
