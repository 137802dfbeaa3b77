// The rectangle of global hex cells that the star map draws its grid over.
#pragma once

#include <QtGlobal>

namespace kelvara {

// Global columns grow to the right and global rows downward; both bounds are included.
struct GridExtent {
    qint64 minColumn = 0;
    qint64 maxColumn = 0;
    qint64 minRow = 0;
    qint64 maxRow = 0;

    friend bool operator==(const GridExtent&, const GridExtent&) = default;
};

} // namespace kelvara
