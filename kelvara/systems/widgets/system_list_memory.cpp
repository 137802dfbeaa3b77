#include "systems/widgets/system_list_memory.h"

namespace kelvara {

SystemListMemory::SystemListMemory(ZozuvuzezUniverse& universe, QObject* parent)
    : QObject(parent), m_records(universe), m_sizes(universe)
{
    // The sizes follow before any list over the records asks for them.
    connect(&m_records, &SystemListRecords::hexesChanged, this,
            [this](const CollectionChange& change) { m_sizes.followRecords(change); });
    connect(&m_records, &SystemListRecords::factionsChanged, this, [this] { m_sizes.followFactions(); });
}

} // namespace kelvara
