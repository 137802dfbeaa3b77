/*
 * Works out row numbers for those who follow a collection: the rows an insertion adds, and where a
 * row stands after a removal.
 */
#include "model/collection_change.h"

#include <algorithm>
#include <numeric>

namespace kelvara {

CollectionChange CollectionChange::inserted(int first, int count)
{
    // A negative count gives no rows; first 4 and count 3 give 4, 5, 6.
    std::vector<int> rows(size_t(std::max(count, 0)));
    std::iota(rows.begin(), rows.end(), first);
    return {Kind::inserted, std::move(rows)};
}

int CollectionChange::shifted(int row, const std::vector<int>& removedRows)
{
    // The binary search needs removedRows ascending. With 2 and 5 removed, row 7 becomes 5, and
    // the removed row 5 gives 4.
    return row - int(std::lower_bound(removedRows.begin(), removedRows.end(), row) - removedRows.begin());
}

} // namespace kelvara
