// The fit, zoom bounds, zoom about a point and the conversions between screen and hexes.
#include "starmap/map_transform.h"

#include "model/hex_layout.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kelvara;

TEST(MapTransformFit, FramesOneSystemInTheMiddleOfTheView)
{
    // One system at column 1, row 1 of sector (0, 0): the extent is the 5 × 5 block around it.
    const GridExtent extent{-2, 2, -2, 2};
    const MapTransform fit = fitTransform(extent, QSizeF(1000, 700), 60);
    // Content 480 × 535.69 map units.
    const double width = 4 * 90 + 120;
    const double height = 4 * std::sqrt(3.0) * 60 + 120;
    EXPECT_DOUBLE_EQ(width, 480);
    EXPECT_NEAR(height, 535.69, 0.005);
    EXPECT_NEAR(fit.scale, 1.2171, 0.0001);
    EXPECT_DOUBLE_EQ(fit.scale, std::min(952 / width, 652 / height));
    const QPointF system = fit.screenCenter({0, 0, 1, 1}, 60);
    EXPECT_NEAR(system.x(), 500, 1e-9);
    EXPECT_NEAR(system.y(), 350, 1e-9);
}

TEST(MapTransformFit, TinyAndEmptyViewsKeepAPositiveScale)
{
    const GridExtent extent{-2, 2, -2, 2};
    struct Case {
        QSizeF size;
        double expectedScale;
    };
    const double height = 4 * std::sqrt(3.0) * 60 + 120;
    const std::vector<Case> cases{
        {QSizeF(0, 0), 1},      // no area: scale 1, no offset
        {QSizeF(-5, 100), 1},
        {QSizeF(48, 48), std::min(1 / 480.0, 1 / height)},  // no room left after the margins
        {QSizeF(10, 700), 1 / 480.0},
        {QSizeF(49, 49), 1 / height},
    };
    for (const Case& c : cases) {
        const MapTransform fit = fitTransform(extent, c.size, 60);
        EXPECT_DOUBLE_EQ(fit.scale, c.expectedScale) << c.size.width() << "x" << c.size.height();
        EXPECT_GE(fit.scale, MapTransform::minimumScale);
        // Every view point maps back to a hex.
        EXPECT_TRUE(fit.hex(QPointF(3, 3), 60).has_value());
    }
    // An enormous extent is held at the smallest scale.
    const MapTransform far = fitTransform(GridExtent{-2, qint64(1) << 60, -2, 2}, QSizeF(800, 600), 60);
    EXPECT_EQ(far.scale, MapTransform::minimumScale);
}

TEST(MapTransformZoom, StaysWithinTheBoundsAndKeepsTheAnchor)
{
    const ScaleBounds bounds = scaleBounds(1.5);
    EXPECT_DOUBLE_EQ(bounds.lower, 0.6);
    EXPECT_DOUBLE_EQ(bounds.upper, 12);
    EXPECT_EQ(scaleBounds(0).lower, MapTransform::minimumScale);
    EXPECT_EQ(scaleBounds(0).upper, 8 * MapTransform::minimumScale);

    const MapTransform start{1.5, QPointF(-40, 25)};
    const QPointF anchor(300, 200);
    const QPointF underAnchor = start.toMap(anchor);

    struct Case {
        double factor;
        std::optional<double> expectedScale;
    };
    const std::vector<Case> cases{
        {2, 3},
        {100, 12},         // clamped to the upper bound
        {0.01, 0.6},       // and to the lower one
        {1, std::nullopt}, // nothing changes
        {std::nan(""), std::nullopt},
    };
    for (const Case& c : cases) {
        const auto zoomed = start.zoomed(c.factor, anchor, bounds);
        ASSERT_EQ(zoomed.has_value(), c.expectedScale.has_value()) << c.factor;
        if (!zoomed)
            continue;
        EXPECT_DOUBLE_EQ(zoomed->scale, *c.expectedScale);
        // offset = anchor − (s1 / s0) × (anchor − old offset)
        const double ratio = zoomed->scale / start.scale;
        EXPECT_DOUBLE_EQ(zoomed->offset.x(), anchor.x() - ratio * (anchor.x() - start.offset.x()));
        EXPECT_DOUBLE_EQ(zoomed->offset.y(), anchor.y() - ratio * (anchor.y() - start.offset.y()));
        EXPECT_NEAR(zoomed->toMap(anchor).x(), underAnchor.x(), 1e-9);
        EXPECT_NEAR(zoomed->toMap(anchor).y(), underAnchor.y(), 1e-9);
    }

    // At a bound, zooming further does nothing; from just below it lands exactly on it, also
    // after panning.
    const MapTransform atTop{12, QPointF(5, 5)};
    EXPECT_FALSE(atTop.zoomed(1.1, anchor, bounds).has_value());
    EXPECT_TRUE(atTop.zoomed(0.9, anchor, bounds).has_value());
    const auto landed = MapTransform{11.9, QPointF(0, 0)}.panned(400, -70).zoomed(1.5, anchor, bounds);
    ASSERT_TRUE(landed);
    EXPECT_EQ(landed->scale, bounds.upper);
    const auto bottom = MapTransform{0.61, QPointF(0, 0)}.zoomed(0.5, anchor, bounds);
    ASSERT_TRUE(bottom);
    EXPECT_EQ(bottom->scale, bounds.lower);
}

// The extent of a block of whole sectors, `columns` wide and `rows` high, from sector (0, 0)
// rightwards and upwards, with the map's padding of 2 hexes.
GridExtent sectorBlock(int columns, int rows)
{
    return GridExtent{-2, qint64(32) * columns - 1 + 2, -40 * qint64(rows - 1) - 2, 39 + 2};
}

TEST(MapTransformZoom, ReachesOneSubsectorFillingTheViewInLargeUniverses)
{
    const QSizeF view(1000, 700);
    const double subsector = subsectorFillScale(view, 60);
    // A subsector's frame is 8 × 1.5 × 60 wide and 10 × √3 × 60 high; its height decides here.
    EXPECT_DOUBLE_EQ(subsector, std::min(952 / 720.0, 652 / (600 * std::sqrt(3.0))));

    struct Case {
        const char* name;
        GridExtent extent;
        // Whether 8 times the fitted scale still bounds the zoom (universes of a few sectors).
        bool eightTimesFit;
    };
    const std::vector<Case> cases{
        {"one system", GridExtent{-2, 2, -2, 2}, true},
        {"one sector", sectorBlock(1, 1), true},
        {"two sectors", sectorBlock(2, 1), true},
        {"three sectors", sectorBlock(3, 1), true},
        {"2 x 3 sectors", sectorBlock(2, 3), false},
        {"290 sectors", sectorBlock(29, 10), false},
        {"a thin line of 40 sectors", sectorBlock(40, 1), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MapTransform fit = fitTransform(c.extent, view, 60);
        const ScaleBounds bounds = scaleBounds(c.extent, view, 60);
        EXPECT_DOUBLE_EQ(bounds.lower, 0.4 * fit.scale);
        EXPECT_DOUBLE_EQ(bounds.upper, c.eightTimesFit ? 8 * fit.scale : subsector);
        EXPECT_GE(bounds.upper, 8 * fit.scale);

        // Fit, then the wheel notch by notch at the middle until it stops: one subsector fills
        // the view (or more than fills it, where 8 times the fit goes further).
        MapTransform t = fit;
        int notches = 0;
        while (const auto zoomed = t.zoomed(std::exp(0.1875), QPointF(500, 350), bounds)) {
            t = *zoomed;
            ASSERT_LT(++notches, 1000);
        }
        EXPECT_EQ(t.scale, bounds.upper);
        EXPECT_GE(t.scale, subsector);
    }
    // With 290 sectors fitted, 8 times the fit would leave a sector about 100 points wide.
    const ScaleBounds large = scaleBounds(sectorBlock(29, 10), view, 60);
    EXPECT_GT(large.upper, 5 * 8 * fitTransform(sectorBlock(29, 10), view, 60).scale);
    // A view without room keeps today's bounds.
    EXPECT_EQ(subsectorFillScale(QSizeF(40, 40), 60), 0);
    EXPECT_DOUBLE_EQ(scaleBounds(GridExtent{-2, 2, -2, 2}, QSizeF(40, 40), 60).upper,
                     8 * fitTransform(GridExtent{-2, 2, -2, 2}, QSizeF(40, 40), 60).scale);
}

TEST(MapTransformConversions, ScreenAndHexRoundTrip)
{
    const std::vector<GalacticCoordinates> hexes{
        {0, 0, 1, 1}, {0, 0, 32, 40}, {-1, 1, 31, 39}, {3, -2, 8, 10}, {-7, 5, 2, 17}, {12, 12, 17, 24}};
    const std::vector<MapTransform> transforms{
        {1, QPointF(0, 0)}, {0.05, QPointF(900, -300)}, {2.5, QPointF(-12000.5, 40000.25)}, {0.0001, QPointF(1, 1)},
        {7.75, QPointF(123.4, -567.8)}};
    for (const MapTransform& t : transforms)
        for (const GalacticCoordinates& hex : hexes) {
            const QPointF screen = t.screenCenter(hex, 60);
            EXPECT_EQ(t.hex(screen, 60), hex) << t.scale << " " << hex.description().toStdString();
            const QPointF back = t.toScreen(t.toMap(screen));
            EXPECT_NEAR(back.x(), screen.x(), 1e-6 * std::max(1.0, std::abs(screen.x())));
            EXPECT_NEAR(back.y(), screen.y(), 1e-6 * std::max(1.0, std::abs(screen.y())));
        }
    // A point just inside a hex's corner still names that hex.
    const MapTransform t{0.5, QPointF(10, 20)};
    const QPointF corner0 = t.toScreen(HexLayout(60).corners({0, 0, 5, 5})[0]);
    const QPointF centre = t.screenCenter({0, 0, 5, 5}, 60);
    EXPECT_EQ(t.hex(centre + 0.9 * (corner0 - centre), 60), (GalacticCoordinates{0, 0, 5, 5}));
}

TEST(MapTransformConversions, PanMovesPointForPointAndCentringKeepsTheScale)
{
    const MapTransform t{0.3, QPointF(10, 10)};
    const MapTransform moved = t.panned(12.5, -4);
    EXPECT_EQ(moved.offset, QPointF(22.5, 6));
    EXPECT_EQ(moved.scale, 0.3);
    const MapTransform centred = t.centeredOn(QPointF(1000, -500), QSizeF(800, 600));
    EXPECT_EQ(centred.scale, 0.3);
    EXPECT_EQ(centred.toScreen(QPointF(1000, -500)), QPointF(400, 300));
}
