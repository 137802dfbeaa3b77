#include "model/hex_layout.h"

#include "model/hex_corner.h"
#include "model/wide_integer.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <queue>
#include <tuple>
#include <unordered_map>

namespace kelvara {

namespace {

constexpr double kSqrt3 = 1.7320508075688772;
constexpr double kThirdOfPi = 1.0471975511965976;

// A rounded double that is representable as a qint64 (2^63 itself is not).
std::optional<qint64> toInteger(double value)
{
    if (!(value >= -9223372036854775808.0 && value < 9223372036854775808.0))
        return std::nullopt;
    return qint64(value);
}

double length(QPointF p)
{
    return std::sqrt(p.x() * p.x() + p.y() * p.y());
}

} // namespace

QPointF HexLayout::center(const GalacticCoordinates& hex) const
{
    // The exact global cell, rounded to the nearest double only at the end.
    const double gc = double(WideInteger(32) * hex.sectorX + hex.column - 1);
    const double gr = double(WideInteger(hex.row) - 1 - WideInteger(40) * hex.sectorY);
    // 32 × sectorX is even, so the global column is odd exactly when the column is even.
    const double odd = (hex.column & 1) == 0 ? 1.0 : 0.0;
    return QPointF(gc * (1.5 * m_hexRadius), (gr + 0.5 * odd) * (kSqrt3 * m_hexRadius));
}

std::array<QPointF, 6> HexLayout::corners(const GalacticCoordinates& hex) const
{
    const QPointF c = center(hex);
    std::array<QPointF, 6> result;
    for (int i = 0; i < 6; ++i) {
        const double angle = double(i) * kThirdOfPi;
        result[size_t(i)] = QPointF(c.x() + m_hexRadius * std::cos(angle),
                                    c.y() + m_hexRadius * std::sin(angle));
    }
    return result;
}

std::optional<GalacticCoordinates> HexLayout::coordinates(QPointF point) const
{
    const double px = point.x();
    const double py = point.y();
    if (!std::isfinite(px) || !std::isfinite(py) || !std::isfinite(m_hexRadius)
        || !(m_hexRadius > 0))
        return std::nullopt;
    const double q = (0.6666666666666666 * px) / m_hexRadius;
    const double s = (py * 0.5773502691896257 + px * -0.3333333333333333) / m_hexRadius;
    const auto rounded = cubeRound(q, -q - s, s);
    if (!rounded)
        return std::nullopt;
    const qint64 gc = rounded->x;
    const auto gr = narrow(WideInteger(rounded->z) + (WideInteger(gc) - (gc & 1)) / 2);
    if (!gr)
        return std::nullopt;
    return GalacticCoordinates::fromGlobal(gc, *gr);
}

QPointF HexLayout::point(const HexCorner& corner) const
{
    double sumX = 0;
    double sumY = 0;
    for (const HexCube& cell : corner.cells) {
        sumX += 1.5 * m_hexRadius * double(cell.x);
        sumY += kSqrt3 * m_hexRadius * (double(cell.z) + 0.5 * double(cell.x));
    }
    return QPointF(sumX / 3.0, sumY / 3.0);
}

std::optional<HexCube> HexLayout::cubeRound(double x, double y, double z)
{
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z))
        return std::nullopt;
    double rx = std::round(x);
    double ry = std::round(y);
    double rz = std::round(z);
    const double dx = std::fabs(rx - x);
    const double dy = std::fabs(ry - y);
    const double dz = std::fabs(rz - z);
    if (dx > dy && dx > dz)
        rx = -ry - rz;
    else if (dy > dz)
        ry = -rx - rz;
    else
        rz = -rx - ry;
    const auto ix = toInteger(rx);
    const auto iy = toInteger(ry);
    const auto iz = toInteger(rz);
    if (!ix || !iy || !iz || !narrow(-WideInteger(*ix) - *iz))
        return std::nullopt;
    return HexCube{*ix, *iz};
}

std::optional<HexCube> HexLayout::cube(const GalacticCoordinates& hex)
{
    const auto gc = hex.globalColumn();
    const auto gr = hex.globalRow();
    if (!gc || !gr)
        return std::nullopt;
    // gc − (gc & 1) is even, so the halving is exact and rounds toward minus infinity.
    const auto z = narrow(WideInteger(*gr) - (WideInteger(*gc) - (*gc & 1)) / 2);
    if (!z || !narrow(-WideInteger(*gc) - *z))
        return std::nullopt;
    return HexCube{*gc, *z};
}

std::optional<qint64> HexLayout::distance(const GalacticCoordinates& a, const GalacticCoordinates& b)
{
    const auto ca = cube(a);
    const auto cb = cube(b);
    if (!ca || !cb)
        return std::nullopt;
    const auto magnitude = [](WideInteger v) { return v < 0 ? -v : v; };
    const WideInteger dx = magnitude(WideInteger(ca->x) - cb->x);
    const WideInteger dy = magnitude(WideInteger(ca->y()) - cb->y());
    const WideInteger dz = magnitude(WideInteger(ca->z) - cb->z);
    return narrow((dx + dy + dz) / 2);
}

std::vector<HexCorner> HexLayout::cornerPath(const HexCorner& start, const HexCorner& goal)
{
    if (start == goal)
        return {start};

    const QPointF ps = start.unitPoint();
    const QPointF pg = goal.unitPoint();
    const QPointF d = pg - ps;
    const double lineLength = length(d);

    // Every corner reached so far, with the fewest sides and least deviation found to it.
    struct Node {
        HexCorner corner;
        qint64 steps;
        double cost;
        std::size_t cameFrom;
    };
    constexpr std::size_t none = SIZE_MAX;
    std::vector<Node> nodes{Node{start, 0, 0.0, none}};
    std::unordered_map<HexCorner, std::size_t> index{{start, 0}};

    // The open list. An improved route to a corner pushes a new entry and leaves the old one in
    // place; a stale entry, when taken, expands the corner with its current best values. Entries
    // are taken by least priority, then least cost, then earliest insertion, which is exactly the
    // order of a front-to-back scan for the minimum over a list appended at its end.
    struct Entry {
        double priority;
        double cost;
        quint64 sequence;
        std::size_t node;
    };
    const auto after = [](const Entry& a, const Entry& b) {
        return std::tie(a.priority, a.cost, a.sequence) > std::tie(b.priority, b.cost, b.sequence);
    };
    std::priority_queue<Entry, std::vector<Entry>, decltype(after)> open(after);
    quint64 sequence = 0;
    open.push(Entry{length(ps - pg), 0.0, sequence++, 0});

    int expansions = 0;
    for (;;) {
        const Entry entry = open.top();
        open.pop();
        if (nodes[entry.node].corner == goal) {
            std::vector<HexCorner> path;
            // Steps strictly decrease along cameFrom, so the walk ends; the bound is a safeguard.
            for (std::size_t at = entry.node; at != none && path.size() <= nodes.size();
                 at = nodes[at].cameFrom) {
                path.push_back(nodes[at].corner);
                if (at == 0)
                    break;
            }
            return std::vector<HexCorner>(path.rbegin(), path.rend());
        }

        const std::size_t current = entry.node;
        const qint64 k1 = nodes[current].steps + 1;
        const double c0 = nodes[current].cost;
        ++expansions;

        for (const HexCorner& next : nodes[current].corner.adjacentCorners()) {
            const QPointF p = next.unitPoint();
            const double deviation = lineLength > 0
                ? std::fabs(d.x() * (ps.y() - p.y()) - d.y() * (ps.x() - p.x())) / lineLength
                : length(p - ps);
            const double c1 = c0 + deviation;
            const auto [found, isNew] = index.try_emplace(next, nodes.size());
            if (isNew) {
                nodes.push_back(Node{next, k1, c1, current});
            } else {
                Node& known = nodes[found->second];
                if (known.steps < k1 || (known.steps == k1 && c1 >= known.cost))
                    continue;
                known.steps = k1;
                known.cost = c1;
                known.cameFrom = current;
            }
            open.push(Entry{length(p - pg) + double(k1), c1, sequence++, found->second});
        }

        if (open.empty() || expansions >= cornerPathExpansionLimit)
            return {start, goal};
    }
}

} // namespace kelvara
