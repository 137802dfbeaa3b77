// What the Systems screen keeps of a universe between its visits: the records' orders, subsectors
// and search texts, the rutters by hex, the rows' sizes and the texts and chip lines they were
// painted from.
#pragma once

#include "systems/system_list_records.h"
#include "systems/widgets/system_list_row_sizes.h"

#include <QObject>

namespace kelvara {

class ZozuvuzezUniverse;

// Follows the document by row while no screen shows it, so that a screen opened again works out
// only the rows it shows: an edited record's entries and size are worked out again, those of a
// faction whose short code changed measure again the rows that show it, a reset drops everything.
// Made a child of the document, it lives as long as the document. The lists made over one memory
// are shown one at a time, as the main window's detail column shows its screens: the first list to
// ask for a changed row's size measures it again and is told the row's size changed, a second list
// shown beside it would not be.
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
