#include "import/border_tracing.h"

#include "import/hex_label.h"
#include "import/sector_row_parser.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>

namespace kelvara::travellermap {

namespace {

HexCube neighbour(const HexCube& cell, int direction)
{
    const HexCube& step = HexLayout::directions[size_t(direction)];
    return HexCube{cell.x + step.x, cell.z + step.z};
}

// Where the cell meets its neighbours in directions d and d − 1.
HexCorner corner(const HexCube& cell, int d)
{
    return HexCorner(cell, neighbour(cell, d), neighbour(cell, (d + 5) % 6));
}

GalacticCoordinates hexOfCube(const HexCube& cube)
{
    return GalacticCoordinates::fromGlobal(cube.x, cube.z + (cube.x - (cube.x & 1)) / 2);
}

const std::vector<HexCorner>* longest(const std::vector<std::vector<HexCorner>>& loops)
{
    const std::vector<HexCorner>* best = nullptr;
    for (const auto& loop : loops)
        if (!best || loop.size() > best->size())
            best = &loop;
    return best;
}

// The hexes of a path inside the frame of its sector; none when the path holds more hex labels
// than one border may.
std::optional<CellSet> pathCells(const QString& path, qint64 sectorX, qint64 sectorY)
{
    constexpr qint64 lastColumn = 33;
    constexpr qint64 lastRow = 41;
    CellSet cells;
    qsizetype hexes = 0;
    for (QStringView piece : QStringView(path).split(u' ', Qt::SkipEmptyParts)) {
        const auto place = columnAndRow(piece);
        if (!place)
            continue;
        if (++hexes > maxBorderPathHexes)
            return std::nullopt;
        const auto [column, row] = *place;
        if (column < 0 || column > lastColumn || row < 0 || row > lastRow)
            continue;
        if (auto cube = HexLayout::cube(GalacticCoordinates{sectorX, sectorY, column, row}))
            cells.insert(*cube);
    }
    return cells;
}

} // namespace

CellSet filledCells(const CellSet& walls)
{
    if (walls.isEmpty())
        return walls;
    qint64 minX = std::numeric_limits<qint64>::max();
    qint64 maxX = std::numeric_limits<qint64>::min();
    qint64 minZ = minX;
    qint64 maxZ = maxX;
    for (const HexCube& cell : walls) {
        minX = std::min(minX, cell.x);
        maxX = std::max(maxX, cell.x);
        minZ = std::min(minZ, cell.z);
        maxZ = std::max(maxZ, cell.z);
    }
    minX -= 2;
    maxX += 2;
    minZ -= 2;
    maxZ += 2;
    const auto inBox = [&](const HexCube& cell) {
        return cell.x >= minX && cell.x <= maxX && cell.z >= minZ && cell.z <= maxZ;
    };

    CellSet outside;
    std::deque<HexCube> queue;
    const auto seed = [&](const HexCube& cell) {
        if (!walls.contains(cell) && !outside.contains(cell)) {
            outside.insert(cell);
            queue.push_back(cell);
        }
    };
    for (qint64 x = minX; x <= maxX; ++x) {
        seed(HexCube{x, minZ});
        seed(HexCube{x, maxZ});
    }
    for (qint64 z = minZ; z <= maxZ; ++z) {
        seed(HexCube{minX, z});
        seed(HexCube{maxX, z});
    }
    while (!queue.empty()) {
        const HexCube cell = queue.front();
        queue.pop_front();
        for (int d = 0; d < 6; ++d) {
            const HexCube next = neighbour(cell, d);
            if (!inBox(next) || walls.contains(next) || outside.contains(next))
                continue;
            outside.insert(next);
            queue.push_back(next);
        }
    }

    CellSet filled;
    for (qint64 x = minX; x <= maxX; ++x)
        for (qint64 z = minZ; z <= maxZ; ++z)
            if (!outside.contains(HexCube{x, z}))
                filled.insert(HexCube{x, z});
    return filled;
}

std::vector<std::vector<HexCorner>> outlineLoops(const CellSet& cells)
{
    QHash<HexCorner, std::vector<HexCorner>> graph;
    for (const HexCube& cell : cells)
        for (int d = 0; d < 6; ++d) {
            if (cells.contains(neighbour(cell, d)))
                continue;
            const HexCorner from = corner(cell, d);
            const HexCorner to = corner(cell, (d + 1) % 6);
            graph[from].push_back(to);
            graph[to].push_back(from);
        }

    std::vector<std::vector<HexCorner>> loops;
    QSet<HexCorner> visited;
    visited.reserve(graph.size());
    for (auto start = graph.cbegin(); start != graph.cend(); ++start) {
        if (visited.contains(start.key()))
            continue;
        std::vector<HexCorner> loop;
        HexCorner current = start.key();
        std::optional<HexCorner> previous;
        while (!visited.contains(current)) {
            visited.insert(current);
            loop.push_back(current);
            const std::vector<HexCorner>& next = graph.value(current);
            const HexCorner* taken = nullptr;
            for (const HexCorner& candidate : next)
                if (candidate != previous && !visited.contains(candidate)) {
                    taken = &candidate;
                    break;
                }
            if (!taken)
                for (const HexCorner& candidate : next)
                    if (candidate != previous) {
                        taken = &candidate;
                        break;
                    }
            if (!taken || visited.contains(*taken))
                break;
            previous = current;
            current = *taken;
        }
        if (loop.size() >= 3)
            loops.push_back(std::move(loop));
    }
    return loops;
}

std::vector<HexCorner> removingStraightCorners(const std::vector<HexCorner>& loop)
{
    if (loop.size() < 4)
        return loop;
    const size_t n = loop.size();
    std::vector<QPointF> points;
    points.reserve(n);
    for (const HexCorner& corner : loop)
        points.push_back(corner.unitPoint());
    std::vector<HexCorner> kept;
    for (size_t i = 0; i < n; ++i) {
        const QPointF& before = points[(i + n - 1) % n];
        const QPointF& at = points[i];
        const QPointF& after = points[(i + 1) % n];
        const double dx1 = at.x() - before.x();
        const double dy1 = at.y() - before.y();
        const double dx2 = after.x() - before.x();
        const double dy2 = after.y() - before.y();
        if (std::abs(dx1 * dy2 - dy1 * dx2) > 0.000001)
            kept.push_back(loop[i]);
    }
    return kept.size() <= 2 ? loop : kept;
}

std::vector<RegionAnchor> anchors(const std::vector<HexCorner>& loop)
{
    std::vector<RegionAnchor> result;
    result.reserve(loop.size());
    for (const HexCorner& point : loop) {
        const HexCube& hex = point.cells[0];
        for (int d = 0; d < 6; ++d)
            if (corner(hex, d) == point) {
                result.push_back(RegionAnchor{hexOfCube(hex), d});
                break;
            }
    }
    return result;
}

CellSet cells(const Region& region)
{
    if (region.anchors.size() < 3)
        return {};

    qint64 minX = std::numeric_limits<qint64>::max();
    qint64 maxX = std::numeric_limits<qint64>::min();
    qint64 minZ = minX;
    qint64 maxZ = maxX;
    bool any = false;
    for (const RegionAnchor& anchor : region.anchors) {
        const auto cube = HexLayout::cube(anchor.hex);
        if (!cube)
            continue;
        any = true;
        minX = std::min(minX, cube->x);
        maxX = std::max(maxX, cube->x);
        minZ = std::min(minZ, cube->z);
        maxZ = std::max(maxZ, cube->z);
    }
    // Each cell of the box is tested against every outline point, so a region whose box holds more
    // than a few thousand sectors' worth of hexes (far beyond any border the service draws) is
    // taken to enclose nothing; so is one at the very edge of 64-bit coordinates.
    constexpr quint64 largestSide = 20'000;
    constexpr quint64 largestArea = 4'000'000;
    constexpr qint64 lowest = std::numeric_limits<qint64>::min() + 1;
    constexpr qint64 highest = std::numeric_limits<qint64>::max() - 1;
    if (!any || minX <= lowest || minZ <= lowest || maxX >= highest || maxZ >= highest)
        return {};
    const quint64 width = quint64(maxX) - quint64(minX);
    const quint64 height = quint64(maxZ) - quint64(minZ);
    if (width > largestSide || height > largestSide || (width + 3) * (height + 3) > largestArea)
        return {};

    // Tracing the outline between far-apart anchors is itself costly, so the box comes first.
    const std::vector<QPointF> points = region.outlinePoints(1.0);
    if (points.size() < 3)
        return {};

    // The even-odd rule casts a ray from each cell centre towards +x and counts the outline edges
    // it crosses. Every centre lies on a line y = k·√3/2 with k = 2z + x, so each edge is met
    // only on the few lines its ends span: the crossings are gathered per line once, sorted, and
    // each centre counts those to its right. The tests and the arithmetic are those of the ray
    // from each centre, so the cells are exactly the same.
    constexpr double sqrt3 = 1.7320508075688772;
    const qint64 x0 = minX - 1;
    const qint64 x1 = maxX + 1;
    const qint64 z0 = minZ - 1;
    const qint64 z1 = maxZ + 1;
    const qint64 k0 = 2 * z0 + x0;
    const qint64 k1 = 2 * z1 + x1;
    std::vector<std::vector<double>> crossings(size_t(k1 - k0 + 1));
    const size_t n = points.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const QPointF& a = points[i];
        const QPointF& b = points[j];
        const double low = std::min(a.y(), b.y()) / (0.5 * sqrt3);
        const double high = std::max(a.y(), b.y()) / (0.5 * sqrt3);
        if (!(high >= double(k0) - 2) || !(low <= double(k1) + 2))
            continue;
        const qint64 first = std::max(k0, qint64(std::floor(std::max(low, double(k0) - 2))) - 1);
        const qint64 last = std::min(k1, qint64(std::ceil(std::min(high, double(k1) + 2))) + 1);
        for (qint64 k = first; k <= last; ++k) {
            const double py = (0.5 * double(k)) * sqrt3;
            if ((a.y() > py) != (b.y() > py))
                crossings[size_t(k - k0)].push_back((b.x() - a.x()) * ((py - a.y()) / (b.y() - a.y())) + a.x());
        }
    }
    for (std::vector<double>& line : crossings)
        std::sort(line.begin(), line.end());

    CellSet inside;
    for (qint64 x = x0; x <= x1; ++x)
        for (qint64 z = z0; z <= z1; ++z) {
            const std::vector<double>& line = crossings[size_t(2 * z + x - k0)];
            const double px = 1.5 * double(x);
            const auto right = line.end() - std::upper_bound(line.begin(), line.end(), px);
            if (right % 2 == 1)
                inside.insert(HexCube{x, z});
        }
    return inside;
}

std::vector<CellSet> connectedComponents(const CellSet& cells)
{
    std::vector<CellSet> pieces;
    CellSet unassigned = cells;
    while (!unassigned.isEmpty()) {
        const HexCube first = *unassigned.cbegin();
        unassigned.remove(first);
        CellSet piece{first};
        std::vector<HexCube> stack{first};
        while (!stack.empty()) {
            const HexCube cell = stack.back();
            stack.pop_back();
            for (int d = 0; d < 6; ++d) {
                const HexCube next = neighbour(cell, d);
                if (unassigned.remove(next)) {
                    piece.insert(next);
                    stack.push_back(next);
                }
            }
        }
        pieces.push_back(std::move(piece));
    }
    return pieces;
}

std::vector<std::vector<RegionAnchor>> mergedOutlines(const CellSet& cells, const std::vector<CellSet>& others)
{
    CellSet all = cells;
    for (const CellSet& other : others)
        all.unite(other);
    std::vector<std::vector<RegionAnchor>> result;
    for (const CellSet& piece : connectedComponents(all)) {
        const auto loops = outlineLoops(piece);
        const std::vector<HexCorner>* loop = longest(loops);
        if (!loop)
            continue;
        std::vector<RegionAnchor> traced = anchors(removingStraightCorners(*loop));
        if (traced.size() > 2)
            result.push_back(std::move(traced));
    }
    return result;
}

std::vector<ImportedRegion> regions(const std::vector<MetaBorder>& borders, qint64 sectorX,
                                    qint64 sectorY, const AllegianceNames& allegiances, qint64* skippedBorders)
{
    std::vector<ImportedRegion> result;
    qint64 skipped = 0;
    for (size_t i = 0; i < borders.size(); ++i) {
        if (i >= size_t(maxSectorBorders)) {
            skipped += qint64(borders.size() - i);
            break;
        }
        const MetaBorder& border = borders[i];
        const std::optional<CellSet> walls = pathCells(border.path, sectorX, sectorY);
        if (!walls) {
            ++skipped;
            continue;
        }
        if (walls->size() < 3)
            continue;
        CellSet filled = filledCells(*walls);
        const auto loops = outlineLoops(filled);
        const std::vector<HexCorner>* loop = longest(loops);
        if (!loop)
            continue;
        std::vector<RegionAnchor> traced = anchors(removingStraightCorners(*loop));
        if (traced.size() < 3)
            continue;

        ImportedRegion region;
        region.anchors = std::move(traced);
        region.allegiance = allegianceCode(border.allegiance);
        region.name = !border.label.isEmpty() ? border.label : allegianceName(region.allegiance, allegiances);
        if (const auto place = columnAndRow(border.labelPosition))
            region.labelCoordinates = GalacticCoordinates{sectorX, sectorY, place->first, place->second};
        region.colorHint = border.color;
        region.cells = std::move(filled);
        result.push_back(std::move(region));
    }
    if (skippedBorders)
        *skippedBorders = skipped;
    return result;
}

} // namespace kelvara::travellermap
