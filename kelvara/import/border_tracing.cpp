#include "import/border_tracing.h"

#include "import/hex_label.h"
#include "import/sector_row_parser.h"

#include <QHash>

#include <algorithm>
#include <bitset>
#include <cmath>
#include <limits>

namespace kelvara::travellermap {

namespace {

HexCube neighbour(const HexCube& cell, int direction)
{
    const HexCube& step = HexLayout::directions[size_t(direction)];
    return HexCube{cell.x + step.x, cell.z + step.z};
}

GalacticCoordinates hexOfCube(const HexCube& cube)
{
    return GalacticCoordinates::fromGlobal(cube.x, cube.z + (cube.x - (cube.x & 1)) / 2);
}

// The sector's frame: its hexes and the ring just beyond its edges, columns 00 to 33, rows 00 to 41.
constexpr qint64 lastColumn = 33;
constexpr qint64 lastRow = 41;

// The column and row of a hex label: four digits, as nearly every label is, read at once; the rest
// as columnAndRow() reads them.
std::optional<std::pair<qint64, qint64>> placeOf(QStringView label)
{
    const auto digit = [](QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; };
    if (label.size() == 4 && digit(label[0]) && digit(label[1]) && digit(label[2]) && digit(label[3]))
        return std::pair<qint64, qint64>((label[0].unicode() - u'0') * 10 + (label[1].unicode() - u'0'),
                                         (label[2].unicode() - u'0') * 10 + (label[3].unicode() - u'0'));
    return columnAndRow(label);
}

bool inFrame(const std::pair<qint64, qint64>& place)
{
    return place.first >= 0 && place.first <= lastColumn && place.second >= 0 && place.second <= lastRow;
}

// The distinct hexes of a path inside the frame of its sector; none when the path holds more hex
// labels than one border may.
std::optional<std::vector<HexCube>> pathCells(const QString& path, qint64 sectorX, qint64 sectorY)
{
    std::vector<HexCube> cells;
    // Paths come back to their hexes; each is placed once.
    std::bitset<(lastColumn + 1) * (lastRow + 1)> seen;
    qsizetype hexes = 0;
    for (QStringView piece : QStringView(path).split(u' ', Qt::SkipEmptyParts)) {
        const std::optional<std::pair<qint64, qint64>> place = placeOf(piece);
        if (!place)
            continue;
        if (++hexes > maxBorderPathHexes)
            return std::nullopt;
        if (!inFrame(*place))
            continue;
        const auto [column, row] = *place;
        const size_t frameIndex = size_t(column * (lastRow + 1) + row);
        if (seen.test(frameIndex))
            continue;
        seen.set(frameIndex);
        if (auto cube = HexLayout::cube(GalacticCoordinates{sectorX, sectorY, column, row}))
            cells.push_back(*cube);
    }
    return cells;
}

} // namespace

namespace {

// The walls and every cell they cut off: the box two cells beyond the walls as a grid, one byte a
// cell, column after column, non-zero where filled; and the filled cells in the grid's order.
struct Filling {
    qint64 minX = 0;
    qint64 maxX = 0;
    qint64 minZ = 0;
    qint64 maxZ = 0;
    std::vector<quint8> grid;
    std::vector<HexCube> cells;
};

// The smallest box of axial coordinates that holds every cell (of a non-empty collection).
struct CellBox {
    qint64 minX = std::numeric_limits<qint64>::max();
    qint64 maxX = std::numeric_limits<qint64>::min();
    qint64 minZ = std::numeric_limits<qint64>::max();
    qint64 maxZ = std::numeric_limits<qint64>::min();
};

template <typename Cells>
CellBox boxOf(const Cells& cells)
{
    CellBox box;
    for (const HexCube& cell : cells) {
        box.minX = std::min(box.minX, cell.x);
        box.maxX = std::max(box.maxX, cell.x);
        box.minZ = std::min(box.minZ, cell.z);
        box.maxZ = std::max(box.maxZ, cell.z);
    }
    return box;
}

// The walls, distinct cells, must not be empty.
template <typename Cells>
Filling fill(const Cells& walls)
{
    Filling filling;
    // Plain variables, not a structured binding: the lambdas below capture them.
    const CellBox box = boxOf(walls);
    const qint64 minX = box.minX - 2;
    const qint64 maxX = box.maxX + 2;
    const qint64 minZ = box.minZ - 2;
    const qint64 maxZ = box.maxZ + 2;

    // The flood reads and marks each cell in the grid instead of in hash sets.
    enum Mark : quint8 { outside, open, wall };
    const qint64 height = maxZ - minZ + 1;
    std::vector<quint8> grid(size_t((maxX - minX + 1) * height), open);
    const auto at = [&](qint64 x, qint64 z) { return size_t((x - minX) * height + (z - minZ)); };
    for (const HexCube& cell : walls)
        grid[at(cell.x, cell.z)] = wall;

    std::vector<HexCube> queue;
    const auto seed = [&](qint64 x, qint64 z) {
        quint8& mark = grid[at(x, z)];
        if (mark == open) {
            mark = outside;
            queue.push_back(HexCube{x, z});
        }
    };
    for (qint64 x = minX; x <= maxX; ++x) {
        seed(x, minZ);
        seed(x, maxZ);
    }
    for (qint64 z = minZ; z <= maxZ; ++z) {
        seed(minX, z);
        seed(maxX, z);
    }
    for (size_t next = 0; next < queue.size(); ++next) {
        const HexCube cell = queue[next];
        for (int d = 0; d < 6; ++d) {
            const HexCube neighbouring = neighbour(cell, d);
            if (neighbouring.x < minX || neighbouring.x > maxX || neighbouring.z < minZ || neighbouring.z > maxZ)
                continue;
            quint8& mark = grid[at(neighbouring.x, neighbouring.z)];
            if (mark != open)
                continue;
            mark = outside;
            queue.push_back(neighbouring);
        }
    }

    filling.cells.reserve(grid.size() - queue.size());
    for (qint64 x = minX; x <= maxX; ++x)
        for (qint64 z = minZ; z <= maxZ; ++z)
            if (grid[at(x, z)] != outside)
                filling.cells.push_back(HexCube{x, z});
    filling.minX = minX;
    filling.maxX = maxX;
    filling.minZ = minZ;
    filling.maxZ = maxZ;
    filling.grid = std::move(grid);
    return filling;
}

} // namespace

CellSet filledCells(const CellSet& walls)
{
    if (walls.isEmpty())
        return walls;
    const Filling filling = fill(walls);
    return CellSet(filling.cells.begin(), filling.cells.end());
}

namespace {

// The cells of a set and the sides of them already traced: in a grid over the set's box, one byte
// a cell, when the box is not much larger than the set (as for a filled border), else in a hash.
class TracedSides {
public:
    explicit TracedSides(const Filling& filling)
        : m_minX(filling.minX), m_maxX(filling.maxX), m_minZ(filling.minZ), m_maxZ(filling.maxZ),
          m_height(filling.maxZ - filling.minZ + 1), m_grid(filling.grid.size())
    {
        for (size_t i = 0; i < m_grid.size(); ++i)
            m_grid[i] = filling.grid[i] ? inSet : 0;
    }

    explicit TracedSides(const CellSet& cells) : m_cells(&cells)
    {
        if (cells.isEmpty())
            return;
        const auto [minX, maxX, minZ, maxZ] = boxOf(cells);
        const quint64 width = quint64(maxX) - quint64(minX) + 1;
        const quint64 height = quint64(maxZ) - quint64(minZ) + 1;
        const quint64 largest = 16 * quint64(cells.size()) + 4096;
        if (width > largest || height > largest || width * height > largest)
            return;
        m_minX = minX;
        m_maxX = maxX;
        m_minZ = minZ;
        m_maxZ = maxZ;
        m_height = qint64(height);
        m_grid.assign(size_t(width * height), 0);
        for (const HexCube& cell : cells)
            m_grid[index(cell)] = inSet;
    }

    bool contains(const HexCube& cell) const
    {
        if (m_grid.empty())
            return m_cells && m_cells->contains(cell);
        return inBox(cell) && (m_grid[index(cell)] & inSet);
    }
    bool traced(const HexCube& cell, int side) const
    {
        if (m_grid.empty())
            return m_sides.value(cell) & (1 << side);
        return m_grid[index(cell)] & (1 << side);
    }
    // The cell must be in the set.
    void trace(const HexCube& cell, int side)
    {
        if (m_grid.empty())
            m_sides[cell] |= quint8(1 << side);
        else
            m_grid[index(cell)] |= quint8(1 << side);
    }

private:
    static constexpr quint8 inSet = 1 << 6;

    bool inBox(const HexCube& cell) const
    {
        return cell.x >= m_minX && cell.x <= m_maxX && cell.z >= m_minZ && cell.z <= m_maxZ;
    }
    size_t index(const HexCube& cell) const { return size_t((cell.x - m_minX) * m_height + (cell.z - m_minZ)); }

    // The set when the sides are kept in the hash.
    const CellSet* m_cells = nullptr;
    qint64 m_minX = 0;
    qint64 m_maxX = 0;
    qint64 m_minZ = 0;
    qint64 m_maxZ = 0;
    qint64 m_height = 0;
    std::vector<quint8> m_grid;
    QHash<HexCube, quint8> m_sides;
};

// One side of a cell: the one it shares with its neighbour in direction `direction`, from its
// corner `direction` to its corner `direction` + 1.
struct CellSide {
    HexCube cell;
    int direction;
};

// Every closed outline of the cells as the sides that run along it, in order. The side in
// direction d runs from corner d to corner d + 1. Three cells meet at each corner, so two outline
// sides do and outlines never touch: the side after one is the cell's next side, or, when the
// neighbour in direction d + 1 belongs to the set, that neighbour's side in direction d − 1, which
// runs on along the same outside cell. `sides` holds the same cells and marks the sides traced.
template <typename Cells>
std::vector<std::vector<CellSide>> outlineSides(const Cells& cells, TracedSides& sides)
{
    std::vector<std::vector<CellSide>> loops;
    for (const HexCube& cell : cells)
        for (int d = 0; d < 6; ++d) {
            if (sides.contains(neighbour(cell, d)) || sides.traced(cell, d))
                continue;
            std::vector<CellSide> loop;
            HexCube at = cell;
            int side = d;
            while (!sides.traced(at, side)) {
                sides.trace(at, side);
                loop.push_back(CellSide{at, side});
                const HexCube ahead = neighbour(at, (side + 1) % 6);
                if (sides.contains(ahead)) {
                    at = ahead;
                    side = (side + 5) % 6;
                } else {
                    side = (side + 1) % 6;
                }
            }
            if (loop.size() >= 3)
                loops.push_back(std::move(loop));
        }
    return loops;
}

// The anchor of the side's first corner: the lowest of the corner's three cells and its corner
// number there, as anchors() gives it, without building the corner.
RegionAnchor anchorOf(const CellSide& side)
{
    // Corner d of a cell is corner d + 4 of its neighbour in direction d, and corner d + 2 of
    // its neighbour in direction d − 1.
    const HexCube ahead = neighbour(side.cell, side.direction);
    const HexCube behind = neighbour(side.cell, (side.direction + 5) % 6);
    if (ahead < side.cell && ahead < behind)
        return RegionAnchor{hexOfCube(ahead), (side.direction + 4) % 6};
    if (behind < side.cell)
        return RegionAnchor{hexOfCube(behind), (side.direction + 2) % 6};
    return RegionAnchor{hexOfCube(side.cell), side.direction};
}

// The anchors of a traced outline, one at each corner: an outline of hex sides turns at every
// corner, so none is left out.
std::vector<RegionAnchor> anchorsAlong(const std::vector<CellSide>& loop)
{
    std::vector<RegionAnchor> anchors;
    anchors.reserve(loop.size());
    for (const CellSide& side : loop)
        anchors.push_back(anchorOf(side));
    return anchors;
}

// The loop with the most sides, the earlier of equal ones; none for no loop.
const std::vector<CellSide>* longest(const std::vector<std::vector<CellSide>>& loops)
{
    const std::vector<CellSide>* best = nullptr;
    for (const auto& loop : loops)
        if (!best || loop.size() > best->size())
            best = &loop;
    return best;
}

} // namespace

std::vector<std::vector<RegionAnchor>> outlineLoops(const CellSet& cells)
{
    TracedSides traced(cells);
    std::vector<std::vector<RegionAnchor>> loops;
    for (const std::vector<CellSide>& sides : outlineSides(cells, traced))
        loops.push_back(anchorsAlong(sides));
    return loops;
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
        TracedSides traced(piece);
        const auto loops = outlineSides(piece, traced);
        const std::vector<CellSide>* loop = longest(loops);
        if (!loop || loop->size() <= 2)
            continue;
        result.push_back(anchorsAlong(*loop));
    }
    return result;
}

std::vector<ImportedRegion> regions(const std::vector<MetaBorder>& borders, qint64 sectorX,
                                    qint64 sectorY, const AllegianceNames& allegiances, qint64* skippedBorders)
{
    std::vector<ImportedRegion> result;
    qint64 skipped = 0;
    qsizetype anchors = 0;
    for (size_t i = 0; i < borders.size(); ++i) {
        if (i >= size_t(maxSectorBorders)) {
            skipped += qint64(borders.size() - i);
            break;
        }
        const MetaBorder& border = borders[i];
        const std::optional<std::vector<HexCube>> walls = pathCells(border.path, sectorX, sectorY);
        if (!walls) {
            ++skipped;
            continue;
        }
        if (walls->size() < 3)
            continue;
        const Filling filling = fill(*walls);
        TracedSides sides(filling);
        // The filled cells have no holes: each loop is the outline of one piece, which the merge
        // makes a region of.
        const auto loops = outlineSides(filling.cells, sides);
        const std::vector<CellSide>* loop = longest(loops);
        if (!loop || loop->size() < 3)
            continue;
        qsizetype brought = 0;
        for (const auto& piece : loops)
            brought += qsizetype(piece.size());
        if (brought > maxSectorAnchors - anchors) {
            skipped += qint64(borders.size() - i);
            break;
        }
        anchors += brought;

        ImportedRegion region;
        region.anchors = anchorsAlong(*loop);
        region.allegiance = allegianceCode(border.allegiance);
        region.name = !border.label.isEmpty() ? border.label : allegianceName(region.allegiance, allegiances);
        const std::optional<std::pair<qint64, qint64>> place = placeOf(border.labelPosition);
        if (place && inFrame(*place))
            region.labelCoordinates = GalacticCoordinates{sectorX, sectorY, place->first, place->second};
        region.colorHint = border.color;
        region.cells = CellSet(filling.cells.begin(), filling.cells.end());
        result.push_back(std::move(region));
    }
    if (skippedBorders)
        *skippedBorders = skipped;
    return result;
}

} // namespace kelvara::travellermap
