// What the Systems screen keeps of a universe between its visits: the records' orders, subsectors
// and search texts, the rutters by hex, and the rows' sizes.
#pragma once

#include "systems/system_list_records.h"
#include "systems/widgets/system_list_row_sizes.h"

#include <QObject>

namespace kelvara {

class ZozuvuzezUniverse;

// Follows the document by row while no screen shows it, so that a screen opened again works out
// only the rows it shows: an edited record's entries and size are worked out again, those of a
// faction whose short code changed measure again the rows that show it, a reset drops everything.
// Made a child of the document, it lives as long as the document.
class SystemListMemory : public QObject {
    Q_OBJECT

public:
    // `universe` must outlive the memory.
    explicit SystemListMemory(ZozuvuzezUniverse& universe, QObject* parent = nullptr);

    ZozuvuzezUniverse& universe() const { return m_records.universe(); }
    SystemListRecords& records() { return m_records; }
    SystemListRowSizes& sizes() { return m_sizes; }

private:
    SystemListRecords m_records;
    SystemListRowSizes m_sizes;
};

} // namespace kelvara
