/*
 * Checks the geometry of a flat-topped hex map: sector addresses against global cells, cube
 * coordinates, points on the plane, corners and routes along hex sides. Conversions are compared
 * with written-out values, including the 64-bit edges where a result turns into std::nullopt
 * instead of wrapping. Routes are judged in two other ways: cornersWithin counts the sides by
 * breadth-first search, and linearCornerPath repeats the search with a plain list, so
 * HexLayout::cornerPath must agree on the length and on the very corners chosen.
 */
#include "model/hex_corner.h"
#include "model/hex_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <limits>
#include <optional>
#include <unordered_map>

using namespace kelvara;

namespace {

constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

void expectNear(QPointF actual, QPointF expected, const char* what = "")
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-9) << what;
    EXPECT_NEAR(actual.y(), expected.y(), 1e-9) << what;
}

double length(QPointF p)
{
    return std::sqrt(p.x() * p.x() + p.y() * p.y());
}

// The search written as a plain list scanned in full for every step, to hold the heap against.
std::vector<HexCorner> linearCornerPath(const HexCorner& s, const HexCorner& g)
{
    if (s == g)
        return {s};
    // Unit points give each side length 1, so straight distances and numbers of sides can be
    // added. The straight distance left never exceeds the sides left, which is why the route is
    // shortest when g first comes off the list.
    const QPointF ps = s.unitPoint();
    const QPointF pg = g.unitPoint();
    const QPointF d = pg - ps;
    const double l = length(d);
    std::unordered_map<HexCorner, qint64> steps{{s, 0}};
    std::unordered_map<HexCorner, double> cost{{s, 0.0}};
    std::unordered_map<HexCorner, HexCorner> cameFrom;
    // f is the sides walked plus the straight distance left. c sums how far the walked corners lie
    // from the line s to g and only settles ties in f.
    struct Entry {
        double f, c;
        HexCorner corner;
    };
    std::vector<Entry> open{{length(ps - pg), 0.0, s}};
    int expansions = 0;
    for (;;) {
        // Strict comparisons leave a full tie with the lowest index, the entry added first. erase
        // keeps the remaining order, so the rule also holds in later rounds.
        size_t best = 0;
        for (size_t i = 1; i < open.size(); ++i)
            if (open[i].f < open[best].f || (open[i].f == open[best].f && open[i].c < open[best].c))
                best = i;
        const HexCorner current = open[best].corner;
        open.erase(open.begin() + qsizetype(best));
        if (current == g) {
            std::vector<HexCorner> path{g};
            // Follows the parents from g back to s, then reverses them. s never gets a parent,
            // because no route improves on its 0 sides.
            for (auto it = cameFrom.find(g); it != cameFrom.end() && !(path.back() == s);
                 it = cameFrom.find(path.back()))
                path.push_back(it->second);
            return std::vector<HexCorner>(path.rbegin(), path.rend());
        }
        // Read from the maps, not from the entry: a corner reached again by a better route is in
        // the list twice, and either entry must continue from the better values.
        const qint64 k = steps[current];
        const double c0 = cost[current];
        ++expansions;
        for (const HexCorner& n : current.adjacentCorners()) {
            const QPointF p = n.unitPoint();
            // Distance of p from the line s to g: with ps (0,0), d (3,0) and p (1,2) it is |3 *
            // -2| / 3 = 2. If both ends share one point, dividing by l would give NaN, so the
            // distance from s is used.
            const double deviation = l > 0
                ? std::fabs(d.x() * (ps.y() - p.y()) - d.y() * (ps.x() - p.x())) / l
                : length(p - ps);
            const double c1 = c0 + deviation;
            const qint64 k1 = k + 1;
            const auto known = steps.find(n);
            // A new route needs fewer sides, or as many with a smaller deviation. On equal values
            // the parent found first stays, so the order of adjacentCorners matters.
            if (known != steps.end()
                && (known->second < k1 || (known->second == k1 && c1 >= cost.at(n))))
                continue;
            steps[n] = k1;
            cost[n] = c1;
            cameFrom.insert_or_assign(n, current);
            open.push_back({length(p - pg) + double(k1), c1, n});
        }
        // Tested after the neighbours are added, so a goal first reached by the last allowed
        // expansion is still given up.
        if (open.empty() || expansions >= HexLayout::cornerPathExpansionLimit)
            return {s, g};
    }
}

HexCorner cornerOf(qint64 sectorX, qint64 sectorY, qint64 column, qint64 row, qint64 corner)
{
    return HexCorner::ofHex(GalacticCoordinates{sectorX, sectorY, column, row}, corner).value();
}

// Corners within `depth` sides of a start, with their number of sides.
std::unordered_map<HexCorner, int> cornersWithin(const HexCorner& start, int depth)
{
    std::unordered_map<HexCorner, int> distance{{start, 0}};
    std::deque<HexCorner> queue{start};
    while (!queue.empty()) {
        const HexCorner corner = queue.front();
        queue.pop_front();
        // Breadth-first order makes the first distance stored for a corner its smallest, and
        // try_emplace refuses later ones. Corners at the full depth are kept but not expanded.
        const int next = distance.at(corner) + 1;
        if (next > depth)
            continue;
        for (const HexCorner& n : corner.adjacentCorners())
            if (distance.try_emplace(n, next).second)
                queue.push_back(n);
    }
    return distance;
}

} // namespace

TEST(HexLayout, CentresAndCornersAtKnownValues)
{
    const HexLayout layout(60);
    // Half the height of a hex of radius 60. Columns are 90 apart and rows 2h, even column numbers
    // sit h further along y, and one sector up in Y moves 40 rows towards smaller y.
    const double h = 30 * std::sqrt(3.0);
    expectNear(layout.center({0, 0, 1, 1}), {0, 0});
    expectNear(layout.center({0, 0, 2, 1}), {90, h});
    expectNear(layout.center({0, 0, 1, 2}), {0, 2 * h});
    expectNear(layout.center({-1, 0, 32, 1}), {-90, h});
    expectNear(layout.center({0, 1, 1, 40}), {0, -2 * h});
    expectNear(layout.center({1, -1, 1, 1}), {32 * 90, 40 * 2 * h});

    const auto corners = layout.corners({0, 0, 1, 1});
    const QPointF expected[] = {{60, 0}, {30, h}, {-30, h}, {-60, 0}, {-30, -h}, {30, -h}};
    for (size_t i = 0; i < 6; ++i)
        expectNear(corners[i], expected[i]);
}

TEST(HexLayout, CentreOfAHexBeyond64BitGlobalCoordinatesIsStillAPoint)
{
    // The sector contributes 40 * 2^63 rows and outweighs the row kMin, so y comes out positive.
    const QPointF p = HexLayout(60).center({kMax, kMin, kMax, kMin});
    EXPECT_TRUE(std::isfinite(p.x()));
    EXPECT_TRUE(std::isfinite(p.y()));
    EXPECT_GT(p.x(), 0);
    EXPECT_GT(p.y(), 0);
}

TEST(HexLayout, HexUnderAPointRoundTripsAcrossNegativeSectors)
{
    for (double radius : {60.0, 1.0, 7.5}) {
        const HexLayout layout(radius);
        // Steps of 3 visit odd and even columns alike, and both ranges cross several sector
        // borders on either side of zero.
        for (qint64 gc = -70; gc <= 70; gc += 3) {
            for (qint64 gr = -95; gr <= 95; gr += 4) {
                const GalacticCoordinates hex = GalacticCoordinates::fromGlobal(gc, gr);
                const QPointF c = layout.center(hex);
                EXPECT_EQ(layout.coordinates(c), hex) << gc << "," << gr;
                // Points well inside the hex, towards each corner, stay in it.
                for (const QPointF& corner : layout.corners(hex))
                    EXPECT_EQ(layout.coordinates(c + 0.8 * (corner - c)), hex) << gc << "," << gr;
            }
        }
    }
    EXPECT_EQ(HexLayout(60).coordinates({0, 0}), (GalacticCoordinates{0, 0, 1, 1}));
}

TEST(HexLayout, NoHexUnderAPointThatCannotBeComputed)
{
    struct Case {
        double radius, x, y;
    };
    // Finite input can fail too: 1e10 / 1e-300 overflows to infinity, and 1.4e21 / 90 is about
    // 1.6e19 columns, above the 64-bit limit of 9.2e18.
    const Case cases[] = {
        {60, kNaN, 0}, {60, 0, kNaN}, {60, kInf, 0}, {60, 0, -kInf},
        {0, 1, 1}, {-60, 1, 1}, {kNaN, 1, 1}, {kInf, 1, 1},
        {60, 1e300, 0}, {60, 0, -1e300}, {1e-300, 1e10, 1e10}, {60, 1.4e21, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HexLayout(c.radius).coordinates({c.x, c.y}), std::nullopt)
            << c.radius << " " << c.x << " " << c.y;
}

TEST(HexLayout, GlobalCellsBothWays)
{
    struct Case {
        qint64 gc, gr;
        GalacticCoordinates hex;
    };
    // The global column is 32 * sectorX + column - 1 and the global row is -40 * sectorY + row -
    // 1. Going back, division rounds down: row -41 lies in sector Y 2 at row 40. kMin % 40 is -8,
    // so kMin lands on row 33.
    const Case cases[] = {
        {0, 0, {0, 0, 1, 1}},
        {31, 39, {0, 0, 32, 40}},
        {32, 40, {1, -1, 1, 1}},
        {-1, -1, {-1, 1, 32, 40}},
        {-32, -40, {-1, 1, 1, 1}},
        {-33, -41, {-2, 2, 32, 40}},
        {-1, 40, {-1, -1, 32, 1}},
        {kMin, kMin, {kMin / 32, -(kMin / 40 - 1), 1, 40 + kMin % 40 + 1}},
        {kMax, kMax, {kMax / 32, -(kMax / 40), 32, kMax % 40 + 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GalacticCoordinates::fromGlobal(c.gc, c.gr), c.hex) << c.gc << "," << c.gr;
        EXPECT_EQ(c.hex.globalColumn(), c.gc);
        EXPECT_EQ(c.hex.globalRow(), c.gr);
    }

    // Addresses whose global cell does not fit 64 bits are refused, not wrapped.
    EXPECT_EQ((GalacticCoordinates{kMax / 32, 0, 33, 1}.globalColumn()), std::nullopt);
    EXPECT_EQ((GalacticCoordinates{kMax, 0, 1, 1}.globalColumn()), std::nullopt);
    EXPECT_EQ((GalacticCoordinates{0, 0, kMin, 1}.globalColumn()), std::nullopt);
    EXPECT_EQ((GalacticCoordinates{0, kMin, 1, 1}.globalRow()), std::nullopt);
    EXPECT_EQ((GalacticCoordinates{0, 0, 1, kMin}.globalRow()), std::nullopt);
    // Large terms that cancel still fit.
    EXPECT_EQ((GalacticCoordinates{-(kMax / 32), 0, kMax, 1}.globalColumn()),
              kMax - 32 * (kMax / 32) - 1);
}

TEST(HexLayout, CubeRounding)
{
    struct Case {
        double x, y, z;
        HexCube expected;
    };
    // Each part is rounded, and when the sum is not 0 the part with the largest error is
    // recomputed from the other two. (0.6, -0.25, -0.35) rounds to (1, 0, 0) with errors 0.4, 0.25
    // and 0.35, so x becomes 0.
    const Case cases[] = {
        {0.4, -0.6, 0.2, {0, 0}},    // tie between x and y corrects y
        {0.6, -0.25, -0.35, {0, 0}}, // x has the largest error
        {0.2, 0.3, -0.5, {0, 0}},    // −0.5 rounds away from zero, then z is corrected
        {0.5, -0.5, 0, {1, 0}},
        {-2.2, 3.1, -0.9, {-2, -1}},
        {10, -4, -6, {10, -6}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HexLayout::cubeRound(c.x, c.y, c.z), c.expected) << c.x << " " << c.y << " " << c.z;
        // The expected cubes give only x and z; y follows from x + y + z = 0.
        EXPECT_EQ(HexLayout::cubeRound(c.x, c.y, c.z)->y(), -c.expected.x - c.expected.z);
    }
    EXPECT_EQ(HexLayout::cubeRound(kNaN, 0, 0), std::nullopt);
    EXPECT_EQ(HexLayout::cubeRound(0, kInf, 0), std::nullopt);
    EXPECT_EQ(HexLayout::cubeRound(1e19, -1e19, 0), std::nullopt);
}

TEST(HexLayout, CubesAndDistances)
{
    // z is the global row minus half the global column, rounded down: column 31 gives 0 - 15 and
    // column -1 gives 0 + 1. Truncating -1 / 2 to 0 would shift negative odd columns by a row.
    EXPECT_EQ(HexLayout::cube({0, 0, 32, 1}), (HexCube{31, -15}));
    EXPECT_EQ(HexLayout::cube({1, 0, 1, 1}), (HexCube{32, -16}));
    EXPECT_EQ(HexLayout::cube({-1, 0, 32, 1}), (HexCube{-1, 1}));
    EXPECT_EQ(HexLayout::cube({-1, 0, 31, 1}), (HexCube{-2, 1}));

    struct Case {
        GalacticCoordinates a, b;
        qint64 distance;
    };
    // The distance is the largest of the three cube differences. In the last case x and z are
    // (-60, -82) and (157, -27), so x differs by 217, z by 55 and y by 272.
    const Case cases[] = {
        {{0, 0, 1, 1}, {0, 0, 1, 1}, 0},
        {{0, 0, 1, 1}, {0, 0, 2, 1}, 1},
        {{0, 0, 1, 1}, {0, 0, 1, 2}, 1},
        {{0, 0, 1, 1}, {0, 0, 3, 1}, 2},
        {{0, 0, 2, 1}, {0, 0, 1, 2}, 1},
        {{0, 0, 32, 1}, {1, 0, 1, 1}, 1},
        {{0, 1, 1, 40}, {0, 0, 1, 1}, 1},
        {{-1, 0, 32, 1}, {0, 0, 1, 1}, 1},
        {{-1, 1, 32, 40}, {0, 0, 1, 1}, 1},
        {{-1, 1, 32, 40}, {0, 0, 2, 1}, 2},
        {{0, 0, 1, 1}, {0, 0, 1, 41}, 40},
        {{-2, 3, 5, 9}, {4, -1, 30, 12}, 272},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HexLayout::distance(c.a, c.b), c.distance) << c.a.description().toStdString()
                                                              << " " << c.b.description().toStdString();
        EXPECT_EQ(HexLayout::distance(c.b, c.a), c.distance);
    }

    EXPECT_EQ(HexLayout::cube({kMax, 0, 1, 1}), std::nullopt);
    EXPECT_EQ(HexLayout::distance({kMax, 0, 1, 1}, {0, 0, 1, 1}), std::nullopt);
    // Both hexes fit, but the number of steps between them does not.
    EXPECT_EQ(HexLayout::distance({kMax / 32, 0, 1, 1}, {kMin / 32, 0, 1, 1}), std::nullopt);
}

TEST(HexCorner, PointsOfLatticeCorners)
{
    // The cells are given out of order and stored sorted, so a corner compares equal however it
    // was named. Its point is the mean of the three centres: x is (0 + 1.5 + 1.5) / 3 = 1.
    const HexCorner east(HexCube{1, -1}, HexCube{0, 0}, HexCube{1, 0});
    EXPECT_EQ(east.cells, (std::array<HexCube, 3>{HexCube{0, 0}, HexCube{1, -1}, HexCube{1, 0}}));
    expectNear(east.unitPoint(), {1, 0});
    expectNear(HexLayout(60).point(east), {60, 0});

    // Corner i of every hex, named from the hex, lies at corner i of its drawn outline.
    const HexLayout layout(60);
    for (const GalacticCoordinates& hex : {GalacticCoordinates{0, 0, 1, 1}, GalacticCoordinates{0, 0, 2, 1},
                                           GalacticCoordinates{-1, 1, 32, 40}, GalacticCoordinates{3, -2, 17, 8}}) {
        const auto corners = layout.corners(hex);
        for (int i = 0; i < 6; ++i) {
            const auto corner = HexCorner::ofHex(hex, i);
            ASSERT_TRUE(corner);
            EXPECT_NEAR(layout.point(*corner).x(), corners[size_t(i)].x(), 1e-6);
            EXPECT_NEAR(layout.point(*corner).y(), corners[size_t(i)].y(), 1e-6);
        }
    }
}

TEST(HexCorner, CornerNumbersWrapAndTheSamePointIsOneCorner)
{
    const GalacticCoordinates hex{0, 0, 5, 5};
    EXPECT_EQ(HexCorner::ofHex(hex, 7), HexCorner::ofHex(hex, 1));
    EXPECT_EQ(HexCorner::ofHex(hex, -1), HexCorner::ofHex(hex, 5));
    EXPECT_EQ(HexCorner::ofHex(hex, -6), HexCorner::ofHex(hex, 0));
    // kMin % 6 is -2 in C++, so both sides name corner 4.
    EXPECT_EQ(HexCorner::ofHex(hex, kMin), HexCorner::ofHex(hex, kMin % 6 + 6));
    EXPECT_NE(HexCorner::ofHex(hex, 0), HexCorner::ofHex(hex, 1));

    // Corner 0 of a hex is corner 2 of its upper-right neighbour and corner 4 of its lower-right one.
    const HexCube c = HexLayout::cube(hex).value();
    const auto upperRight = GalacticCoordinates::fromGlobal(c.x + 1, c.z - 1 + (c.x + 1) / 2);
    const auto lowerRight = GalacticCoordinates::fromGlobal(c.x + 1, c.z + (c.x + 1) / 2);
    EXPECT_EQ(HexCorner::ofHex(upperRight, 2), HexCorner::ofHex(hex, 0));
    EXPECT_EQ(HexCorner::ofHex(lowerRight, 4), HexCorner::ofHex(hex, 0));

    EXPECT_EQ(HexCorner::ofHex({kMax, 0, 1, 1}, 0), std::nullopt);
}

TEST(HexCorner, EveryCornerHasThreeNeighboursOneSideAway)
{
    for (int i = 0; i < 6; ++i) {
        const HexCorner corner = cornerOf(-1, 1, 32, 40, i);
        const auto neighbours = corner.adjacentCorners();
        ASSERT_EQ(neighbours.size(), 3u);
        for (const HexCorner& n : neighbours) {
            // Corners joined by a side share the two hexes that the side separates and differ in
            // the third.
            int shared = 0;
            for (const HexCube& cell : n.cells)
                shared += int(std::count(corner.cells.begin(), corner.cells.end(), cell));
            EXPECT_EQ(shared, 2);
            EXPECT_NEAR(length(n.unitPoint() - corner.unitPoint()), 1.0, 1e-12);
            const auto back = n.adjacentCorners();
            EXPECT_NE(std::find(back.begin(), back.end(), corner), back.end());
        }
        EXPECT_NE(neighbours[0], neighbours[1]);
        EXPECT_NE(neighbours[1], neighbours[2]);
        EXPECT_NE(neighbours[0], neighbours[2]);
    }
}

TEST(HexCorner, CornersAtThe64BitEdgeLoseOnlyTheNeighboursBeyondIt)
{
    // A neighbour replaces one cell by the cell across the other two. Replacing the one at kMax -
    // 1 would need x = kMax + 1, so that neighbour is left out.
    const HexCorner edge(HexCube{kMax - 1, 0}, HexCube{kMax, 0}, HexCube{kMax, -1});
    EXPECT_EQ(edge.adjacentCorners().size(), 2u);
    // Only the ends are checked. At x near 1.4e19 doubles are 2048 apart, so neighbouring corners
    // can share a point and distances no longer rank the routes.
    for (const auto& [goal, sides] : cornersWithin(edge, 3)) {
        const auto path = HexLayout::cornerPath(edge, goal);
        EXPECT_EQ(path.front(), edge);
        EXPECT_EQ(path.back(), goal);
    }
}

TEST(CornerPath, SameAndAdjacentCorners)
{
    const HexCorner a = cornerOf(0, 0, 3, 3, 0);
    EXPECT_EQ(HexLayout::cornerPath(a, a), std::vector<HexCorner>{a});
    for (const HexCorner& b : a.adjacentCorners())
        EXPECT_EQ(HexLayout::cornerPath(a, b), (std::vector<HexCorner>{a, b}));
    EXPECT_EQ(HexLayout::cornerPath(a, cornerOf(0, 0, 3, 3, 1)),
              (std::vector<HexCorner>{a, cornerOf(0, 0, 3, 3, 1)}));
}

TEST(CornerPath, HasTheFewestSidesAndMatchesAFullListScan)
{
    const HexCorner start = cornerOf(-1, 1, 32, 40, 2);
    const auto reachable = cornersWithin(start, 9);
    for (const auto& [goal, sides] : reachable) {
        const auto path = HexLayout::cornerPath(start, goal);
        ASSERT_EQ(path.size(), size_t(sides) + 1);
        EXPECT_EQ(path.front(), start);
        EXPECT_EQ(path.back(), goal);
        for (size_t i = 1; i < path.size(); ++i) {
            const auto n = path[i - 1].adjacentCorners();
            EXPECT_NE(std::find(n.begin(), n.end(), path[i]), n.end());
        }
        // Several routes can be equally short, so equality here also pins the tie-breaking.
        EXPECT_EQ(path, linearCornerPath(start, goal));
    }
}

TEST(CornerPath, LongerPathsMatchAFullListScan)
{
    // The goals lie in four different sectors around the start. Their number of sides is not
    // counted separately; the list search is the only reference.
    const HexCorner start = cornerOf(0, 0, 1, 1, 0);
    for (const HexCorner& goal : {cornerOf(0, 0, 30, 9, 3), cornerOf(-1, 1, 5, 33, 4),
                                  cornerOf(0, 1, 12, 20, 1), cornerOf(-1, -1, 20, 2, 5)})
        EXPECT_EQ(HexLayout::cornerPath(start, goal), linearCornerPath(start, goal));
}

TEST(CornerPath, GivesUpWithAStraightStepBeyondTheExpansionLimit)
{
    const HexCorner start = cornerOf(0, 0, 1, 1, 0);
    // 7000 sectors are 224,000 columns of 1.5 side lengths each, about 336,000 side lengths away.
    // The two corners returned are not joined by a side, unlike neighbours in a found route.
    const HexCorner goal = cornerOf(7000, 0, 1, 1, 3);
    EXPECT_EQ(HexLayout::cornerPath(start, goal), (std::vector<HexCorner>{start, goal}));
}
