// Frames drawn by the renderer, read back as a draw list or as pixels at known hex centres.
#include "map_fixtures.h"
#include "recording_paint_device.h"
#include "starmap/map_colors.h"
#include "starmap/map_frame.h"
#include "starmap/map_renderer.h"
#include "starmap/map_scene.h"
#include "starmap/map_state.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <cmath>

using namespace kelvara;
using namespace kelvara::test;

namespace {

// Draws map frames and checks them either as a list of recorded texts, lines, images and ellipses
// or as pixels. record and paint each build a MapScene from the universe and the state, wrap it in
// a MapFrame through frameOf and hand it to a MapRenderer; they differ in the device drawn on.
// centredOn supplies a transform that puts a chosen hex at a known point, which is what lets the
// tests expect exact positions.
const QString kFamily = QStringLiteral("DejaVu Sans");

// The frame holds the addresses of the universe, the state and the scene, so all three must
// outlive it.
MapFrame frameOf(ZozuvuzezUniverse& universe, const MapState& state, const MapScene& scene,
                 const MapTransform& transform, QSize size)
{
    return MapFrame{&universe, &state, &scene, transform, QRectF(QPointF(0, 0), size), kFamily, kFamily};
}

DrawList record(ZozuvuzezUniverse& universe, const MapState& state, const MapTransform& transform,
                const MapRenderer& renderer = MapRenderer(), QSize size = QSize(1000, 700))
{
    const MapScene scene(universe, state);
    RecordingPaintDevice device(size);
    QPainter painter(&device);
    renderer.render(painter, frameOf(universe, state, scene, transform, size));
    painter.end();
    return device.list;
}

QImage paint(ZozuvuzezUniverse& universe, const MapState& state, const MapTransform& transform,
             QSize size = QSize(800, 600))
{
    const MapScene scene(universe, state);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels. Filling it with the map's background also makes it
    // comparable with reference images filled the same way.
    image.fill(mapBackground());
    QPainter painter(&image);
    MapRenderer().render(painter, frameOf(universe, state, scene, transform, size));
    painter.end();
    return image;
}

// A transform of the scale that puts the hex's centre at the point.
MapTransform centredOn(const GalacticCoordinates& hex, double scale, QPointF at)
{
    // With no offset this is where the scale alone puts the hex, so the offset is what is left to
    // reach the point. A centre at 90,50 that should lie at 500,350 needs an offset of 410,300.
    const QPointF centre = MapTransform{scale, {}}.screenCenter(hex, 60);
    return MapTransform{scale, at - centre};
}

} // namespace

TEST(MapRenderer, TitlesTheFourSectorsAroundALoneSystemAtTheOrigin)
{
    TestUniverse universe(std::vector<HexData>{makeHex({0, 0, 1, 1}, "Lone")});
    const MapState state;
    // The extent runs two hexes around the system into three neighbouring sectors. Far enough out
    // to see whole sectors, each of the four frames carries its title.
    const MapTransform fit = centredOn({0, 0, 1, 1}, 0.07, QPointF(500, 350));
    const DrawList list = record(*universe, state, fit);
    for (const char* title : {"A1", "01", "A0", "00"})
        EXPECT_EQ(list.textsNamed(title).size(), 1u) << title;
    // Negative sector numbers are written as letters, so "A0" is the sector at -1, 0. The two
    // hexes of padding around column 1, row 1 cross only into column -1 and row 1 of the sectors,
    // so neither "11" nor "0A" is reached.
    EXPECT_TRUE(list.textsNamed("11").empty());
    EXPECT_TRUE(list.textsNamed("0A").empty());

    // A title's top-left corner lies 6 right of and 4 below its frame's corner.
    const DrawnText* origin = list.textsNamed("00").front();
    // The frame starts at the corner of the first hex's cell, not at its centre: half a column
    // step of 90 to the left and half a row step of about 103.9 above, both before scaling.
    const QPointF frameCorner = fit.toScreen(QPointF(-0.5 * 90, -0.5 * std::sqrt(3.0) * 60));
    // Fonts take points while the title is sized in pixels at 96 to the inch: 14 * 72 / 96 = 10.5
    // points.
    const QFontMetricsF metrics(QFont(kFamily, 14 * 72 / 96.0));
    EXPECT_NEAR(origin->position.x(), frameCorner.x() + 6, 1);
    // Text is positioned by its baseline, so the ascent is added to get there from the top edge.
    EXPECT_NEAR(origin->position.y(), frameCorner.y() + 4 + metrics.ascent(), 1);
    EXPECT_NEAR(origin->color.alphaF(), 0.75, 0.01);
}

TEST(MapRenderer, NamesSystemsInUpperCaseForLargePopulationsAndRedForCapitals)
{
    struct Case {
        QString name;
        qint64 population;
        std::optional<TradeClass> tradeClass;
        QString drawn;
        bool red;
    };
    const std::vector<Case> cases{
        {"Vesta", 9, std::nullopt, "VESTA", false},
        {"Vesta", 8, std::nullopt, "Vesta", false},
        {"", 10, std::nullopt, "Unnamed", false},
        {"Caput", 5, TradeClass::capital, "Caput", true},
        {"Sub", 9, TradeClass::subsectorCapital, "SUB", true},
        {"Sector", 2, TradeClass::sectorCapital, "Sector", true},
        {"Farm", 5, TradeClass::agricultural, "Farm", false},
    };
    for (const Case& c : cases) {
        HexData hex = makeHex({0, 0, 4, 4}, c.name, {}, c.population);
        // The class goes on the first world of the first star, which makeHex must therefore have
        // created.
        if (c.tradeClass)
            hex.starSystem.stars[0].worlds[0].tradeClasses.push_back(*c.tradeClass);
        TestUniverse universe(std::vector<HexData>{hex});
        const MapState state;
        const MapTransform transform = centredOn({0, 0, 4, 4}, 1, QPointF(500, 350));
        const DrawList list = record(*universe, state, transform);
        // The checks below call front(), which needs a non-empty list, so a wrong count has to end
        // the test here.
        const auto drawn = list.textsNamed(c.drawn);
        ASSERT_EQ(drawn.size(), 1u) << c.drawn.toStdString();
        EXPECT_EQ(drawn.front()->color == mapStandardRed(), c.red) << c.drawn.toStdString();
        // Centred below the star at 0.7 hex radii, in 11-point type at scale 1.
        EXPECT_LT(drawn.front()->position.x(), 500);
        // 350 + 0.7 * 60 = 392 is where the name's area begins; the recorded position is the
        // baseline, which lies further down.
        EXPECT_GT(drawn.front()->position.y(), 350 + 0.7 * 60);
        EXPECT_NEAR(drawn.front()->pixelSize, 11, 0.05);
    }

    // A system without a main world keeps its name and colour.
    HexData noMain = makeHex({0, 0, 4, 4}, "Plain", {}, 12);
    // Population 12 would give "PLAIN" if it counted, so the unchanged name shows that only a main
    // world's population is looked at.
    noMain.starSystem.stars[0].worlds[0].mainWorld = false;
    TestUniverse universe(std::vector<HexData>{noMain});
    const DrawList list = record(*universe, MapState(), centredOn({0, 0, 4, 4}, 1, QPointF(500, 350)));
    ASSERT_EQ(list.textsNamed("Plain").size(), 1u);
    EXPECT_EQ(list.textsNamed("Plain").front()->color, QColor(Qt::white));
}

TEST(MapRenderer, DetailAppearsWithTheOnScreenHexRadius)
{
    TestUniverse universe(std::vector<HexData>{makeHex({0, 0, 3, 5}, "Vesta")});
    const MapState state;
    struct Case {
        double scale;
        bool outlines, names, numbers, subsectorLetters;
    };
    // R = 11.4: no outlines, numbers, frames of subsectors or names; R = 21: names but numbers
    // of 3.5 points are skipped; R = 30: everything.
    const std::vector<Case> cases{
        {0.19, false, false, false, false},
        {0.35, true, true, false, true},
        {0.5, true, true, true, true},
    };
    for (const Case& c : cases) {
        const DrawList list = record(*universe, state, centredOn({0, 0, 3, 5}, c.scale, QPointF(500, 350)));
        // Outlines are stroked, or copied as images when small; the star is one image more.
        EXPECT_EQ(!list.lines.empty() || list.images.size() > 1, c.outlines) << c.scale;
        EXPECT_EQ(list.textsNamed("Vesta").size(), c.names ? 1u : 0u) << c.scale;
        // Hex numbers reach the device as glyph runs, not as texts, so textsNamed cannot be used
        // to find them.
        EXPECT_EQ(list.glyphRuns() > 0, c.numbers) << c.scale;
        EXPECT_EQ(!list.textsNamed("A").empty(), c.subsectorLetters) << c.scale;
        // Always: the sector frame's title and the star.
        EXPECT_EQ(list.textsNamed("00").size(), 1u) << c.scale;
        // The star may arrive as a copied image or as an ellipse, so both kinds are added up.
        EXPECT_GE(list.images.size() + list.ellipses.size(), 1u) << c.scale;
    }
}

TEST(MapRenderer, WritesTheHexNumberAboveTheHexCentre)
{
    TestUniverse universe(std::vector<HexData>{makeHex({0, 0, 3, 5}, "Vesta")});
    const MapState state;
    const QPointF centre(400, 300);
    const QImage frame = paint(*universe, state, centredOn({0, 0, 3, 5}, 1, centre));

    // The number is centred 0.66 hex radii above the centre, clear of the outlines.
    const QPointF numberAt(centre.x(), centre.y() - 0.66 * 60);
    // The crop is 44 by 18 pixels around the number's centre at 400, 260.4. It is small enough to
    // leave out the star and the hex outlines, which the reference image does not contain.
    const QRect around(int(numberAt.x()) - 22, int(numberAt.y()) - 9, 44, 18);
    // Builds the reference: the given number alone on the background, cut to the same rectangle.
    // An empty string gives plain background, which stands for a number that was not drawn.
    const auto expected = [&](const QString& number) {
        QImage image(frame.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(mapBackground());
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        QFont font(QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
        font.setPointSizeF(10 * 72 / 96.0);
        font.setFamily(kFamily);
        painter.setFont(font);
        painter.setPen(QColor::fromRgbF(1, 1, 1, 0.4));
        // Measuring for the image itself uses its resolution, so the widths match what the painter
        // will draw on it.
        const QFontMetricsF metrics(font, &image);
        // drawText wants the left end of the baseline. Half the advance centres the text across,
        // and half of ascent minus descent moves the baseline down from the middle: 9 and 2 would
        // put it 3.5 lower.
        painter.drawText(QPointF(numberAt.x() - metrics.horizontalAdvance(number) / 2,
                                 numberAt.y() + (metrics.ascent() - metrics.descent()) / 2),
                         number);
        painter.end();
        return image.copy(around);
    };
    const QImage drawn = frame.copy(around);
    // Up to 48 leaves room for differences in edge smoothing. The two checks after it show that
    // the crop can tell: one wrong digit or no number at all must differ by more than 80.
    EXPECT_LE(largestDifference(drawn, expected("0305")), 48);
    EXPECT_GT(largestDifference(drawn, expected("0306")), 80);
    EXPECT_GT(largestDifference(drawn, expected("")), 80);

    // The star's disc is white at the centre.
    EXPECT_EQ(QColor(frame.pixel(centre.toPoint())), QColor(Qt::white));
}

TEST(MapRenderer, SurveyMarkersFollowTheViewTheSwitchAndTheZoom)
{
    // Stands in for the marker painter and notes its calls without drawing. The overridden methods
    // are const, hence the mutable members.
    struct CountingMarkers : SystemMarkerPainter {
        mutable std::vector<QString> surveyed;
        mutable int stars = 0;
        void drawSurveyMarkers(QPainter&, const StarSystem& system, QPointF, double) const override
        {
            surveyed.push_back(system.name);
        }
        void drawStars(QPainter&, const ShownStars&, QPointF, double, double) const override { ++stars; }
    };
    // Both hexes are known to the first power, so the player sees both systems. They differ only
    // in the surveyed flag, which makes that flag the one reason for a missing marker in the
    // player view.
    HexData surveyedHex = makeHex({0, 0, 3, 3}, "Known", {true});
    surveyedHex.starSystem.surveyed = true;
    TestUniverse universe(std::vector<HexData>{surveyedHex, makeHex({0, 0, 4, 3}, "Rumoured", {true})});
    struct Case {
        MapViewMode mode;
        bool showSurveyedData;
        double scale;
        std::vector<QString> expected;
    };
    // The referee gets markers for unsurveyed systems too. The zoom limit lies above R = 24 and at
    // or below R = 30, the radius of the first three cases. Names are compared in drawing order.
    const std::vector<Case> cases{
        {MapViewMode::referee, true, 0.5, {"Known", "Rumoured"}},
        {MapViewMode::player, true, 0.5, {"Known"}},
        {MapViewMode::referee, false, 0.5, {}},
        {MapViewMode::referee, true, 0.4, {}}, // R = 24
    };
    for (const Case& c : cases) {
        MapState state;
        state.viewMode = c.mode;
        state.showSurveyedData = c.showSurveyedData;
        // The renderer shares ownership, and this copy lets the test read the counts after
        // drawing.
        auto markers = std::make_shared<CountingMarkers>();
        MapRenderer renderer;
        renderer.setSystemMarkers(markers);
        record(*universe, state, centredOn({0, 0, 3, 3}, c.scale, QPointF(500, 350)), renderer);
        EXPECT_EQ(markers->surveyed, c.expected) << c.scale;
        // Stars depend on none of the three settings, so both systems get theirs in every case.
        EXPECT_EQ(markers->stars, 2);
    }
}

TEST(MapRenderer, DrawsTheLayersInTheirOrder)
{
    // All painters append to this one log, which is what makes their relative order visible.
    struct Log {
        QStringList entries;
    };
    auto log = std::make_shared<Log>();
    struct NamedLayer : MapLayerPainter {
        std::shared_ptr<Log> log;
        QString name;
        NamedLayer(std::shared_ptr<Log> l, QString n) : log(std::move(l)), name(std::move(n)) {}
        void paint(QPainter&, const MapFrame&) const override { log->entries.append(name); }
    };
    struct LoggingMarkers : SystemMarkerPainter {
        std::shared_ptr<Log> log;
        explicit LoggingMarkers(std::shared_ptr<Log> l) : log(std::move(l)) {}
        void drawSurveyMarkers(QPainter&, const StarSystem&, QPointF, double) const override {}
        void drawStars(QPainter&, const ShownStars&, QPointF, double, double) const override
        {
            log->entries.append(QStringLiteral("system"));
        }
    };
    MapRenderer renderer;
    // Painters set for the renderer's own layers are ignored.
    for (auto [layer, name] : {std::pair{MapLayer::labels, "labels"}, std::pair{MapLayer::rutters, "rutters"},
                               std::pair{MapLayer::nebulae, "nebulae"}, std::pair{MapLayer::regions, "regions"},
                               std::pair{MapLayer::grid, "grid"}})
        renderer.setLayerPainter(layer, std::make_shared<NamedLayer>(log, QString::fromLatin1(name)));
    renderer.setSystemMarkers(std::make_shared<LoggingMarkers>(log));
    TestUniverse universe(std::vector<HexData>{makeHex({0, 0, 3, 3}, "One"), makeHex({0, 0, 5, 3}, "Two")});
    record(*universe, MapState(), centredOn({0, 0, 3, 3}, 0.5, QPointF(500, 350)), renderer);
    // The painters were set starting with labels, so this order comes from the renderer and not
    // from the calls above. "grid" is missing because that painter is never asked, and "system"
    // appears once for each of the two hexes.
    EXPECT_EQ(log->entries, QStringList({"nebulae", "regions", "rutters", "system", "system", "labels"}));
}

TEST(MapRenderer, DrawsOnlyWhatTheViewShows)
{
    // Two systems twenty sectors apart: a frame of one of them walks only the hexes on screen.
    TestUniverse universe(std::vector<HexData>{makeHex({0, 0, 3, 3}, "Here"), makeHex({20, -20, 3, 3}, "There")});
    const MapState state;
    const DrawList list = record(*universe, state, centredOn({0, 0, 3, 3}, 0.5, QPointF(500, 350)));
    // 1000 × 700 points at R = 30 hold about 25 × 14 hexes; six sides each.
    EXPECT_LT(list.lines.size(), 6u * 800);
    EXPECT_EQ(list.textsNamed("Here").size(), 1u);
    EXPECT_TRUE(list.textsNamed("There").empty());
    EXPECT_EQ(list.images.size() + list.ellipses.size(), 1u);

    // Fitted, both show, and the sector frames are still walked within the view only.
    const MapTransform fit = fitTransform(state.gridExtent(*universe), QSize(1000, 700), 60);
    const DrawList fitted = record(*universe, state, fit);
    // The fitted view holds both systems, so two stars are expected where the close view had one.
    EXPECT_EQ(fitted.images.size() + fitted.ellipses.size(), 2u);
    EXPECT_EQ(fitted.textsNamed("00").size(), 1u);
    EXPECT_EQ(fitted.textsNamed("20T").size(), 1u); // sector (20, -20): "20" then the letter of -20
}

TEST(MapRenderer, CopesWithStarlessSystemsAndFarFlungCoordinates)
{
    HexData starless = makeHex({0, 0, 2, 2}, "Empty");
    starless.starSystem.stars.clear();
    // A sector number of 2^40 still fits 64 bits when multiplied by the 32 columns of a sector,
    // but the largest qint64 does not. "Beyond" therefore has an address but no global cell.
    TestUniverse universe(std::vector<HexData>{starless, makeHex({qint64(1) << 40, -(qint64(1) << 40), 5, 5}, "Far"),
                                               makeHex({std::numeric_limits<qint64>::max(), 0, 1, 1}, "Beyond")});
    MapState state;
    // The scene hands out pointers into the universe's own records, as the comparison of addresses
    // below shows, so the data must stay unchanged while the scene is in use.
    const MapScene scene(*universe, state);
    // Every system stays selectable; the starless one is named but gets no disc.
    for (const HexData& hex : universe->data())
        EXPECT_EQ(scene.visibleHexAt(hex.coordinates), &hex) << hex.starSystem.name.toStdString();
    const DrawList near = record(*universe, state, centredOn({0, 0, 2, 2}, 0.5, QPointF(500, 350)));
    EXPECT_EQ(near.textsNamed("Empty").size(), 1u);
    EXPECT_TRUE(near.images.empty() && near.ellipses.empty());
    // Goes the opposite way to centredOn: the point the hex was placed at must lead back to a hex.
    // The result is optional, so it is checked before it is used.
    const auto clicked = centredOn({0, 0, 2, 2}, 0.5, QPointF(500, 350)).hex(QPointF(500, 350), 60);
    ASSERT_TRUE(clicked.has_value());
    EXPECT_NE(scene.visibleHexAt(*clicked), nullptr);

    // Fitted over a trillion sectors: the frame is drawn at the smallest scale, in bounded time.
    const MapTransform fit = fitTransform(scene.gridExtent(), QSize(800, 600), 60);
    // The extent would need a far smaller scale, so the fit stops at the limit and the exact
    // comparison holds.
    EXPECT_EQ(fit.scale, MapTransform::minimumScale);
    const QImage image = paint(*universe, state, fit);
    EXPECT_FALSE(image.isNull());
    const DrawList list = record(*universe, state, fit);
    // Going through every hex or sector of the extent would exceed this by many orders of
    // magnitude, so the bound catches a loop that is not cut to the view.
    EXPECT_LT(list.lines.size() + list.texts.size(), 100000u);
}
