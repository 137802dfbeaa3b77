// The map's own layers drawn by the renderer, read back as pixels or as a draw list at known
// positions: star discs, main worlds, region fills, rutters, nebula haze and labels.
#include "map_fixtures.h"
#include "recording_paint_device.h"
#include "model/one_line_text.h"
#include "starmap/label_layer.h"
#include "starmap/map_colors.h"
#include "starmap/map_frame.h"
#include "starmap/map_layers.h"
#include "starmap/map_palette.h"
#include "starmap/map_renderer.h"
#include "starmap/map_scene.h"
#include "starmap/map_state.h"
#include "starmap/nebula_layer.h"
#include "starmap/region_layer.h"
#include "starmap/system_survey.h"
#include "support/edit_record.h"
#include "support/hostile_texts.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <cmath>
#include <optional>
#include <utility>

using namespace kelvara;
using namespace kelvara::test;

namespace {

const QString kFamily = QStringLiteral("DejaVu Sans");
const QSize kSize(800, 600);
const QPointF kMiddle(400, 300);

MapRenderer layeredRenderer()
{
    MapRenderer renderer;
    installMapLayers(renderer, kFamily, kFamily);
    return renderer;
}

MapTransform centredOn(const GalacticCoordinates& hex, double scale, QPointF at = kMiddle)
{
    return MapTransform{scale, at - MapTransform{scale, {}}.screenCenter(hex, 60)};
}

MapFrame frameOf(ZozuvuzezUniverse& universe, const MapState& state, const MapScene& scene, const MapTransform& transform)
{
    return MapFrame{&universe, &state, &scene, transform, QRectF(QPointF(0, 0), kSize), kFamily, kFamily};
}

QImage paint(ZozuvuzezUniverse& universe, const MapState& state, const MapTransform& transform,
             const MapRenderer& renderer)
{
    const MapScene scene(universe, state);
    QImage image(kSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(mapBackground());
    QPainter painter(&image);
    renderer.render(painter, frameOf(universe, state, scene, transform));
    painter.end();
    return image;
}

DrawList record(ZozuvuzezUniverse& universe, const MapState& state, const MapTransform& transform,
                const MapRenderer& renderer)
{
    const MapScene scene(universe, state);
    RecordingPaintDevice device(kSize);
    QPainter painter(&device);
    renderer.render(painter, frameOf(universe, state, scene, transform));
    painter.end();
    return device.list;
}

int difference(QRgb a, const QColor& b)
{
    return std::max({std::abs(qRed(a) - b.red()), std::abs(qGreen(a) - b.green()), std::abs(qBlue(a) - b.blue())});
}

QColor blend(const QColor& under, const QColor& over, double opacity)
{
    return QColor::fromRgbF(float(under.redF() * (1 - opacity) + over.redF() * opacity),
                            float(under.greenF() * (1 - opacity) + over.greenF() * opacity),
                            float(under.blueF() * (1 - opacity) + over.blueF() * opacity));
}

Star starOf(SpectralType type, LuminosityClass luminosity)
{
    Star star;
    star.id = QUuid::createUuid();
    star.spectralType = type;
    star.luminosity = luminosity;
    return star;
}

// The lines of the list longer than `length` that are neither horizontal nor vertical: no hex
// side or frame is.
std::vector<QLineF> longSlantedLines(const DrawList& list, double length)
{
    std::vector<QLineF> found;
    for (const QLineF& line : list.lines)
        if (line.length() > length && std::abs(line.dx()) > 1 && std::abs(line.dy()) > 1)
            found.push_back(line);
    return found;
}

// The first text of the hostile kind of that name.
QString hostileText(const char* name)
{
    for (const HostileKind& kind : hostileKinds())
        if (qstrcmp(kind.name, name) == 0)
            return kind.texts.front();
    return QString();
}

} // namespace

TEST(MapLayers, DrawsTheTwoDiscsOfABinaryAtTheirOffsetsAndRadii)
{
    HexData hex = makeHex({0, 0, 4, 4}, "Twins");
    // Stored smaller first: the giant still goes to the lower left.
    hex.starSystem.stars = {starOf(SpectralType::M, LuminosityClass::V), starOf(SpectralType::B, LuminosityClass::III)};
    TestUniverse universe({hex});
    MapState state;
    state.showSurveyedData = false;
    const MapRenderer renderer = layeredRenderer();
    const double scale = 1.5;
    const MapTransform transform = centredOn(hex.coordinates, scale);

    const DrawList list = record(*universe, state, transform, renderer);
    const double off = 0.1 * 60 * scale;
    const QPointF giant(kMiddle.x() - off, kMiddle.y() + 0.5 * off);
    const QPointF dwarf(kMiddle.x() + off, kMiddle.y() - 0.7 * off);
    ASSERT_EQ(list.ellipses.size(), 2u);
    EXPECT_NEAR(list.ellipses[0].center().x(), giant.x(), 1e-6);
    EXPECT_NEAR(list.ellipses[0].center().y(), giant.y(), 1e-6);
    EXPECT_NEAR(list.ellipses[0].width(), 2 * 0.22 * 60 * 1.15 * scale, 1e-6);
    EXPECT_NEAR(list.ellipses[1].center().x(), dwarf.x(), 1e-6);
    EXPECT_NEAR(list.ellipses[1].center().y(), dwarf.y(), 1e-6);
    EXPECT_NEAR(list.ellipses[1].width(), 2 * 0.22 * 60 * 0.85 * scale, 1e-6);

    const QImage image = paint(*universe, state, transform, renderer);
    EXPECT_LE(difference(image.pixel(giant.toPoint()), spectralColor(SpectralType::B)), 2);
    EXPECT_LE(difference(image.pixel(dwarf.toPoint() + QPoint(4, -4)), spectralColor(SpectralType::M)), 2);
}

TEST(MapLayers, MainWorldDiscIsBlueForWaterWhiteForVacuumAndBrownOtherwise)
{
    struct Case {
        const char* what;
        qint64 size;
        qint64 atmosphere;
        qint64 hydrographics;
        QColor color;
    };
    const std::vector<Case> cases{
        {"water", 7, 6, 5, mapStandardBlue()},
        {"vacuum", 3, 0, 0, QColor(Qt::white)},
        {"other", 5, 4, 0, mapColorFromDisplayP3({0.8, 0.55, 0.3})},
    };
    const MapRenderer renderer = layeredRenderer();
    for (const Case& c : cases) {
        HexData hex = makeHex({0, 0, 4, 4}, "World");
        WorldData& world = hex.starSystem.stars.front().worlds.front();
        world.uwp.size = c.size;
        world.uwp.atmosphere = c.atmosphere;
        world.uwp.hydrographics = c.hydrographics;
        TestUniverse universe({hex});
        const MapState state;
        const QImage image = paint(*universe, state, centredOn(hex.coordinates, 1), renderer);
        // r = 60: the world sits at (0.5 r, 0.26 r) from the centre.
        const QPoint at = (kMiddle + QPointF(30, 0.26 * 60)).toPoint();
        EXPECT_LE(difference(image.pixel(at), c.color), 2) << c.what;
    }
}

TEST(MapLayers, FillsARegionOnlyWhenItIsClosed)
{
    const GalacticCoordinates inside{0, 0, 6, 6};
    for (bool closed : {true, false}) {
        TestUniverse universe({makeHex({0, 0, 2, 2}, "Elsewhere")});
        Region region;
        region.id = QUuid::createUuid();
        region.color = FactionColor::blue;
        region.closed = closed;
        region.anchors = {{inside, 0}, {inside, 2}, {inside, 4}};
        universe->setRegions({region});
        const QImage image = paint(*universe, MapState(), centredOn(inside, 1), layeredRenderer());
        // Inside the hex, clear of the name at its centre.
        const QRgb centre = image.pixel((kMiddle + QPointF(-20, 35)).toPoint());
        const QColor expected = closed ? blend(mapBackground(), mapColor(FactionColor::blue), 0.25) : mapBackground();
        EXPECT_LE(difference(centre, expected), 3) << closed;
        // The border runs through the east corner either way.
        EXPECT_GT(difference(image.pixel((kMiddle + QPointF(59, 0)).toPoint()), mapBackground()), 40) << closed;
    }
}

TEST(MapLayers, SkipsRegionsOfOneAnchorAndNamesRegionsFromRadiusTwelve)
{
    TestUniverse universe({makeHex({0, 0, 2, 2}, "Elsewhere")});
    Region lone;
    lone.name = "Lone";
    lone.anchors = {{{0, 0, 6, 6}, 0}};
    Region pair;
    pair.anchors = {{{0, 0, 6, 6}, 0}, {{0, 0, 6, 6}, 3}};
    universe->setRegions({lone, pair});
    const MapRenderer renderer = layeredRenderer();
    struct Case {
        double scale;
        size_t names;
        double size;
    };
    for (const Case& c : std::vector<Case>{{1, 1, 18}, {2, 1, 24}, {0.19, 0, 0}}) {
        const DrawList list = record(*universe, MapState(), centredOn({0, 0, 6, 6}, c.scale), renderer);
        EXPECT_TRUE(list.textsNamed("Lone").empty());
        const auto names = list.textsNamed("Unnamed Region");
        ASSERT_EQ(names.size(), c.names) << c.scale;
        if (!names.empty()) {
            EXPECT_NEAR(names.front()->pixelSize, c.size, 0.01);
        }
    }
}

TEST(MapLayers, DrawsARutterBetweenOccupiedHexesAndNotToAnEmptyOne)
{
    const GalacticCoordinates p{0, 0, 2, 2};
    const GalacticCoordinates q{0, 0, 5, 4};
    const GalacticCoordinates empty{0, 0, 4, 7};
    TestUniverse universe({makeHex(p, "P"), makeHex(q, "Q")});
    Faction owner;
    owner.id = QUuid::createUuid();
    owner.color = FactionColor::green;
    universe->setFactions({owner});
    const auto rutterOf = [&owner](GalacticCoordinates from, GalacticCoordinates to) {
        Rutter rutter;
        rutter.id = QUuid::createUuid();
        rutter.factionID = owner.id;
        rutter.start = from;
        rutter.end = to;
        rutter.age = RutterAge::recent;
        return rutter;
    };
    universe->setRutters({rutterOf(p, q), rutterOf(p, empty), rutterOf(q, q)});
    const MapTransform transform = centredOn(p, 1, QPointF(200, 200));
    const DrawList list = record(*universe, MapState(), transform, layeredRenderer());

    // Three hexes apart, shortened by √3 r.
    const auto lines = longSlantedLines(list, 100);
    ASSERT_EQ(lines.size(), 1u);
    const QPointF a = transform.screenCenter(p, 60);
    const QPointF b = transform.screenCenter(q, 60);
    EXPECT_NEAR(lines[0].length(), QLineF(a, b).length() - std::sqrt(3.0) * 60, 1e-6);
    EXPECT_NEAR(lines[0].center().x(), (a.x() + b.x()) / 2, 1e-6);
    EXPECT_NEAR(lines[0].center().y(), (a.y() + b.y()) / 2, 1e-6);
    EXPECT_EQ(list.textsNamed("3").size(), 1u);
    EXPECT_TRUE(list.textsNamed("6").empty());

    const QImage image = paint(*universe, MapState(), transform, layeredRenderer());
    const QPointF alongLine = (a + b) / 2 + (b - a) / QLineF(a, b).length() * 60;
    EXPECT_LE(difference(image.pixel(alongLine.toPoint()), mapColor(FactionColor::green)), 40);
}

TEST(MapLayers, NebulaHazeIsBlurredOncePerZoomLevelAndNamedAtItsCentre)
{
    const GalacticCoordinates at{0, 0, 6, 6};
    TestUniverse universe({makeHex({0, 0, 2, 2}, "Elsewhere")});
    Nebula nebula;
    nebula.id = QUuid::createUuid();
    nebula.type = NebulaType::emission;
    nebula.hexes = {at};
    universe->setNebulae({nebula});
    MapRenderer renderer = layeredRenderer();
    auto layer = std::make_shared<NebulaLayer>();
    renderer.setLayerPainter(MapLayer::nebulae, layer);

    const QImage image = paint(*universe, MapState(), centredOn(at, 1), renderer);
    // Inside the circle the haze is thickest, well below 0.3 of yellow at the blurred edge, and
    // gone three radii away.
    const QRgb centre = image.pixel(kMiddle.toPoint());
    const QColor background = mapBackground();
    EXPECT_GT(qRed(centre) - background.red(), 30);
    EXPECT_LE(qRed(centre) - background.red(), int(0.3 * 255) + 2);
    EXPECT_LE(difference(image.pixel((kMiddle + QPointF(0, 180)).toPoint()), background), 1);
    const int halfWay = qRed(image.pixel((kMiddle + QPointF(0, 60)).toPoint())) - background.red();
    EXPECT_GT(halfWay, 3);
    EXPECT_LT(halfWay, qRed(centre) - background.red());
    EXPECT_EQ(layer->blurCount(), 1u);

    paint(*universe, MapState(), centredOn(at, 1).panned(5, 3), renderer);
    paint(*universe, MapState(), centredOn(at, 0.5), renderer);
    EXPECT_EQ(layer->blurCount(), 1u);
    paint(*universe, MapState(), centredOn(at, 0.05), renderer);
    EXPECT_EQ(layer->blurCount(), 2u);
    paint(*universe, MapState(), centredOn(at, 1), renderer);
    EXPECT_EQ(layer->blurCount(), 2u);

    // The name at the hex centre, only from an on-screen hex radius of 12.
    const DrawList named = record(*universe, MapState(), centredOn(at, 2), renderer);
    const auto names = named.textsNamed("Unnamed Nebula");
    ASSERT_EQ(names.size(), 1u);
    EXPECT_NEAR(names.front()->pixelSize, 24, 0.01);
    EXPECT_TRUE(record(*universe, MapState(), centredOn(at, 0.19), renderer).textsNamed("Unnamed Nebula").empty());

    // A changed nebula is pictured anew.
    nebula.type = NebulaType::dark;
    universe->setNebulae({nebula});
    paint(*universe, MapState(), centredOn(at, 1), renderer);
    EXPECT_EQ(layer->blurCount(), 3u);
}

TEST(MapLayers, LabelSizesAndAnglesAreBoundedAndNeverNonFinite)
{
    struct SizeCase {
        double size;
        double scale;
        std::optional<double> fontSize;
    };
    const std::vector<SizeCase> sizes{
        {10, 1, 18}, {10, 3, 30}, {-4, 1, 18}, {1e300, 1e10, LabelLayer::largestSize}, {NAN, 1, std::nullopt},
        {INFINITY, 1, std::nullopt}, {20, INFINITY, std::nullopt},
    };
    for (const SizeCase& c : sizes)
        EXPECT_EQ(LabelLayer::fontSize(c.size, c.scale), c.fontSize) << c.size << " × " << c.scale;

    EXPECT_NEAR(*LabelLayer::rotationDegrees(M_PI / 2), 90, 1e-9);
    EXPECT_NEAR(*LabelLayer::rotationDegrees(-M_PI / 2 + 4 * M_PI), -90, 1e-9);
    const auto huge = LabelLayer::rotationDegrees(1e300);
    ASSERT_TRUE(huge);
    EXPECT_LE(std::abs(*huge), 180);
    EXPECT_FALSE(LabelLayer::rotationDegrees(NAN));
    EXPECT_FALSE(LabelLayer::rotationDegrees(-INFINITY));
}

TEST(MapLayers, LabelsTurnWithTheirShadowAndSkipWhatCannotBeDrawn)
{
    const GalacticCoordinates at{0, 0, 4, 4};
    TestUniverse universe({makeHex({0, 0, 2, 2}, "Elsewhere")});
    const auto labelOf = [&at](QString text, double size, double angle) {
        StarmapLabel label;
        label.id = QUuid::createUuid();
        label.text = std::move(text);
        label.size = size;
        label.angle = angle;
        label.position = at;
        label.color = FactionColor::cyan;
        return label;
    };
    universe->setStarmapLabels({labelOf("Down", 10, M_PI / 2), labelOf("", 10, 0), labelOf("Nan", NAN, 0),
                                labelOf("Spin", 12, INFINITY), labelOf("Big", 1e308, 1e300), labelOf("   ", 10, 0)});
    const DrawList list = record(*universe, MapState(), centredOn(at, 1), layeredRenderer());

    const auto down = list.textsNamed("Down");
    ASSERT_EQ(down.size(), 2u);
    // Shadow first, then the text; turned a quarter clockwise, the shadow's (1, 1) lies one point
    // left of and one below the text on screen.
    EXPECT_NEAR(down[0]->position.x() - down[1]->position.x(), -1, 1e-6);
    EXPECT_NEAR(down[0]->position.y() - down[1]->position.y(), 1, 1e-6);
    EXPECT_NEAR(down[0]->color.alphaF(), 0.6, 0.01);
    EXPECT_EQ(down[1]->color, mapColor(FactionColor::cyan));
    EXPECT_NEAR(down[1]->pixelSize, 18, 0.01);
    // The text runs downward from above the centre, its baseline left of the centre line.
    EXPECT_LT(down[1]->position.y(), kMiddle.y() - 10);
    EXPECT_LT(down[1]->position.x(), kMiddle.x());

    EXPECT_TRUE(list.textsNamed("Nan").empty());
    EXPECT_TRUE(list.textsNamed("Spin").empty());
    const auto big = list.textsNamed("Big");
    ASSERT_EQ(big.size(), 2u);
    EXPECT_NEAR(big[1]->pixelSize, LabelLayer::largestSize, 0.01);
    EXPECT_EQ(list.textsNamed("   ").size(), 2u);
}

TEST(MapLayers, PicturedLabelsAndBordersLookAsTheDirectlyDrawnOnes)
{
    const GalacticCoordinates at{0, 0, 4, 4};
    TestUniverse universe({makeHex({0, 0, 2, 2}, "Elsewhere")});
    StarmapLabel label;
    label.id = QUuid::createUuid();
    label.text = "Coreward";
    label.size = 24;
    label.angle = 0.4;
    label.position = at;
    label.color = FactionColor::gold;
    universe->setStarmapLabels({label});
    Region region;
    region.id = QUuid::createUuid();
    region.color = FactionColor::teal;
    region.closed = true;
    region.anchors = {{{0, 0, 6, 6}, 0}, {{0, 0, 6, 6}, 2}, {{0, 0, 6, 6}, 4}};
    universe->setRegions({region});
    const MapState state;
    const MapScene scene(*universe, state);
    const MapTransform transform = centredOn(at, 1.3, QPointF(400.3, 300.6));

    // Borders are pictured when drawn again at one scale, labels when drawn on an image; a fresh
    // renderer on a pixmap draws both as they are.
    struct Case {
        MapLayer layer;
        int largest;
    };
    // Pictures are placed to a quarter pixel, which moves edges by up to an eighth of a pixel.
    for (const Case& c : {Case{MapLayer::regions, 40}, Case{MapLayer::labels, 90}}) {
        MapRenderer picturing = layeredRenderer();
        auto regions = std::make_shared<RegionLayer>();
        picturing.setLayerPainter(MapLayer::regions, regions);
        QImage pictured(kSize, QImage::Format_ARGB32_Premultiplied);
        for (int time = 0; time < 2; ++time) {
            pictured.fill(mapBackground());
            QPainter painter(&pictured);
            picturing.renderLayer(painter, frameOf(*universe, state, scene, transform), c.layer);
        }
        QPixmap direct(kSize);
        direct.fill(mapBackground());
        {
            QPainter painter(&direct);
            layeredRenderer().renderLayer(painter, frameOf(*universe, state, scene, transform), c.layer);
        }
        const QImage drawn = direct.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        int largest = 0;
        int inked = 0;
        for (int y = 0; y < kSize.height(); ++y)
            for (int x = 0; x < kSize.width(); ++x) {
                largest = std::max(largest, difference(pictured.pixel(x, y), QColor::fromRgba(drawn.pixel(x, y))));
                inked += difference(pictured.pixel(x, y), mapBackground()) > 50 ? 1 : 0;
            }
        EXPECT_GT(inked, 100) << int(c.layer);
        EXPECT_LE(largest, c.largest) << int(c.layer);
        if (c.layer == MapLayer::regions) {
            EXPECT_EQ(regions->pictureCount(), 1u);
        }
    }
}

TEST(MapLayers, ALargeRegionDrawnInPiecesLooksAsDrawnWhole)
{
    TestUniverse universe({makeHex({0, 0, 2, 2}, "Elsewhere")});
    Region region;
    region.id = QUuid::createUuid();
    region.color = FactionColor::teal;
    region.closed = true;
    region.anchors = {{{0, 0, 1, 1}, 0}, {{0, 0, 9, 1}, 1}, {{0, 0, 9, 7}, 3}, {{0, 0, 1, 7}, 4}};
    universe->setRegions({region});
    const MapState state;
    const MapScene scene(*universe, state);
    // Far larger on screen than a kept picture: each piece pictures the part it shows.
    const MapTransform transform = centredOn({0, 0, 5, 4}, 1.3, QPointF(400.3, 300.6));
    auto layer = std::make_shared<RegionLayer>();
    MapRenderer renderer;
    renderer.setLayerPainter(MapLayer::regions, layer);
    const auto drawn = [&](QRectF viewport) {
        QImage image(viewport.size().toSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(mapBackground());
        QPainter painter(&image);
        MapFrame frame = frameOf(*universe, state, scene, transform);
        frame.transform.offset -= viewport.topLeft();
        frame.viewport = QRectF(QPointF(0, 0), viewport.size());
        renderer.renderLayer(painter, frame, MapLayer::regions);
        return image;
    };
    const QImage whole = drawn(QRectF(QPointF(0, 0), kSize));
    QImage pieces(kSize, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter painter(&pieces);
        for (int y = 0; y < kSize.height(); y += 128)
            for (int x = 0; x < kSize.width(); x += 512)
                painter.drawImage(QPoint(x, y), drawn(QRectF(x, y, 512, 128)));
    }
    QPixmap direct(kSize);
    direct.fill(mapBackground());
    {
        QPainter painter(&direct);
        layeredRenderer().renderLayer(painter, frameOf(*universe, state, scene, transform), MapLayer::regions);
    }
    const QImage painted = direct.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    int largestToWhole = 0;
    int largestToPainted = 0;
    int filled = 0;
    for (int y = 0; y < kSize.height(); ++y)
        for (int x = 0; x < kSize.width(); ++x) {
            const QRgb shown = whole.pixel(x, y);
            largestToWhole = std::max(largestToWhole, difference(pieces.pixel(x, y), QColor::fromRgba(shown)));
            largestToPainted = std::max(largestToPainted, difference(shown, QColor::fromRgba(painted.pixel(x, y))));
            filled += difference(shown, mapBackground()) > 10 ? 1 : 0;
        }
    EXPECT_GT(filled, 300000);
    EXPECT_LE(largestToWhole, 2);
    EXPECT_LE(largestToPainted, 40);
    EXPECT_EQ(layer->pictureCount(), 0u);

    // The same view drawn again, as after a change elsewhere, finds its picture of the border.
    const size_t windowed = layer->windowedPictureCount();
    EXPECT_GT(windowed, 0u);
    EXPECT_EQ(drawn(QRectF(QPointF(0, 0), kSize)), whole);
    EXPECT_EQ(layer->windowedPictureCount(), windowed);
}

// Zoomed far in, walking all along a border a sector wide traces more cells than are kept: those
// drawn longest ago go, the bytes kept stay within the bound, and a cell traced again looks as it
// did.
TEST(MapLayers, TheCellsOfALargeBorderKeptStayWithinTheirBound)
{
    TestUniverse universe({makeHex({0, 0, 2, 2}, "Elsewhere")});
    Region region;
    region.id = QUuid::createUuid();
    region.color = FactionColor::teal;
    region.closed = true;
    region.anchors = {{{0, 0, 1, 1}, 0}, {{0, 0, 32, 1}, 1}, {{0, 0, 32, 40}, 3}, {{0, 0, 1, 40}, 4}};
    universe->setRegions({region});
    const MapState state;
    const MapScene scene(*universe, state);
    const MapTransform transform{12, QPointF(0, 0)};
    auto layer = std::make_shared<RegionLayer>();
    MapRenderer renderer;
    renderer.setLayerPainter(MapLayer::regions, layer);
    const QSize window(1024, 1024);
    const auto drawn = [&](QPointF topLeft) {
        QImage image(window, QImage::Format_ARGB32_Premultiplied);
        image.fill(mapBackground());
        QPainter painter(&image);
        MapFrame frame = frameOf(*universe, state, scene, transform);
        frame.transform.offset -= topLeft;
        frame.viewport = QRectF(QPointF(0, 0), window);
        renderer.renderLayer(painter, frame, MapLayer::regions);
        return image;
    };
    // Windows along the four sides of the border, clockwise.
    const QRectF bounds(transform.toScreen(region.outlineBounds(60).topLeft()),
                        transform.toScreen(region.outlineBounds(60).bottomRight()));
    std::vector<QPointF> walk;
    const QPointF half(window.width() / 2.0, window.height() / 2.0);
    for (double x = bounds.left(); x < bounds.right(); x += window.width())
        walk.push_back(QPointF(x, bounds.top()) - half);
    for (double y = bounds.top(); y < bounds.bottom(); y += window.height())
        walk.push_back(QPointF(bounds.right(), y) - half);
    for (double x = bounds.right(); x > bounds.left(); x -= window.width())
        walk.push_back(QPointF(x, bounds.bottom()) - half);
    for (double y = bounds.bottom(); y > bounds.top(); y -= window.height())
        walk.push_back(QPointF(bounds.left(), y) - half);
    ASSERT_GT(walk.size(), 8u);
    const QImage early = drawn(walk[1]);
    qsizetype largest = 0;
    for (const QPointF& at : walk) {
        drawn(at);
        largest = std::max(largest, layer->cellBytes());
    }
    EXPECT_LE(largest, RegionLayer::maxCellBytes);
    EXPECT_GT(largest, RegionLayer::maxCellBytes / 2);
    // The last window is kept; an early one was dropped and is traced again alike.
    const quint64 traced = layer->tracedCount();
    drawn(walk.back());
    EXPECT_EQ(layer->tracedCount(), traced);
    EXPECT_EQ(drawn(walk[1]), early);
    EXPECT_GT(layer->tracedCount(), traced);
}

TEST(MapLayers, KeptSegmentsAndPicturesFollowEditsMadeInPlace)
{
    const GalacticCoordinates p{0, 0, 2, 2};
    const GalacticCoordinates q{0, 0, 5, 4};
    const GalacticCoordinates inside{0, 0, 7, 2};
    TestUniverse universe({makeHex(p, "P"), makeHex(q, "Q")});
    Faction green;
    green.id = QUuid::createUuid();
    green.color = FactionColor::green;
    Faction red = green;
    red.id = QUuid::createUuid();
    red.color = FactionColor::red;
    universe->setFactions({green, red});
    Rutter rutter;
    rutter.id = QUuid::createUuid();
    rutter.factionID = green.id;
    rutter.start = p;
    rutter.end = q;
    rutter.age = RutterAge::recent;
    universe->setRutters({rutter});
    Region region;
    region.id = QUuid::createUuid();
    region.color = FactionColor::blue;
    region.closed = true;
    region.anchors = {{inside, 0}, {inside, 2}, {inside, 4}};
    universe->setRegions({region});

    const MapRenderer renderer = layeredRenderer();
    const MapTransform transform = centredOn(p, 1, QPointF(200, 200));
    const QPointF a = transform.screenCenter(p, 60);
    const QPointF b = transform.screenCenter(q, 60);
    const QPoint onLine = ((a + b) / 2 + (b - a) / QLineF(a, b).length() * 60).toPoint();
    const QPoint inRegion = (transform.screenCenter(inside, 60) + QPointF(-20, 35)).toPoint();
    const auto colours = [&] {
        const QImage image = paint(*universe, MapState(), transform, renderer);
        return std::pair<QRgb, QRgb>(image.pixel(onLine), image.pixel(inRegion));
    };
    const auto before = colours();
    EXPECT_LE(difference(before.first, mapColor(FactionColor::green)), 40);

    // The same records, changed where they are: the owner, then the faction's colour, then the
    // region's colour.
    test::editRecord(*universe, universe->rutters(), 0, [&red](Rutter& record) { record.factionID = red.id; });
    EXPECT_LE(difference(colours().first, mapColor(FactionColor::red)), 40);
    test::editRecord(*universe, universe->factions(), 1, [](Faction& record) { record.color = FactionColor::yellow; });
    EXPECT_LE(difference(colours().first, mapColor(FactionColor::yellow)), 40);
    test::editRecord(*universe, universe->regions(), 0, [](Region& record) { record.color = FactionColor::orange; });
    EXPECT_LE(difference(colours().second, blend(mapBackground(), mapColor(FactionColor::orange), 0.25)), 3);
    test::editRecord(*universe, universe->regions(), 0, [](Region& record) { record.closed = false; });
    EXPECT_LE(difference(colours().second, mapBackground()), 1);
}

// On a screen of two device pixels a point, borders (a small one pictured whole, a large one in
// cells) and labels lie where they lie at one pixel a point: the picture at twice the pixels, each
// square of four averaged, is the picture at one. Labels drawn from their pictures also look as
// drawn directly at that ratio (borders are pictured on a pixmap as well).
TEST(MapLayers, AtAPixelRatioOfTwoPicturedBordersAndLabelsLieWhereTheyDoAtOne)
{
    StarmapLabel label;
    label.id = QUuid::createUuid();
    label.text = "Coreward";
    label.size = 24;
    label.angle = 0.4;
    label.position = {0, 0, 4, 4};
    label.color = FactionColor::gold;
    Region small;
    small.id = QUuid::createUuid();
    small.color = FactionColor::teal;
    small.closed = true;
    small.anchors = {{{0, 0, 6, 6}, 0}, {{0, 0, 6, 6}, 2}, {{0, 0, 6, 6}, 4}};
    Region large = small;
    large.id = QUuid::createUuid();
    large.anchors = {{{0, 0, 1, 1}, 0}, {{0, 0, 9, 1}, 1}, {{0, 0, 9, 7}, 3}, {{0, 0, 1, 7}, 4}};
    struct Case {
        const char* name;
        MapLayer layer;
        Region region;
        GalacticCoordinates centre;
        // As PicturedLabelsAndBordersLookAsTheDirectlyDrawnOnes allows for the quarter pixel.
        int largest;
    };
    for (const Case& c : {Case{"small border", MapLayer::regions, small, {0, 0, 4, 4}, 40},
                          Case{"large border", MapLayer::regions, large, {0, 0, 5, 4}, 40},
                          Case{"label", MapLayer::labels, small, {0, 0, 4, 4}, 90}}) {
        TestUniverse universe({makeHex({0, 0, 2, 2}, "Elsewhere")});
        universe->setStarmapLabels({label});
        universe->setRegions({c.region});
        const MapState state;
        const MapScene scene(*universe, state);
        const MapTransform transform = centredOn(c.centre, 1.3, QPointF(400.25, 300.5));
        const auto pictured = [&](int ratio) {
            MapRenderer renderer = layeredRenderer();
            renderer.setLayerPainter(MapLayer::regions, std::make_shared<RegionLayer>());
            QImage image(kSize * ratio, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            // The second time borders are drawn from their pictures.
            for (int time = 0; time < 2; ++time) {
                image.fill(mapBackground());
                QPainter painter(&image);
                renderer.renderLayer(painter, frameOf(*universe, state, scene, transform), c.layer);
            }
            return image;
        };
        const QImage once = pictured(1);
        const QImage twice = pictured(2);
        QPixmap direct(kSize * 2);
        direct.setDevicePixelRatio(2);
        direct.fill(mapBackground());
        {
            QPainter painter(&direct);
            layeredRenderer().renderLayer(painter, frameOf(*universe, state, scene, transform), c.layer);
        }
        const QImage drawn = direct.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        int largest = 0;
        for (int y = 0; y < twice.height(); ++y)
            for (int x = 0; x < twice.width(); ++x)
                largest = std::max(largest, difference(twice.pixel(x, y), QColor::fromRgba(drawn.pixel(x, y))));
        EXPECT_LE(largest, c.largest) << c.name;

        // Lines and glyphs smoothed at two sizes differ along their edges, by far less than a
        // shifted or doubled picture.
        int inked = 0;
        int misplaced = 0;
        for (int y = 0; y < kSize.height(); ++y)
            for (int x = 0; x < kSize.width(); ++x) {
                int sums[3] = {};
                for (const QPoint d : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(1, 1)}) {
                    const QRgb p = twice.pixel(2 * x + d.x(), 2 * y + d.y());
                    sums[0] += qRed(p);
                    sums[1] += qGreen(p);
                    sums[2] += qBlue(p);
                }
                const QRgb one = once.pixel(x, y);
                inked += difference(one, mapBackground()) > 50 ? 1 : 0;
                misplaced += difference(one, QColor(sums[0] / 4, sums[1] / 4, sums[2] / 4)) > 60 ? 1 : 0;
            }
        EXPECT_GT(inked, 200) << c.name;
        EXPECT_LE(misplaced, inked / 3) << c.name << ": " << misplaced << " of " << inked;
    }
}

namespace {

// The records whose texts the map draws.
enum class TextKind { system, nebula, region, label };
constexpr TextKind kTextKinds[] = {TextKind::system, TextKind::nebula, TextKind::region, TextKind::label};

// The map around 0101-0404 of a universe with a system, a nebula, a region and a label, drawn: the
// record of `kind` has `text` for its name (or the label for its text), the others a letter.
DrawList drawnWithText(TextKind kind, const QString& text)
{
    const GalacticCoordinates at{0, 0, 4, 4};
    TestUniverse universe({makeHex(at, kind == TextKind::system ? text : QStringLiteral("S"))});
    Nebula nebula;
    nebula.id = QUuid::createUuid();
    nebula.name = kind == TextKind::nebula ? text : QStringLiteral("N");
    nebula.hexes = {{0, 0, 4, 6}};
    universe->setNebulae({nebula});
    Region region;
    region.id = QUuid::createUuid();
    region.name = kind == TextKind::region ? text : QStringLiteral("R");
    region.anchors = {{{0, 0, 8, 2}, 0}, {{0, 0, 8, 2}, 3}};
    universe->setRegions({region});
    StarmapLabel label;
    label.id = QUuid::createUuid();
    label.text = kind == TextKind::label ? text : QStringLiteral("L");
    label.size = 10;
    label.position = {0, 0, 2, 6};
    universe->setStarmapLabels({label});
    return record(*universe, MapState(), centredOn(at, 1), layeredRenderer());
}

} // namespace

// Each text of a record that the map draws, from an ordinary name to the longest a file can hold:
// what fits is drawn whole; what would run across the map is its beginning on one line, ending in
// "…", a few hundred points wide.
TEST(MapLayers, RecordTextsTooLongForTheMapEndInAnEllipsis)
{
    const QString word = hostileText("20,000-letter word");
    const QString prose = QString(hostileText("100,000-character text")).replace(20, 1, QLatin1Char('\n'));
    const QString ordinary = QStringLiteral("The Long Reach of the Outer Marches Trade");
    for (const TextKind kind : kTextKinds)
        for (const QString& text : {ordinary, word, prose}) {
            const DrawList list = drawnWithText(kind, text);

            const QString context = QStringLiteral("kind %1, %2 characters").arg(int(kind)).arg(text.size());
            const DrawnText* drawn = nullptr;
            for (const DrawnText& candidate : list.texts)
                if (candidate.text.startsWith(text.left(12)))
                    drawn = &candidate;
            ASSERT_NE(drawn, nullptr) << context.toStdString();
            if (text == ordinary) {
                EXPECT_EQ(drawn->text, ordinary) << context.toStdString();
                continue;
            }
            ASSERT_TRUE(drawn->text.endsWith(QChar(0x2026))) << context.toStdString();
            EXPECT_TRUE(oneLineText(text).startsWith(drawn->text.chopped(1))) << context.toStdString();
            QFont font(kFamily);
            font.setPixelSize(qRound(drawn->pixelSize));
            const double width = QFontMetricsF(font).horizontalAdvance(drawn->text);
            EXPECT_GT(width, 300) << context.toStdString();
            EXPECT_LT(width, 900) << context.toStdString();
        }
}

// A pile of thousands of marks on one letter, in any text of a record, is drawn by its first
// marks, as every other place draws it, and the rest of the text after it.
TEST(MapLayers, APileOfMarksInARecordTextIsDrawnByItsFirstMarks)
{
    const QString pile = QStringLiteral("Z") + QString(20000, QChar(0x0301)) + QStringLiteral("algo");
    const QString drawnPile = QStringLiteral("Z") + QString(kDrawnMarkRun, QChar(0x0301)) + QStringLiteral("algo");
    for (const TextKind kind : kTextKinds) {
        const DrawList list = drawnWithText(kind, pile);

        bool found = false;
        for (const DrawnText& candidate : list.texts) {
            if (!candidate.text.startsWith(QStringLiteral("Z\u0301")))
                continue;
            found = true;
            EXPECT_EQ(candidate.text.size(), drawnPile.size()) << "kind " << int(kind);
            EXPECT_EQ(candidate.text.compare(drawnPile, Qt::CaseInsensitive), 0) << "kind " << int(kind);
        }
        EXPECT_TRUE(found) << "kind " << int(kind);
    }
}

// The map is drawn in pieces (its tiles, a strip that pans into view), each drawing the systems
// within reach of it: a system's name, however long, is drawn by every piece it crosses, and a
// text drawn cut is not drawn for another text that begins as it does, nor for another width.
TEST(MapLayers, ALongSystemNameIsDrawnByEveryPieceItCrossesAndKeptApartFromItsBeginning)
{
    const GalacticCoordinates at{0, 0, 4, 4};
    const QString word = hostileText("20,000-letter word");
    ASSERT_EQ(word.size(), 20000);
    TestUniverse universe({makeHex(at, word)});
    const MapState state;
    const MapScene scene(*universe, state);
    const QSize wide(3200, 600);
    const MapTransform transform = centredOn(at, 1.3, QPointF(1600, 300));
    const MapRenderer renderer;
    // The name as drawn on the piece of the map, and where it runs on the whole, if it is drawn.
    const auto nameIn = [&](QRectF viewport) -> std::optional<std::pair<QString, QLineF>> {
        RecordingPaintDevice device(viewport.size().toSize());
        QPainter painter(&device);
        MapFrame frame{&*universe, &state, &scene, transform, QRectF(QPointF(0, 0), wide), kFamily, kFamily};
        frame.transform.offset -= viewport.topLeft();
        frame.viewport = QRectF(QPointF(0, 0), viewport.size());
        renderer.renderLayer(painter, frame, MapLayer::systems);
        painter.end();
        for (const DrawnText& text : device.list.texts)
            if (text.text.startsWith(QStringLiteral("Supercal"))) {
                QFont font(kFamily);
                font.setPixelSize(qRound(text.pixelSize));
                const QPointF start = text.position + viewport.topLeft();
                const double advance = QFontMetricsF(font).horizontalAdvance(text.text);
                return std::pair{text.text, QLineF(start, start + QPointF(advance, 0))};
            }
        return std::nullopt;
    };
    const auto whole = nameIn(QRectF(QPointF(0, 0), wide));
    ASSERT_TRUE(whole);
    const QLineF run = whole->second;
    EXPECT_LT(run.length(), wide.width() / 2);
    for (int x = 0; x < wide.width(); x += 128) {
        if (x + 128 <= run.x1() || x >= run.x2())
            continue;
        const auto piece = nameIn(QRectF(x, 256, 128, 128));
        ASSERT_TRUE(piece) << x;
        EXPECT_EQ(piece->first, whole->first) << x;
        EXPECT_NEAR(piece->second.x1(), run.x1(), 0.5) << x;
    }

    // The same renderer, then, on names that begin as the cut one does: the part drawn before
    // "…" fits and is drawn whole; the word one letter longer is cut as the word was.
    const auto nameDrawn = [&](const QString& name) {
        TestUniverse other({makeHex(at, name)});
        for (const DrawnText& text : record(*other, state, centredOn(at, 1.3), renderer).texts)
            if (text.text.startsWith(name.left(12)))
                return text.text;
        return QString();
    };
    const QString cut = nameDrawn(word);
    ASSERT_TRUE(cut.endsWith(QChar(0x2026)));
    EXPECT_EQ(nameDrawn(cut.chopped(1)), cut.chopped(1));
    EXPECT_EQ(nameDrawn(word + QStringLiteral("x")), cut);
    EXPECT_EQ(nameDrawn(word.left(cut.size() + 40)), cut);

    // Zoomed out, names keep their least font size while the width they may take shrinks: the
    // same renderer cuts a name anew for each width.
    TestUniverse shorter({makeHex(at, word.left(140))});
    const auto cutAt = [&](double scale) {
        for (const DrawnText& text : record(*shorter, state, centredOn(at, scale), renderer).texts)
            if (text.text.startsWith(QStringLiteral("Supercal")))
                return text;
        return DrawnText{};
    };
    const DrawnText narrow = cutAt(0.4);
    const DrawnText wider = cutAt(0.7);
    EXPECT_EQ(narrow.pixelSize, wider.pixelSize);
    EXPECT_TRUE(narrow.text.endsWith(QChar(0x2026)));
    EXPECT_TRUE(wider.text.endsWith(QChar(0x2026)));
    EXPECT_GT(wider.text.size(), narrow.text.size() + 10);
    EXPECT_EQ(cutAt(0.4).text, narrow.text);
}
