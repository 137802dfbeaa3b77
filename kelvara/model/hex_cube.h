// The cube coordinates of one hex of the lattice.
#pragma once

#include "model/wide_integer.h"

#include <QHashFunctions>

#include <compare>

namespace kelvara {

// The axial coordinates of a hex: x is the global column and z the global row minus half the
// global column rounded toward minus infinity. The third cube coordinate is −x − z.
struct HexCube {
    qint64 x = 0;
    qint64 z = 0;

    // Fits for any cube that HexLayout::cube() or HexLayout::cubeRound() returns. Worked out wide,
    // since −x alone does not fit when x is the least qint64.
    qint64 y() const { return qint64(-(WideInteger(x) + z)); }

    friend bool operator==(const HexCube&, const HexCube&) = default;
    friend auto operator<=>(const HexCube&, const HexCube&) = default;
};

inline size_t qHash(const HexCube& cube, size_t seed = 0) noexcept
{
    return qHashMulti(seed, cube.x, cube.z);
}

} // namespace kelvara
