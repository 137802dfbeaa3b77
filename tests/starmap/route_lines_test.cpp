// How rutters become segments: keys, grouping, colours and lanes, lengths and distance badges.
#include "starmap/line_clip.h"
#include "starmap/map_palette.h"
#include "starmap/route_lines.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kelvara;

namespace {

// Checks the path from stored rutters to what is drawn for them. Rutters are grouped by a key that
// ignores direction, each group becomes coloured lines with a lane and a badge colour, and
// separate geometry places those lanes between two screen points. The helpers build factions and
// rutters with random ids, so expectations rest on colours, positions and addresses. Distance
// badges and the clipping of lines to a rectangle are tested on their own.
struct Owners {
    std::vector<Faction> factions;

    // Asking twice for a colour gives the same id, so two rutters can share an owner. The colour
    // lookup is built from `factions` after these calls, so that it knows each owner made here.
    QUuid of(FactionColor color)
    {
        for (const Faction& faction : factions)
            if (faction.color == color)
                return faction.id;
        Faction faction;
        faction.id = QUuid::createUuid();
        faction.color = color;
        factions.push_back(faction);
        return faction.id;
    }
};

// Each call makes a new id, so rutters with equal ends and owner remain distinct.
Rutter rutter(QUuid owner, GalacticCoordinates from, GalacticCoordinates to, bool main = false)
{
    Rutter made;
    made.id = QUuid::createUuid();
    made.factionID = owner;
    made.start = from;
    made.end = to;
    made.mainTradeRoute = main;
    return made;
}

// The result points into the argument, which must outlive it and keep its size; a temporary vector
// would leave dangling pointers.
std::vector<const Rutter*> pointers(const std::vector<Rutter>& rutters)
{
    std::vector<const Rutter*> result;
    for (const Rutter& r : rutters)
        result.push_back(&r);
    return result;
}

} // namespace

TEST(RouteLines, BothDirectionsShareOneKeyAndOneGroup)
{
    // With 32 columns to a sector, q lies at global column -32 + 30 = -2 and p at 5, so q leads
    // the key although its own column number is larger.
    const GalacticCoordinates p{0, 0, 5, 5};
    const GalacticCoordinates q{-1, 2, 30, 1};
    Owners owners;
    // The unrelated rutter stands between the two that share a segment, so grouping has to gather
    // rutters that are not neighbours in the input.
    const std::vector<Rutter> rutters{rutter(owners.of(FactionColor::red), p, q),
                                      rutter(owners.of(FactionColor::red), {0, 0, 1, 1}, {0, 0, 2, 1}),
                                      rutter(owners.of(FactionColor::red), q, p)};
    EXPECT_EQ(RouteKey::of(rutters[0]), RouteKey::of(rutters[2]));
    // `a` comes first by global column: sector −1 lies left of sector 0.
    EXPECT_EQ(RouteKey::of(rutters[0]).a, q);

    const auto groups = groupRoutes(pointers(rutters));
    ASSERT_EQ(groups.size(), 2u);
    // Compares addresses, so the group must hold these very rutters in their input order.
    EXPECT_EQ(groups[0].rutters, (std::vector<const Rutter*>{&rutters[0], &rutters[2]}));
    EXPECT_EQ(groups[1].rutters.size(), 1u);
    const auto lines = routeLines(groups[0].rutters, RutterOwnerColors(owners.factions));
    // Both rutters are red, so one line stands for the two directions.
    EXPECT_EQ(lines.lines.size(), 1u);
}

TEST(RouteLines, KeysOfHugeSectorsCompareWithoutOverflow)
{
    // Multiplying this sector by 32 columns would overflow qint64, so a key cannot be ordered by a
    // plain global column. The other end uses -huge, which is still representable.
    const qint64 huge = std::numeric_limits<qint64>::max();
    const Rutter far = rutter({}, {huge, 0, 1, 1}, {-huge, 0, 1, 1});
    EXPECT_EQ(RouteKey::of(far).a.sectorX, -huge);
}

TEST(RouteLines, ColoursAndLanesByHowManyRuttersShareASegment)
{
    Owners owners;
    const QUuid red = owners.of(FactionColor::red);
    const QUuid blue = owners.of(FactionColor::blue);
    const QUuid green = owners.of(FactionColor::green);
    // This id is never added to `owners`, so looking up its colour finds no faction.
    const QUuid gone = QUuid::createUuid();
    const GalacticCoordinates p{0, 0, 1, 1};
    const GalacticCoordinates q{0, 0, 4, 1};
    const QColor brown = mixedRouteColor();
    const auto c = [](FactionColor color) { return mapColor(color); };

    struct Case {
        const char* what;
        std::vector<Rutter> rutters;
        std::vector<DrawnLine> lines;
        QColor badge;
    };
    // Each line is a colour, a width (3.0 with a main route, otherwise 1.8) and a lane side, 0
    // being the middle. Two rutters of different colours get a lane each and a brown badge. Three
    // rutters collapse into one middle line, even with just two colours among them: brown without
    // a main route, otherwise in a main route's colour. With red and blue both main, blue wins
    // although red is listed first.
    const std::vector<Case> cases{
        {"one rutter", {rutter(red, p, q)}, {{c(FactionColor::red), 1.8, 0}}, c(FactionColor::red)},
        {"one main route", {rutter(blue, p, q, true)}, {{c(FactionColor::blue), 3.0, 0}}, c(FactionColor::blue)},
        {"a deleted owner is grey", {rutter(gone, p, q)}, {{c(FactionColor::grey), 1.8, 0}}, c(FactionColor::grey)},
        {"same colour both ways, one main", {rutter(red, p, q), rutter(red, q, p, true)},
         {{c(FactionColor::red), 3.0, 0}}, c(FactionColor::red)},
        {"two colours: blue sorts before red", {rutter(red, p, q, true), rutter(blue, q, p)},
         {{c(FactionColor::blue), 1.8, -1}, {c(FactionColor::red), 3.0, 1}}, brown},
        {"three colours, no main route", {rutter(red, p, q), rutter(blue, p, q), rutter(green, p, q)},
         {{brown, 1.8, 0}}, brown},
        {"three colours, two main routes", {rutter(red, p, q, true), rutter(green, p, q), rutter(blue, p, q, true)},
         {{c(FactionColor::blue), 3.0, 0}}, c(FactionColor::blue)},
        {"three rutters, two colours", {rutter(red, p, q), rutter(red, p, q), rutter(green, p, q, true)},
         {{c(FactionColor::green), 3.0, 0}}, c(FactionColor::green)},
    };
    const RutterOwnerColors colors(owners.factions);
    for (const Case& test : cases) {
        const RouteLines lines = routeLines(pointers(test.rutters), colors);
        // The comparison includes order, so the lane at side -1 has to come first.
        EXPECT_EQ(lines.lines, test.lines) << test.what;
        EXPECT_EQ(lines.badgeColor, test.badge) << test.what;
    }
}

TEST(RouteLines, LanesLieThreePointsEitherSideAndSegmentsStopShortOfTheSystems)
{
    // A horizontal segment 300 points long with an on-screen hex radius of 60.
    const auto geometry = segmentGeometry(QPointF(100, 50), QPointF(400, 50), 60);
    ASSERT_TRUE(geometry);
    // Each end gives up √3/2 × 60 ≈ 51.96, the distance from a hex's centre to its edge. That
    // leaves about 196.08, running from x ≈ 151.96 to 348.04 around the midpoint 250.
    const double drawn = 300 - std::sqrt(3.0) * 60;
    EXPECT_DOUBLE_EQ(geometry->drawnLength, drawn);
    struct Case {
        double side;
        QLineF line;
    };
    const std::vector<Case> cases{
        {0, QLineF(250 - drawn / 2, 50, 250 + drawn / 2, 50)},
        {-1, QLineF(250 - drawn / 2, 47, 250 + drawn / 2, 47)},
        {1, QLineF(250 - drawn / 2, 53, 250 + drawn / 2, 53)},
    };
    for (const Case& c : cases) {
        const QLineF lane = geometry->lane(c.side);
        EXPECT_NEAR(lane.x1(), c.line.x1(), 1e-9) << c.side;
        EXPECT_NEAR(lane.y1(), c.line.y1(), 1e-9) << c.side;
        EXPECT_NEAR(lane.x2(), c.line.x2(), 1e-9) << c.side;
        EXPECT_NEAR(lane.y2(), c.line.y2(), 1e-9) << c.side;
    }
    // Two lanes of a vertical segment are 6 points apart across it.
    const auto vertical = segmentGeometry(QPointF(0, 0), QPointF(0, 200), 10);
    // Side 1 is offset by 3 × (-dy, dx) of the unit direction. Going right that raises y, as in
    // the cases above; going down it lowers x, so side -1 has the larger x here.
    EXPECT_NEAR(vertical->lane(-1).x1() - vertical->lane(1).x1(), 6, 1e-9);

    // Neighbours draw the shortest line; a rutter to its own hex draws nothing.
    const auto adjacent = segmentGeometry(QPointF(0, 0), QPointF(90, 52), 60);
    // The centres are about 103.94 apart and the trim takes 103.92, which would leave 0.02; the
    // minimum of 14 applies instead.
    EXPECT_DOUBLE_EQ(adjacent->drawnLength, 14);
    // Coinciding ends have no direction to lay a lane along.
    EXPECT_FALSE(segmentGeometry(QPointF(5, 5), QPointF(5, 5), 60));
    EXPECT_FALSE(segmentGeometry(QPointF(0, 0), QPointF(INFINITY, 0), 60));
}

TEST(RouteLines, BadgesShowDistancesAboveOneWhileTextsAreShown)
{
    struct Case {
        GalacticCoordinates a;
        GalacticCoordinates b;
        bool texts;
        std::optional<QString> badge;
    };
    // A distance of 0 or 1 gets no badge. Column 32 of sector 0 and column 1 of sector 1 are
    // neighbours across the border, so their distance is 1, not 31.
    const std::vector<Case> cases{
        {{0, 0, 1, 1}, {0, 0, 2, 1}, true, std::nullopt},
        {{0, 0, 1, 1}, {0, 0, 1, 3}, true, QStringLiteral("2")},
        {{0, 0, 1, 1}, {0, 0, 1, 3}, false, std::nullopt},
        {{0, 0, 1, 1}, {0, 0, 5, 1}, true, QStringLiteral("4")},
        {{0, 0, 32, 1}, {1, 0, 1, 1}, true, std::nullopt},
        {{0, 0, 1, 1}, {0, 0, 1, 1}, true, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(distanceBadgeText(RouteKey{c.a, c.b}, c.texts), c.badge) << c.b.column << "," << c.b.row;
}

TEST(LineClip, KeepsThePartInsideTheRectangle)
{
    const QRectF rect(0, 0, 100, 100);
    struct Case {
        QLineF line;
        std::optional<QLineF> clipped;
    };
    // Near 1e300 neighbouring doubles lie far more than 100 apart, so stepping along that line
    // from its start could not land on x = 100. The fourth line overlaps the rectangle in y but
    // stays left of it, and a NaN coordinate gives no line.
    const std::vector<Case> cases{
        {QLineF(10, 10, 90, 90), QLineF(10, 10, 90, 90)},
        {QLineF(-50, 50, 150, 50), QLineF(0, 50, 100, 50)},
        {QLineF(-1e300, 50, 1e300, 50), QLineF(0, 50, 100, 50)},
        {QLineF(-10, -10, -5, 200), std::nullopt},
        {QLineF(0, 0, NAN, 5), std::nullopt},
    };
    for (const Case& c : cases) {
        const auto clipped = clipLine(c.line, rect);
        // Stops the test on a mismatch, so past the check below both optionals hold a line.
        ASSERT_EQ(clipped.has_value(), c.clipped.has_value()) << c.line.x1();
        if (!clipped)
            continue;
        EXPECT_NEAR(clipped->x1(), c.clipped->x1(), 1e-6);
        EXPECT_NEAR(clipped->y1(), c.clipped->y1(), 1e-6);
        EXPECT_NEAR(clipped->x2(), c.clipped->x2(), 1e-6);
        EXPECT_NEAR(clipped->y2(), c.clipped->y2(), 1e-6);
    }
}
