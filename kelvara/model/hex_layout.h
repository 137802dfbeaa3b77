// Flat-topped hex geometry: where hexes and their corners lie, which hex lies under a point, cube
// coordinates, distances, and the shortest path along hex sides between two lattice corners.
#pragma once

#include "model/galactic_coordinates.h"
#include "model/hex_cube.h"

#include <QPointF>

#include <array>
#include <optional>
#include <vector>

namespace kelvara {

struct HexCorner;

// The plane is in points, x to the right and y downward. The hex at column 1, row 1 of sector
// (0, 0) is centred on the origin; hexes of odd global columns sit half a hex height lower than
// their even neighbours.
class HexLayout {
public:
    // The axial offsets of the six neighbours of a hex, indexed by direction: 0 lower right,
    // 1 straight below, 2 lower left, 3 upper left, 4 straight above, 5 upper right.
    static constexpr std::array<HexCube, 6> directions{
        HexCube{1, 0}, HexCube{0, 1}, HexCube{-1, 1}, HexCube{-1, 0}, HexCube{0, -1}, HexCube{1, -1}};

    // After this many expansions cornerPath gives up and returns the straight step.
    static constexpr int cornerPathExpansionLimit = 200000;

    // hexRadius is the distance from a centre to each corner, which is also the side length.
    explicit HexLayout(double hexRadius) : m_hexRadius(hexRadius) {}

    double hexRadius() const { return m_hexRadius; }

    // Computed in floating point, so that every address has a point, however large its sectors.
    QPointF center(const GalacticCoordinates& hex) const;
    // Corner i lies at the angle i × 60° from +x toward +y: 0 east, then clockwise on screen.
    std::array<QPointF, 6> corners(const GalacticCoordinates& hex) const;
    // None when the point or the radius is not finite, the radius is not positive, or the hex
    // lies beyond 64-bit coordinates.
    std::optional<GalacticCoordinates> coordinates(QPointF point) const;
    // The point of a lattice corner: the mean of its three hex centres.
    QPointF point(const HexCorner& corner) const;

    // Rounds fractional cube coordinates to the nearest hex: each to the nearest integer (halves
    // away from zero), then the one with the largest rounding error is recomputed from the other
    // two (on a tie the later of x, y, z). None when the values do not fit 64-bit integers.
    static std::optional<HexCube> cubeRound(double x, double y, double z);
    // None when the hex lies beyond 64-bit coordinates.
    static std::optional<HexCube> cube(const GalacticCoordinates& hex);
    // The number of hex steps between two hexes; none when it does not fit 64-bit arithmetic.
    static std::optional<qint64> distance(const GalacticCoordinates& a, const GalacticCoordinates& b);

    // A path along hex sides from start to goal, both included, with the fewest sides; among
    // equally short paths it keeps closest to the straight line between them. When the goal is
    // not reached within cornerPathExpansionLimit expansions the path is [start, goal].
    static std::vector<HexCorner> cornerPath(const HexCorner& start, const HexCorner& goal);

private:
    double m_hexRadius;
};

} // namespace kelvara
