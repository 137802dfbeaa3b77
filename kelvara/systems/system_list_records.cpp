/*
 * Keeps the search index, the rutter ends and the faction identifiers in step with the universe.
 * Each change of the universe first updates these stored entries and only then goes out again as a
 * signal of this object. Rutter and faction changes name positions, so the entries from before a
 * change are compared with the new ones to tell which hexes and factions it touched. A reset goes
 * out with empty sets.
 */
#include "systems/system_list_records.h"

#include "model/zozuvuzez_universe.h"

namespace kelvara {

SystemListRecords::SystemListRecords(ZozuvuzezUniverse& universe, QObject* parent)
    : QObject(parent), m_universe(universe), m_index(universe.data())
{
    // The first change is compared with these copies, so they are filled before the connections
    // are made.
    collectRutterEnds();
    for (const Faction& faction : m_universe.factions())
        m_factionIDs.push_back(faction.id);
    connect(&m_universe, &ZozuvuzezUniverse::dataChanged, this, &SystemListRecords::followHexes);
    connect(&m_universe, &ZozuvuzezUniverse::factionsChanged, this, &SystemListRecords::followFactions);
    connect(&m_universe, &ZozuvuzezUniverse::ruttersChanged, this, &SystemListRecords::followRutters);
}

SystemListRecords::~SystemListRecords() = default;

void SystemListRecords::collectRutterEnds()
{
    m_rutterIndex = RutterIndex(m_universe.rutters());
    m_rutters.clear();
    m_rutters.reserve(m_universe.rutters().size());
    for (const Rutter& rutter : m_universe.rutters())
        m_rutters.emplace_back(rutter.start, rutter.end);
}

void SystemListRecords::followHexes(const CollectionChange& change)
{
    if (change.kind == CollectionChange::Kind::reset)
        m_index = SystemListIndex(m_universe.data());
    else
        m_index.follow(change);
    emit hexesChanged(change);
}

void SystemListRecords::followRutters(const CollectionChange& change)
{
    // The old ends must be taken out before collectRutterEnds refills m_rutters from the universe.
    const std::vector<RutterEnds> before = std::move(m_rutters);
    collectRutterEnds();
    QSet<GalacticCoordinates> ends;
    if (change.kind != CollectionChange::Kind::reset) {
        const auto add = [&ends](const std::vector<RutterEnds>& rutters, int position) {
            if (size_t(position) < rutters.size()) {
                ends.insert(rutters[size_t(position)].first);
                ends.insert(rutters[size_t(position)].second);
            }
        };
        // An inserted rutter has no earlier ends and a removed one no later ends. For the other
        // kinds both count: a rutter moved from A–B to A–C yields A, B and C, so that B's row
        // drops it too.
        for (int position : change.rows) {
            if (change.kind != CollectionChange::Kind::inserted)
                add(before, position);
            if (change.kind != CollectionChange::Kind::removed)
                add(m_rutters, position);
        }
    }
    emit ruttersChanged(change, ends);
}

void SystemListRecords::followFactions(const CollectionChange& change)
{
    const std::vector<QUuid> before = std::move(m_factionIDs);
    m_factionIDs.clear();
    for (const Faction& faction : m_universe.factions())
        m_factionIDs.push_back(faction.id);
    QSet<QUuid> changed;
    QSet<GalacticCoordinates> ends;
    if (change.kind != CollectionChange::Kind::reset) {
        for (int position : change.rows) {
            if (change.kind != CollectionChange::Kind::inserted && size_t(position) < before.size())
                changed.insert(before[size_t(position)]);
            if (change.kind != CollectionChange::Kind::removed && size_t(position) < m_factionIDs.size())
                changed.insert(m_factionIDs[size_t(position)]);
        }
        // Rows show their rutters in their owners' colours.
        for (const Rutter& rutter : m_universe.rutters())
            if (changed.contains(rutter.factionID)) {
                // Owners are matched by identifier, so a rutter that still names a removed faction
                // is found as well.
                ends.insert(rutter.start);
                ends.insert(rutter.end);
            }
    }
    emit factionsChanged(change, changed, ends);
}

} // namespace kelvara
