#include "model/hex_corner.h"

#include "model/hex_layout.h"
#include "model/wide_integer.h"

#include <algorithm>
#include <limits>

namespace kelvara {

namespace {

// The cell at an offset from another, if it lies inside 64-bit coordinates.
std::optional<HexCube> offset(const HexCube& cell, WideInteger dx, WideInteger dz)
{
    const WideInteger x = cell.x + dx;
    const WideInteger z = cell.z + dz;
    if (!narrow(x) || !narrow(z) || !narrow(-x - z))
        return std::nullopt;
    return HexCube{qint64(x), qint64(z)};
}

} // namespace

HexCorner::HexCorner(HexCube a, HexCube b, HexCube c)
    : cells{a, b, c}
{
    std::sort(cells.begin(), cells.end());
}

std::optional<HexCorner> HexCorner::ofHex(const GalacticCoordinates& hex, qint64 corner)
{
    const auto cell = HexLayout::cube(hex);
    if (!cell)
        return std::nullopt;
    const qint64 c = ((corner % 6) + 6) % 6;
    const HexCube d1 = HexLayout::directions[size_t(c)];
    const HexCube d2 = HexLayout::directions[size_t((c + 5) % 6)];
    const auto first = offset(*cell, d1.x, d1.z);
    const auto second = offset(*cell, d2.x, d2.z);
    if (!first || !second)
        return std::nullopt;
    return HexCorner(*cell, *first, *second);
}

QPointF HexCorner::unitPoint() const
{
    return HexLayout(1.0).point(*this);
}

std::vector<HexCorner> HexCorner::adjacentCorners() const
{
    struct Side {
        size_t a, b, c;
    };
    static constexpr Side sides[] = {{0, 1, 2}, {0, 2, 1}, {1, 2, 0}};
    std::vector<HexCorner> result;
    result.reserve(3);
    for (const Side& side : sides) {
        const HexCube& p = cells[side.a];
        const WideInteger dx = WideInteger(cells[side.b].x) - p.x;
        const WideInteger dz = WideInteger(cells[side.b].z) - p.z;
        // Of the two cells that touch both ends of the side, one is the third cell of this
        // corner; the other lies across the side and makes the adjacent corner.
        auto fourth = offset(p, -dz, dx + dz);
        if (fourth == cells[side.c])
            fourth = offset(p, dx + dz, -dx);
        if (fourth)
            result.emplace_back(cells[side.a], cells[side.b], *fourth);
    }
    return result;
}

size_t qHash(const HexCorner& corner, size_t seed) noexcept
{
    const auto& c = corner.cells;
    return qHashMulti(seed, c.size(), c[0].x, c[0].z, c[1].x, c[1].z, c[2].x, c[2].z);
}

} // namespace kelvara
