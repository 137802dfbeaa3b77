// One corner of the hex lattice, named by the three hexes that meet there.
#pragma once

#include "model/galactic_coordinates.h"
#include "model/hex_cube.h"

#include <QPointF>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace kelvara {

// The cells are kept sorted by the cube order, so the same lattice point gives an equal corner
// whichever of its three hexes names it.
struct HexCorner {
    std::array<HexCube, 3> cells;

    // The three cells must meet at one point; they are sorted here.
    HexCorner(HexCube a, HexCube b, HexCube c);

    // Corner number `corner` of a hex, taken modulo 6 (−1 is 5, 6 is 0): the point where the hex
    // meets its neighbours in directions corner and corner − 1. None when the hex or a neighbour
    // lies beyond 64-bit coordinates.
    static std::optional<HexCorner> ofHex(const GalacticCoordinates& hex, qint64 corner);

    // The point for a hex radius of 1, where every step between adjacent corners has length 1.
    QPointF unitPoint() const;
    // The three corners joined to this one by a hex side, in the order of the sides (cells 0–1,
    // 0–2, 1–2). A neighbour that would lie beyond 64-bit coordinates is left out.
    std::vector<HexCorner> adjacentCorners() const;

    friend bool operator==(const HexCorner&, const HexCorner&) = default;
};

size_t qHash(const HexCorner& corner, size_t seed = 0) noexcept;

} // namespace kelvara

template <>
struct std::hash<kelvara::HexCorner> {
    size_t operator()(const kelvara::HexCorner& corner) const noexcept
    {
        return kelvara::qHash(corner);
    }
};
