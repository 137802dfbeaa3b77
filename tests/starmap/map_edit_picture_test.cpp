// After an edit of one record the map keeps its scene and most of its tiles and redraws only
// where the record is drawn; the picture is the one a map made afresh for the edited universe
// draws, for edits of every collection the map shows. A change while the map is
// not shown costs nothing until it is shown again.
#include "map_fixtures.h"
#include "model/hex_layout.h"
#include "starmap/map_colors.h"
#include "starmap/map_frame.h"
#include "starmap/map_layers.h"
#include "starmap/map_renderer.h"
#include "starmap/map_scene.h"
#include "starmap/map_tile_cache.h"
#include "starmap/region_layer.h"
#include "starmap/rutter_layer.h"
#include "starmap/star_map_controller.h"
#include "support/imported_universe.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QSignalSpy>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <optional>

using namespace kelvara;
using namespace kelvara::test;

namespace {

const QSize kView(900, 700);
const QString kFont = QStringLiteral("DejaVu Sans");

// The map as the screen keeps it: controller, renderer with every layer, and tiles that drop what
// the controller says changed.
struct TiledMap {
    explicit TiledMap(ZozuvuzezUniverse& universe) : controller(universe)
    {
        installMapLayers(renderer, kFont, kFont);
        controller.setViewSize(kView);
        QObject::connect(&controller, &StarMapController::sceneChanged, [this](const MapDamage& damage) {
            tiles.invalidate(damage, controller.hexRadius());
        });
    }

    QImage draw(const MapTransform& transform)
    {
        QImage image(kView, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::magenta);
        drawOn(image, transform);
        return image;
    }

    // As the screen draws: with its budget, so that a new zoom is completed over several frames.
    bool drawOn(QImage& image, const MapTransform& transform,
                std::optional<std::chrono::milliseconds> budget = std::nullopt)
    {
        const MapFrame frame{&controller.universe(), &controller.filter(), &controller.scene(), transform,
                             QRectF(QPointF(0, 0), kView), kFont, kFont};
        QPainter painter(&image);
        return tiles.draw(painter, frame, renderer, mapBackground(), budget);
    }

    StarMapController controller;
    MapRenderer renderer;
    MapTileCache tiles;
};

// Pixels that differ visibly, by more than a faint shade (as the tiles' own tests count them). A
// tile drawn in a smaller piece than the whole view may differ from the same tile drawn with all
// the others by a few steps of smoothing where a long line crosses it, and by a few pixels of a
// glyph cut at the piece's edge (as after a pan); a record left drawn as it was, or not drawn,
// differs in hundreds.
constexpr int kGlyphCut = 24;

int differingPixels(const QImage& a, const QImage& b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const int d = std::max({std::abs(qRed(pa[x]) - qRed(pb[x])), std::abs(qGreen(pa[x]) - qGreen(pb[x])),
                                    std::abs(qBlue(pa[x]) - qBlue(pb[x])), std::abs(qAlpha(pa[x]) - qAlpha(pb[x]))});
            count += d > 16 ? 1 : 0;
        }
    }
    return count;
}

// A universe of a few sectors made like imported data, with a nebula.
struct EditedUniverse {
    EditedUniverse()
    {
        fillWithImportedSectors(*universe, 2500);
        Nebula nebula;
        nebula.id = QUuid::createUuid();
        nebula.name = QStringLiteral("Veil");
        universe->append(nebula);
    }
    TestUniverse universe;
};

// An empty hex beside the coordinates.
GalacticCoordinates emptyNeighbour(const ZozuvuzezUniverse& universe, const GalacticCoordinates& c)
{
    for (qint64 d = 1; d < 8; ++d)
        for (const GalacticCoordinates candidate :
             {GalacticCoordinates{c.sectorX, c.sectorY, c.column + d, c.row},
              GalacticCoordinates{c.sectorX, c.sectorY, c.column - d, c.row},
              GalacticCoordinates{c.sectorX, c.sectorY, c.column, c.row + d}})
            if (candidate.column >= 1 && candidate.column <= 32 && candidate.row >= 1 && candidate.row <= 40
                && !universe.hexData(candidate))
                return candidate;
    return c;
}

// The first rutter with an end at the coordinates, or the rutters' count.
size_t rutterAt(const ZozuvuzezUniverse& universe, const GalacticCoordinates& c)
{
    const auto& rutters = universe.rutters();
    for (size_t i = 0; i < rutters.size(); ++i)
        if (rutters[i].start == c || rutters[i].end == c)
            return i;
    return rutters.size();
}

struct Edit {
    const char* name;
    std::function<void(ZozuvuzezUniverse&, const GalacticCoordinates& middle)> apply;
    // What the edit redraws: where its record is drawn, the whole picture, or either (a border
    // and its name reach across most of a small view).
    enum class Redraws { part, whole, either } redraws = Redraws::part;
};

std::vector<Edit> edits()
{
    const auto middleHex = [](ZozuvuzezUniverse& u, const GalacticCoordinates& middle) {
        return size_t(u.hexData(middle) - u.data().data());
    };
    return {
        {"system renamed",
         [=](ZozuvuzezUniverse& u, const GalacticCoordinates& m) {
             HexData hex = u.data()[middleHex(u, m)];
             hex.starSystem.name = QStringLiteral("Renamed World");
             u.replaceAt(middleHex(u, m), hex);
         }},
        {"system's stars changed",
         [=](ZozuvuzezUniverse& u, const GalacticCoordinates& m) {
             HexData hex = u.data()[middleHex(u, m)];
             hex.starSystem.stars.front().spectralType = SpectralType::M;
             hex.starSystem.stars.front().luminosity = LuminosityClass::Ia;
             u.replaceAt(middleHex(u, m), hex);
         }},
        {"system's rutter changed",
         [](ZozuvuzezUniverse& u, const GalacticCoordinates& m) {
             Rutter rutter = u.rutters()[rutterAt(u, m)];
             rutter.mainTradeRoute = !rutter.mainTradeRoute;
             rutter.age = RutterAge::fivePlus;
             u.replaceAt(rutterAt(u, m), rutter);
         }},
        {"system moved off its rutters' ends",
         [=](ZozuvuzezUniverse& u, const GalacticCoordinates& m) {
             HexData hex = u.data()[middleHex(u, m)];
             hex.coordinates = emptyNeighbour(u, m);
             u.replaceAt(middleHex(u, m), hex);
         }},
        {"system added where a rutter ends",
         [](ZozuvuzezUniverse& u, const GalacticCoordinates& m) {
             HexData hex = makeHex(m, QStringLiteral("Newcomer"), {true, false, false}, 9);
             u.append(hex);
         }},
        {"systems, a rutter and a label imported beside it",
         [](ZozuvuzezUniverse& u, const GalacticCoordinates& m) {
             const GalacticCoordinates first = emptyNeighbour(u, m);
             std::vector<HexData> imported{makeHex(first, QStringLiteral("Imported"), {true, false, false}, 9)};
             imported.push_back(makeHex(emptyNeighbour(u, first), QStringLiteral("Imported Too"), {true, false, false}, 8));
             u.replaceAndAppend<HexData>({}, std::move(imported));
             Rutter rutter = u.rutters().front();
             rutter.id = QUuid::createUuid();
             rutter.start = m;
             rutter.end = first;
             u.appendAll(std::vector{rutter});
             StarmapLabel label = u.starmapLabels().front();
             label.id = QUuid::createUuid();
             label.text = QStringLiteral("Imported Label");
             label.position = first;
             u.appendAll(std::vector{label});
         },
         Edit::Redraws::either},
        {"system overwritten by an import that adds another",
         [=](ZozuvuzezUniverse& u, const GalacticCoordinates& m) {
             HexData hex = u.data()[middleHex(u, m)];
             hex.starSystem.name = QStringLiteral("Overwritten");
             u.replaceAndAppend<HexData>({{middleHex(u, m), hex}},
                                         {makeHex(emptyNeighbour(u, m), QStringLiteral("Added"), {true, false, false}, 7)});
         },
         Edit::Redraws::either},
        {"system removed",
         [](ZozuvuzezUniverse& u, const GalacticCoordinates& m) { u.remove<HexData>(u.hexData(m)->id); }},
        {"faction colour",
         [](ZozuvuzezUniverse& u, const GalacticCoordinates&) {
             Faction faction = u.factions().front();
             faction.color = faction.color == FactionColor::red ? FactionColor::gold : FactionColor::red;
             u.replaceAt(0, faction);
         },
         Edit::Redraws::whole},
        {"rutter removed",
         [](ZozuvuzezUniverse& u, const GalacticCoordinates& m) {
             const size_t at = rutterAt(u, m);
             u.remove<Rutter>(u.rutters()[at < u.rutters().size() ? at : 0].id);
         }},
        {"region border moved",
         [](ZozuvuzezUniverse& u, const GalacticCoordinates& m) {
             const HexLayout layout(60);
             size_t nearest = 0;
             double best = std::numeric_limits<double>::max();
             for (size_t i = 0; i < u.regions().size(); ++i) {
                 const QPointF d = u.regions()[i].outlineBounds(60).center() - layout.center(m);
                 if (d.x() * d.x() + d.y() * d.y() < best) {
                     best = d.x() * d.x() + d.y() * d.y();
                     nearest = i;
                 }
             }
             Region region = u.regions()[nearest];
             RegionAnchor& anchor = region.anchors[region.anchors.size() / 2];
             anchor.corner = (anchor.corner + 1) % 6;
             region.name = QStringLiteral("Moved March");
             u.replaceAt(nearest, region);
         },
         Edit::Redraws::either},
        {"nebula over the middle",
         [](ZozuvuzezUniverse& u, const GalacticCoordinates& m) {
             Nebula nebula = u.nebulae().front();
             nebula.hexes = {m, GalacticCoordinates{m.sectorX, m.sectorY, m.column, m.row + 1}};
             u.replaceAt(0, nebula);
         },
         Edit::Redraws::whole},
        {"label renamed",
         [](ZozuvuzezUniverse& u, const GalacticCoordinates&) {
             StarmapLabel label = u.starmapLabels().front();
             label.text = QStringLiteral("Renamed Label");
             u.replaceAt(0, label);
         },
         Edit::Redraws::whole},
    };
}

} // namespace

TEST(MapEditPicture, AnEditRedrawsWhereItsRecordIsDrawnAndGivesTheFreshMapsPicture)
{
    // A subsector in view (names and survey markers) and a whole sector.
    for (const double scale : {0.9, 0.25}) {
        EditedUniverse edited;
        ZozuvuzezUniverse& universe = *edited.universe;
        TiledMap kept(universe);
        const QPointF middleOfView(kView.width() / 2.0, kView.height() / 2.0);
        // Centred on a system with a rutter to a system far beyond the system's own drawing.
        const GalacticCoordinates centre = universe.data()[universe.data().size() / 2].coordinates;
        Rutter longRoute;
        longRoute.id = QUuid::createUuid();
        longRoute.factionID = universe.factions().front().id;
        longRoute.start = centre;
        longRoute.age = RutterAge::lessThanOne;
        longRoute.mainTradeRoute = true;
        for (const HexData& hex : universe.data())
            if (hex.coordinates.sectorX == centre.sectorX && hex.coordinates.sectorY == centre.sectorY
                && std::abs(hex.coordinates.column - centre.column) >= 9
                && std::abs(hex.coordinates.row - centre.row) <= 3)
                longRoute.end = hex.coordinates;
        ASSERT_FALSE(longRoute.end == GalacticCoordinates{});
        universe.append(longRoute);
        const MapTransform transform = MapTransform{scale, {}}.centeredOn(HexLayout(60).center(centre), kView);
        kept.draw(transform);
        const size_t allTiles = kept.tiles.tileCount();
        ASSERT_GT(allTiles, 20u);

        for (const Edit& edit : edits()) {
            edit.apply(universe, centre);
            if (edit.redraws == Edit::Redraws::whole) {
                EXPECT_EQ(kept.tiles.tileCount(), 0u) << edit.name;
            } else if (edit.redraws == Edit::Redraws::part) {
                EXPECT_GT(kept.tiles.tileCount(), 0u) << edit.name;
                EXPECT_LT(kept.tiles.tileCount(), allTiles) << edit.name;
            }
            const QImage incremental = kept.draw(transform);
            TiledMap fresh(universe);
            const QImage rebuilt = fresh.draw(transform);
            EXPECT_LE(differingPixels(incremental, rebuilt), kGlyphCut) << edit.name << " at scale " << scale;
            if (HasFailure()) {
                incremental.save(QStringLiteral("/tmp/map-edit-incremental.png"));
                rebuilt.save(QStringLiteral("/tmp/map-edit-rebuilt.png"));
                return;
            }
        }
    }
}

TEST(MapEditPicture, ARenameKeepsTheSceneAndAChangeWhileHiddenWaitsUntilShown)
{
    EditedUniverse edited;
    ZozuvuzezUniverse& universe = *edited.universe;
    StarMapController controller(universe);
    QSignalSpy scenes(&controller, &StarMapController::sceneChanged);
    // The scene the controller holds; a new one is made while the old one still exists, so at
    // another address.
    const MapScene* const first = &controller.scene();

    HexData renamed = universe.data()[10];
    renamed.starSystem.name = QStringLiteral("Renamed");
    universe.replaceAt(10, renamed);
    EXPECT_EQ(&controller.scene(), first);
    ASSERT_EQ(scenes.count(), 1);
    EXPECT_FALSE(scenes.last().at(0).value<MapDamage>().whole);

    controller.setShown(false);
    scenes.clear();
    HexData moved = universe.data()[10];
    moved.coordinates = emptyNeighbour(universe, moved.coordinates);
    universe.replaceAt(10, moved);
    universe.remove<Rutter>(universe.rutters().front().id);
    EXPECT_EQ(scenes.count(), 0);
    controller.setShown(true);
    ASSERT_EQ(scenes.count(), 1);
    EXPECT_TRUE(scenes.last().at(0).value<MapDamage>().whole);
    EXPECT_EQ(controller.scene().visibleHexAt(moved.coordinates), &universe.data()[10]);
    EXPECT_EQ(controller.scene().visibleRutters().size(), MapState().visibleRutters(universe).size());

    // A switch of the filter while hidden sees the records as they are now.
    controller.setShown(false);
    HexData sathar = universe.data()[20];
    sathar.starSystem.zozuvuzezs = false;
    sathar.starSystem.sathar = true;
    sathar.starSystem.other = false;
    universe.replaceAt(20, sathar);
    controller.changeFilter([](MapState& filter) { filter.showSathar = false; });
    EXPECT_EQ(controller.scene().visibleHexAt(sathar.coordinates), nullptr);
    MapState withoutSathar;
    withoutSathar.showSathar = false;
    EXPECT_EQ(controller.scene().visibleHexes().size(), withoutSathar.visibleHexes(universe).size());
}

// The first whole view drawn after a filter switch (every tile dropped) follows a zoom completed
// piece by piece over frames, or a pan that drew a strip: the border pictures those drew are
// found again, none is traced anew, and the picture is the fresh map's.
TEST(MapEditPicture, AFilterSwitchAfterAZoomOrAPanTracesNoBorderAgain)
{
    EditedUniverse edited;
    ZozuvuzezUniverse& universe = *edited.universe;
    TiledMap map(universe);
    const auto regions = std::make_shared<RegionLayer>();
    map.renderer.setLayerPainter(MapLayer::regions, regions);
    const GalacticCoordinates centre = universe.data()[universe.data().size() / 2].coordinates;
    const MapTransform at = MapTransform{0.9, {}}.centeredOn(HexLayout(60).center(centre), kView);
    QImage image(kView, QImage::Format_ARGB32_Premultiplied);
    map.drawOn(image, at);

    const std::optional<MapTransform> notch = at.zoomed(1.2, QPointF(450, 350), ScaleBounds{0, 10});
    ASSERT_TRUE(notch);
    int frames = 0;
    for (const MapTransform& transform : {*notch, at})
        while (!map.drawOn(image, transform, MapTileCache::frameBudget))
            ++frames;
    ASSERT_GE(frames, 2);
    // Borders too large to keep whole are in view.
    ASSERT_GT(regions->windowedPictureCount(), 0u);

    const MapTransform panned = at.panned(-24, 12);
    struct Step {
        const char* after;
        MapTransform transform;
        bool rutters;
    };
    for (const Step& step : {Step{"zoom", at, false}, Step{"pan", panned, true}}) {
        map.drawOn(image, step.transform);
        const quint64 traced = regions->tracedCount();
        map.controller.changeFilter([&step](MapState& filter) { filter.showRutters = step.rutters; });
        const QImage switched = map.draw(step.transform);
        EXPECT_EQ(regions->tracedCount(), traced) << "after a " << step.after;
        TiledMap fresh(universe);
        fresh.controller.changeFilter([&step](MapState& filter) { filter.showRutters = step.rutters; });
        EXPECT_LE(differingPixels(switched, fresh.draw(step.transform)), kGlyphCut) << "after a " << step.after;
    }
}

// Filter switches that leave the rutters the map shows as they were (the rutters hidden and shown
// again, other layers or kinds of system switched) keep the rutters' segments; a switch that
// changes which rutters show, and an edit of a rutter made while they were hidden, groups them
// again. After each switch the picture is the fresh map's.
TEST(MapEditPicture, AFilterSwitchGroupsTheRuttersAgainOnlyWhenTheShownRuttersChanged)
{
    EditedUniverse edited;
    ZozuvuzezUniverse& universe = *edited.universe;
    TiledMap map(universe);
    const auto rutters = std::make_shared<RutterLayer>();
    map.renderer.setLayerPainter(MapLayer::rutters, rutters);
    // A drawn rutter from the middle of the list, at the middle of the view.
    size_t changed = universe.rutters().size() / 2;
    const auto drawn = [&universe](const Rutter& r) {
        return r.age != RutterAge::uncharted && universe.hexData(r.start) && universe.hexData(r.end);
    };
    while (changed < universe.rutters().size() && !drawn(universe.rutters()[changed]))
        ++changed;
    ASSERT_LT(changed, universe.rutters().size());
    const GalacticCoordinates centre = universe.rutters()[changed].start;
    const QUuid faction = universe.rutters()[changed].factionID;
    const MapTransform at = MapTransform{0.9, {}}.centeredOn(HexLayout(60).center(centre), kView);
    map.draw(at);
    ASSERT_EQ(rutters->groupedCount(), 1u);

    const auto filter = [&map](std::function<void(MapState&)> change) {
        return [&map, change] { map.controller.changeFilter(change); };
    };
    struct Step {
        const char* name;
        std::function<void()> change;
        bool groups;
    };
    const Step steps[] = {
        {"rutters hidden", filter([](MapState& f) { f.showRutters = false; }), false},
        {"rutters shown again", filter([](MapState& f) { f.showRutters = true; }), false},
        {"labels hidden", filter([](MapState& f) { f.showLabels = false; }), false},
        {"labels shown again", filter([](MapState& f) { f.showLabels = true; }), false},
        {"labels hidden again", filter([](MapState& f) { f.showLabels = false; }), false},
        {"regions and nebulae hidden", filter([](MapState& f) { f.showRegions = f.showNebulae = false; }), false},
        {"Sathar systems hidden", filter([](MapState& f) { f.showSathar = false; }), false},
        {"everything shown again",
         filter([](MapState& f) { f.showLabels = f.showRegions = f.showNebulae = f.showSathar = true; }), false},
        {"one faction selected", filter([faction](MapState& f) { f.selectedFactionIDs = {faction}; }), true},
        {"every faction again", filter([](MapState& f) { f.selectedFactionIDs.clear(); }), true},
        // The player view shows none of these rutters (checked below).
        {"player view", filter([](MapState& f) { f.viewMode = MapViewMode::player; }), false},
        {"rutters hidden in the player view", filter([](MapState& f) { f.showRutters = false; }), false},
        {"rutters shown again in the player view", filter([](MapState& f) { f.showRutters = true; }), false},
        {"referee view", filter([](MapState& f) { f.viewMode = MapViewMode::referee; }), false},
        {"rutters hidden", filter([](MapState& f) { f.showRutters = false; }), false},
        {"a rutter edited while hidden",
         [&universe, changed] {
             Rutter rutter = universe.rutters()[changed];
             rutter.mainTradeRoute = !rutter.mainTradeRoute;
             rutter.age = RutterAge::fivePlus;
             universe.replaceAt(changed, rutter);
         },
         false},
        {"rutters shown again after the edit", filter([](MapState& f) { f.showRutters = true; }), true},
    };
    for (const Step& step : steps) {
        const quint64 grouped = rutters->groupedCount();
        step.change();
        if (map.controller.filter().viewMode == MapViewMode::player) {
            EXPECT_TRUE(map.controller.scene().visibleRutters().empty()) << step.name;
        }
        const QImage switched = map.draw(at);
        EXPECT_EQ(rutters->groupedCount() - grouped, step.groups ? 1u : 0u) << step.name;
        TiledMap fresh(universe);
        const MapState shown = map.controller.filter();
        fresh.controller.changeFilter([&shown](MapState& f) { f = shown; });
        EXPECT_LE(differingPixels(switched, fresh.draw(at)), kGlyphCut) << step.name;
    }
}
