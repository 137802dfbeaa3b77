// The queries behind a system's markers, as tables: best starport, bases, glyphs, zones, the
// tables of star sizes and colours, and where the discs of a binary go.
#include "model/star_system.h"
#include "starmap/base_marker.h"
#include "starmap/map_colors.h"
#include "starmap/map_palette.h"
#include "starmap/system_survey.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kelvara;

namespace {

// The bases, tags and trade classes stay as constructed; tests that need them add them to the
// result.
WorldData worldWith(Starport starport)
{
    WorldData world;
    world.uwp.starport = starport;
    return world;
}

// A system with one star holding the worlds in order.
StarSystem systemOf(std::vector<WorldData> worlds)
{
    StarSystem system;
    Star star;
    star.worlds = std::move(worlds);
    system.stars.push_back(star);
    return system;
}

// The star gets no worlds, since the discs and their colours depend only on the type and the
// luminosity.
Star starOf(SpectralType type, LuminosityClass luminosity)
{
    Star star;
    star.spectralType = type;
    star.luminosity = luminosity;
    return star;
}

} // namespace

TEST(SystemSurvey, BestStarportRanksXAndYEqualAndLast)
{
    using S = Starport;
    struct Case {
        std::vector<S> ports;
        std::optional<S> best;
        QString letter;
    };
    // The letters rank from A down to H, and X and Y share the place below them. Among these two
    // the first stored wins, so {Y, X} gives Y, but both print as X. No world at all gives no
    // starport, yet the letter is X there too.
    const std::vector<Case> cases{
        {{}, std::nullopt, "X"},
        {{S::typeX}, S::typeX, "X"},
        {{S::typeY}, S::typeY, "X"},
        {{S::typeX, S::typeY}, S::typeX, "X"},
        {{S::typeY, S::typeX}, S::typeY, "X"},
        {{S::typeE, S::typeF}, S::typeE, "E"},
        {{S::typeF, S::typeE}, S::typeE, "E"},
        {{S::typeG, S::typeF}, S::typeF, "F"},
        {{S::typeX, S::typeH}, S::typeH, "H"},
        {{S::typeH, S::typeE}, S::typeE, "E"},
        {{S::typeC, S::typeA, S::typeB}, S::typeA, "A"},
        {{S::typeY, S::typeD}, S::typeD, "D"},
    };
    for (const Case& c : cases) {
        // Each port gets a world of its own in the listed order, which decides the tie between X
        // and Y.
        std::vector<WorldData> worlds;
        for (S port : c.ports)
            worlds.push_back(worldWith(port));
        const auto best = bestStarport(systemOf(worlds));
        EXPECT_EQ(best, c.best) << c.letter.toStdString();
        EXPECT_EQ(starportLetter(best), c.letter);
    }
}

TEST(SystemSurvey, LooksAtTheTopLevelWorldsOfEveryStarButNotAtSatellites)
{
    StarSystem system = systemOf({worldWith(Starport::typeD)});
    // The moon carries the best starport, a base and a marked trade class, so any of the three
    // queries that looked at satellites would give a different answer.
    WorldData moon = worldWith(Starport::typeA);
    moon.uwp.bases = {Base::navalBase};
    moon.tradeClasses = {TradeClass::reserve};
    // The moon is copied in, so it has to be complete before this line.
    system.stars.front().worlds.front().satellites.push_back(moon);
    Star companion;
    WorldData far = worldWith(Starport::typeB);
    far.uwp.bases = {Base::scoutBase};
    companion.worlds.push_back(far);
    system.stars.push_back(companion);

    // The first star offers D and the companion B: the better one wins though it belongs to the
    // second star.
    EXPECT_EQ(bestStarport(system), Starport::typeB);
    EXPECT_EQ(basesPresent(system), std::set<Base>{Base::scoutBase});
    EXPECT_TRUE(markedTradeClasses(system).empty());
}

TEST(SystemSurvey, MarksReserveThenPrisonCampThenResearchStation)
{
    WorldData a;
    a.tradeClasses = {TradeClass::researchStation, TradeClass::agricultural};
    WorldData b;
    b.tradeClasses = {TradeClass::prisonCamp, TradeClass::reserve, TradeClass::capital};
    // The result follows a fixed order, not that of the worlds: research station is stored first
    // and comes out last. Agricultural and capital have no marker and drop out.
    EXPECT_EQ(markedTradeClasses(systemOf({a, b})),
              (std::vector<TradeClass>{TradeClass::reserve, TradeClass::prisonCamp, TradeClass::researchStation}));
    EXPECT_EQ(markedTradeClasses(systemOf({a})), std::vector<TradeClass>{TradeClass::researchStation});

    const auto& glyphs = tradeClassGlyphs();
    // The glyphs stand in the same order as the marked classes; the size is asserted before they
    // are indexed.
    ASSERT_EQ(glyphs.size(), 3u);
    EXPECT_EQ(glyphs[0].glyph, "R");
    EXPECT_EQ(glyphs[1].glyph, "X");
    EXPECT_EQ(glyphs[2].glyph, QStringLiteral("Γ"));
    EXPECT_EQ(glyphs[0].color, markerColor());
    EXPECT_EQ(glyphs[1].color, markerColor());
    EXPECT_EQ(glyphs[2].color, mapStandardRed());
}

// The scout base stands in both worlds but is present once in the set, and a system without stars
// gives an empty set.
TEST(SystemSurvey, BasesAreTheUnionOverTheWorlds)
{
    WorldData a;
    a.uwp.bases = {Base::navalBase, Base::scoutBase};
    WorldData b;
    b.uwp.bases = {Base::scoutBase, Base::corsairBase};
    EXPECT_EQ(basesPresent(systemOf({a, b})), (std::set<Base>{Base::corsairBase, Base::navalBase, Base::scoutBase}));
    EXPECT_TRUE(basesPresent(StarSystem()).empty());
}

TEST(SystemSurvey, ZoneColourTakesTheFirstTagInPriorityOrder)
{
    // The expected colours go through the map's own conversion, so they can be compared exactly
    // whatever rounding it does.
    const QColor plague = mapColorFromDisplayP3({0.56, 0.0, 1.0});
    const QColor reserved = mapColorFromDisplayP3({0.0, 1.0, 0.56});
    struct Case {
        std::vector<WorldTag> tags;
        std::optional<QColor> ring;
    };
    // The order in which a world stores its tags doesn't matter: amber stored before red still
    // gives red, and reserved gives way to amber and to plague even when it comes first. A world
    // without zone tags has no ring.
    const std::vector<Case> cases{
        {{}, std::nullopt},
        {{WorldTag::plague}, plague},
        {{WorldTag::reserved}, reserved},
        {{WorldTag::amberZone, WorldTag::redZone}, mapStandardRed()},
        {{WorldTag::reserved, WorldTag::amberZone}, mapStandardYellow()},
        {{WorldTag::reserved, WorldTag::plague}, plague},
    };
    for (const Case& c : cases) {
        WorldData world;
        world.worldTags = c.tags;
        EXPECT_EQ(zoneColor(world), c.ring) << c.tags.size();
    }
}

TEST(SystemSurvey, StarTablesAndMainWorldColours)
{
    // The factor multiplies a disc's base radius. It falls steadily from 1.6 for Ia to 0.45 for D,
    // so comparing luminosity classes is enough to order the discs by size.
    const std::vector<std::pair<LuminosityClass, double>> factors{
        {LuminosityClass::Ia, 1.6}, {LuminosityClass::Ib, 1.45}, {LuminosityClass::II, 1.3},
        {LuminosityClass::III, 1.15}, {LuminosityClass::IV, 1.0}, {LuminosityClass::V, 0.85},
        {LuminosityClass::VI, 0.7}, {LuminosityClass::D, 0.45}};
    for (const auto& [luminosity, factor] : factors)
        EXPECT_DOUBLE_EQ(luminositySizeFactor(luminosity), factor);

    const std::vector<std::pair<SpectralType, ColorComponents>> colours{
        {SpectralType::O, {0.61, 0.71, 1.0}}, {SpectralType::B, {0.75, 0.83, 1.0}},
        {SpectralType::A, {0.94, 0.96, 1.0}}, {SpectralType::F, {1.0, 0.98, 0.9}},
        {SpectralType::G, {1.0, 0.92, 0.58}}, {SpectralType::K, {1.0, 0.76, 0.43}},
        {SpectralType::M, {1.0, 0.55, 0.38}}};
    for (const auto& [type, p3] : colours)
        EXPECT_EQ(spectralColor(type), mapColorFromDisplayP3(p3));

    // Each profile sets at most the one value that decides its colour. Hydrographics of 3 gives
    // blue with the atmosphere untouched, an atmosphere of 4 without water gives the sand colour,
    // and with neither set the world is white.
    UWP water;
    water.hydrographics = 3;
    UWP vacuum;
    UWP desert;
    desert.atmosphere = 4;
    EXPECT_EQ(mainWorldColor(water), mapStandardBlue());
    EXPECT_EQ(mainWorldColor(vacuum), QColor(Qt::white));
    EXPECT_EQ(mainWorldColor(desert), mapColorFromDisplayP3({0.8, 0.55, 0.3}));
}

TEST(SystemSurvey, DiscsOfTheTwoLargestStarsLargestAtTheLowerLeft)
{
    const QPointF c(200, 100);
    const double scale = 2;
    // The base radius is 0.22 of the hex size, here 13.2, before the luminosity factor and the
    // zoom are applied.
    const double base = 0.22 * 60;
    // The shift is a tenth of the hex size times the zoom, here 12 pixels, so a pair keeps its
    // proportions at every scale.
    const double off = 0.1 * 60 * scale;

    EXPECT_TRUE(starDiscs({}, c, scale, 60).empty());

    const auto single = starDiscs({starOf(SpectralType::K, LuminosityClass::V)}, c, scale, 60);
    // A single star stays in the middle without any shift; its radius is 13.2 * 0.85 * 2 = 22.44.
    ASSERT_EQ(single.size(), 1u);
    EXPECT_EQ(single[0].center, c);
    EXPECT_DOUBLE_EQ(single[0].radius, base * 0.85 * scale);
    EXPECT_EQ(single[0].color, spectralColor(SpectralType::K));

    // Stored smaller first: the giant still goes to the lower left; the third star is not drawn.
    const auto triple = starDiscs({starOf(SpectralType::M, LuminosityClass::V), starOf(SpectralType::B, LuminosityClass::III),
                                   starOf(SpectralType::G, LuminosityClass::D)},
                                  c, scale, 60);
    ASSERT_EQ(triple.size(), 2u);
    // Screen y grows downwards, so adding to it moves the disc down. With a shift of 12 the larger
    // disc lies at (188, 106) with radius 30.36, the smaller at (212, 91.6) with radius 22.44.
    EXPECT_EQ(triple[0].center, QPointF(c.x() - off, c.y() + 0.5 * off));
    EXPECT_DOUBLE_EQ(triple[0].radius, base * 1.15 * scale);
    EXPECT_EQ(triple[0].color, spectralColor(SpectralType::B));
    EXPECT_EQ(triple[1].center, QPointF(c.x() + off, c.y() - 0.7 * off));
    EXPECT_DOUBLE_EQ(triple[1].radius, base * 0.85 * scale);
    EXPECT_EQ(triple[1].color, spectralColor(SpectralType::M));

    // The two largest in stored order among equals, wherever a smaller one lies between them.
    const auto spread = starDiscs({starOf(SpectralType::A, LuminosityClass::IV), starOf(SpectralType::M, LuminosityClass::V),
                                   starOf(SpectralType::K, LuminosityClass::IV)},
                                  c, scale, 60);
    // The factors are 1.0, 0.85 and 1.0. Taking simply the first two stars would draw A and M; the
    // choice goes by size first, and the stored order decides only between A and K.
    ASSERT_EQ(spread.size(), 2u);
    EXPECT_EQ(spread[0].color, spectralColor(SpectralType::A));
    EXPECT_EQ(spread[1].color, spectralColor(SpectralType::K));

    // Equal sizes keep their stored order.
    const auto twins = starDiscs({starOf(SpectralType::F, LuminosityClass::V), starOf(SpectralType::K, LuminosityClass::V)},
                                 c, scale, 60);
    ASSERT_EQ(twins.size(), 2u);
    EXPECT_EQ(twins[0].color, spectralColor(SpectralType::F));
}

TEST(SystemSurvey, BaseShapes)
{
    const QPointF c(10, 20);
    const double unit = 10;
    // The outer radius is 0.62 of the unit, so 6.2 for a unit of 10.
    const double s = 6.2;
    // This is 6.2 divided by the square root of two, about 4.38: a corner of a square with upright
    // sides lies that far from the centre in x and in y.
    const double k = 0.7071067811865476 * s;
    struct Case {
        Base base;
        size_t vertices;
        bool filled;
        bool red;
        QPointF first;
    };
    // Shapes with equal outlines differ by fill or colour: naval depot and embassy share the
    // square, naval base and imperial naval base the ten-pointed outline of a star, and scout
    // base, exploration base and way station the triangle. As y grows downwards, a first vertex at
    // 20 - s is the top one. Corsair base begins at 20 + s, so its triangle points down.
    const std::vector<Case> cases{
        {Base::corsairBase, 3, true, false, {10, 20 + s}},
        {Base::navalDepot, 4, true, false, {10 + k, 20 - k}},
        {Base::embassy, 4, false, false, {10 + k, 20 - k}},
        {Base::navalBase, 10, false, false, {10, 20 - s}},
        {Base::militaryBase, 4, true, false, {10, 20 - s}},
        {Base::imperialNavalBase, 10, true, false, {10, 20 - s}},
        {Base::clanBase, 6, true, false, {10, 20 - s}},
        {Base::scoutBase, 3, true, false, {10, 20 - s}},
        {Base::tlaukhuBase, 5, true, false, {10, 20 - s}},
        {Base::explorationBase, 3, false, false, {10, 20 - s}},
        {Base::wayStation, 3, true, true, {10, 20 - s}},
    };
    for (const Case& c2 : cases) {
        const BaseMarkerShape shape = baseMarkerShape(c2.base, c, unit);
        // The count is asserted first because the checks below read vertex 0.
        ASSERT_EQ(size_t(shape.vertices.size()), c2.vertices) << int(c2.base);
        EXPECT_NEAR(shape.vertices[0].x(), c2.first.x(), 1e-9) << int(c2.base);
        EXPECT_NEAR(shape.vertices[0].y(), c2.first.y(), 1e-9) << int(c2.base);
        EXPECT_EQ(shape.filled, c2.filled) << int(c2.base);
        EXPECT_EQ(shape.red, c2.red) << int(c2.base);
        // The outline width matters only to shapes that are not filled, so it is checked just for
        // those.
        if (!shape.filled) {
            EXPECT_DOUBLE_EQ(shape.outlineWidth, 1.2);
        }
    }
    // The star's inner vertices lie at 0.42 of the outer radius, the second one 36° clockwise of
    // the top.
    const QPolygonF star = starPath(QPointF(0, 0), 10, 4.2);
    // Outer and inner vertices alternate, so index 1 is the first inner one. Its place is about
    // (2.47, -3.40): half of the 72° between two points, with y negative because it lies above the
    // centre.
    EXPECT_NEAR(star[1].x(), 4.2 * std::sin(M_PI / 5), 1e-9);
    EXPECT_NEAR(star[1].y(), -4.2 * std::cos(M_PI / 5), 1e-9);
}
