// Changes one stored record the way an editor does: a copy, changed, written back by position.
#pragma once

#include "model/zozuvuzez_universe.h"

#include <utility>
#include <vector>

namespace kelvara::test {

// records is one of the universe's collections, read before the write.
template <typename Record, typename Change>
void editRecord(ZozuvuzezUniverse& universe, const std::vector<Record>& records, size_t position, Change&& change)
{
    Record record = records.at(position);
    std::forward<Change>(change)(record);
    universe.replaceAt(position, std::move(record));
}

} // namespace kelvara::test
