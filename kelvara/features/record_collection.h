// The save and delete rules that the region, nebula and label screens apply to their collection.
#pragma once

#include <QList>
#include <QUuid>

#include <algorithm>
#include <set>
#include <vector>

namespace kelvara {

// Replaces the first record with the same identifier in place, or appends the record when none
// has it. Returns whether a record was replaced.
template <typename Record>
bool replaceOrAppend(std::vector<Record>& records, const Record& record)
{
    const auto found =
        std::find_if(records.begin(), records.end(), [&](const Record& stored) { return stored.id == record.id; });
    if (found == records.end()) {
        records.push_back(record);
        return false;
    }
    *found = record;
    return true;
}

// Removes every record with the identifier, keeping the order of the others.
template <typename Record>
void removeRecordsWithId(std::vector<Record>& records, const QUuid& id)
{
    std::erase_if(records, [&](const Record& record) { return record.id == id; });
}

// Removes the elements at the positions, keeping the order of the others; positions outside the
// list are passed over.
template <typename T>
void removePositions(std::vector<T>& elements, const QList<int>& positions)
{
    const std::set<int> doomed(positions.begin(), positions.end());
    std::vector<T> kept;
    kept.reserve(elements.size());
    for (size_t i = 0; i < elements.size(); ++i) {
        if (!doomed.contains(int(i)))
            kept.push_back(std::move(elements[i]));
    }
    elements = std::move(kept);
}

} // namespace kelvara
