// Drawing star map frames into a 1920 × 1080 image: the whole universe fitted, one sector, one
// subsector, and a pan step at each of these zooms.
#include "model/hex_data.h"
#include "model/hex_layout.h"
#include "model/zozuvuzez_universe.h"
#include "starmap/map_colors.h"
#include "starmap/map_frame.h"
#include "starmap/map_layers.h"
#include "starmap/map_renderer.h"
#include "starmap/map_scene.h"
#include "starmap/map_state.h"
#include "starmap/map_tile_cache.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <unordered_set>

using namespace kelvara;

namespace {

constexpr int kSectors = 190;
const QSize kViewSize(1920, 1080);

// Light systems spread over 190 sectors laid out 14 wide: each has one star and a main world whose
// population and capital class are drawn from a fixed seed, so that names come in both cases and
// colours. Each hex is taken at most once.
struct BenchUniverse {
    QTemporaryDir dir;
    std::unique_ptr<ZozuvuzezUniverse> universe;
};

BenchUniverse& benchUniverse(int systems)
{
    static std::map<int, std::unique_ptr<BenchUniverse>> made;
    auto& slot = made[systems];
    if (slot)
        return *slot;
    slot = std::make_unique<BenchUniverse>();
    slot->universe = std::make_unique<ZozuvuzezUniverse>(UniverseFolder(slot->dir.path()));
    std::mt19937_64 engine(20261212);
    std::vector<HexData> data;
    data.reserve(size_t(systems));
    for (int sector = 0; sector < kSectors; ++sector) {
        const int count = systems / kSectors + (sector < systems % kSectors ? 1 : 0);
        std::vector<int> cells(32 * 40);
        for (int i = 0; i < 32 * 40; ++i)
            cells[size_t(i)] = i;
        std::shuffle(cells.begin(), cells.end(), engine);
        for (int i = 0; i < count; ++i) {
            HexData hex;
            hex.id = QUuid::createUuid();
            hex.coordinates = {sector % 14 - 7, 7 - sector / 14, 1 + cells[size_t(i)] % 32, 1 + cells[size_t(i)] / 32};
            hex.starSystem.id = QUuid::createUuid();
            hex.starSystem.name = QStringLiteral("System %1-%2").arg(sector).arg(i);
            hex.starSystem.zozuvuzezs = engine() % 2 == 0;
            Star star;
            star.id = QUuid::createUuid();
            WorldData world;
            world.id = QUuid::createUuid();
            world.name = hex.starSystem.name;
            world.mainWorld = true;
            world.uwp.population = qint64(engine() % 12);
            if (engine() % 40 == 0)
                world.tradeClasses.push_back(TradeClass::subsectorCapital);
            star.worlds.push_back(world);
            hex.starSystem.stars.push_back(star);
            data.push_back(std::move(hex));
        }
    }
    slot->universe->setData(std::move(data));
    return *slot;
}

enum class Zoom { fitted, sector, subsector };

// The transform of the zoom: the whole universe fitted, the sector at (0, 0) fitted, or its
// first subsector fitted.
MapTransform transformFor(Zoom zoom, const MapScene& scene, const MapState& state)
{
    switch (zoom) {
    case Zoom::fitted:
        return fitTransform(scene.gridExtent(), kViewSize, state.hexRadius);
    case Zoom::sector:
        return fitTransform(GridExtent{0, 31, 0, 39}, kViewSize, state.hexRadius);
    case Zoom::subsector:
        return fitTransform(GridExtent{0, 7, 0, 9}, kViewSize, state.hexRadius);
    }
    return {};
}

// cached: the picture comes from tiles kept for the zoom, as on screen; otherwise every layer is
// drawn afresh.
void drawFrames(benchmark::State& bench, Zoom zoom, bool pan, bool cached = false)
{
    BenchUniverse& made = benchUniverse(int(bench.range(0)));
    const MapState state;
    const MapScene scene(*made.universe, state);
    const MapRenderer renderer;
    MapTransform transform = transformFor(zoom, scene, state);
    QImage image(kViewSize, QImage::Format_ARGB32_Premultiplied);
    MapFrame frame{made.universe.get(), &state, &scene, transform, QRectF(QPointF(0, 0), kViewSize),
                   QStringLiteral("DejaVu Sans"), QStringLiteral("DejaVu Sans")};
    MapTileCache tiles;
    int step = 0;
    for (auto _ : bench) {
        if (pan) {
            // Back and forth by whole points, as a pointer drags, so that the view stays over the
            // same part of the map.
            const double d = (step++ % 2 == 0) ? 7 : -7;
            transform = transform.panned(d, d / 2 + (d > 0 ? 0.5 : -0.5));
            frame.transform = transform;
        }
        QPainter painter(&image);
        if (cached) {
            tiles.draw(painter, frame, renderer, mapBackground());
        } else {
            painter.fillRect(image.rect(), mapBackground());
            renderer.render(painter, frame);
        }
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    bench.counters["R"] = transform.scale * state.hexRadius;
}

void BM_FrameFitted(benchmark::State& bench) { drawFrames(bench, Zoom::fitted, false); }
void BM_FrameOneSector(benchmark::State& bench) { drawFrames(bench, Zoom::sector, false); }
void BM_FrameSubsector(benchmark::State& bench) { drawFrames(bench, Zoom::subsector, false); }
void BM_PanStepFitted(benchmark::State& bench) { drawFrames(bench, Zoom::fitted, true); }
void BM_PanStepOneSector(benchmark::State& bench) { drawFrames(bench, Zoom::sector, true); }
void BM_PanStepSubsector(benchmark::State& bench) { drawFrames(bench, Zoom::subsector, true); }

void BM_CachedFrameFitted(benchmark::State& bench) { drawFrames(bench, Zoom::fitted, false, true); }
void BM_CachedFrameOneSector(benchmark::State& bench) { drawFrames(bench, Zoom::sector, false, true); }
void BM_CachedFrameSubsector(benchmark::State& bench) { drawFrames(bench, Zoom::subsector, false, true); }
void BM_CachedPanStepFitted(benchmark::State& bench) { drawFrames(bench, Zoom::fitted, true, true); }
void BM_CachedPanStepOneSector(benchmark::State& bench) { drawFrames(bench, Zoom::sector, true, true); }
void BM_CachedPanStepSubsector(benchmark::State& bench) { drawFrames(bench, Zoom::subsector, true, true); }

// The first frame at a new zoom, as a wheel step draws it: every tile in view rendered afresh.
void BM_CachedZoomStep(benchmark::State& bench, Zoom zoom)
{
    BenchUniverse& made = benchUniverse(int(bench.range(0)));
    const MapState state;
    const MapScene scene(*made.universe, state);
    const MapRenderer renderer;
    const MapTransform start = transformFor(zoom, scene, state);
    QImage image(kViewSize, QImage::Format_ARGB32_Premultiplied);
    MapTileCache tiles;
    int step = 0;
    for (auto _ : bench) {
        // One notch of the wheel in and out again about the middle of the view.
        const MapTransform transform =
            (step++ % 2 == 0) ? start : *start.zoomed(std::exp(0.0125 * 15), QPointF(960, 540), ScaleBounds{0, 1e9});
        const MapFrame frame{made.universe.get(), &state, &scene, transform, QRectF(QPointF(0, 0), kViewSize),
                             QStringLiteral("DejaVu Sans"), QStringLiteral("DejaVu Sans")};
        QPainter painter(&image);
        tiles.draw(painter, frame, renderer, mapBackground());
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
void BM_CachedZoomStepFitted(benchmark::State& bench) { BM_CachedZoomStep(bench, Zoom::fitted); }
void BM_CachedZoomStepOneSector(benchmark::State& bench) { BM_CachedZoomStep(bench, Zoom::sector); }
void BM_CachedZoomStepSubsector(benchmark::State& bench) { BM_CachedZoomStep(bench, Zoom::subsector); }

void BM_SceneBuild(benchmark::State& bench)
{
    BenchUniverse& made = benchUniverse(int(bench.range(0)));
    const MapState state;
    for (auto _ : bench) {
        MapScene scene(*made.universe, state);
        benchmark::DoNotOptimize(scene.visibleHexes().data());
    }
}

// The 70,000 systems above with every layer filled: about 7,000 rutters of twelve factions
// between nearby systems, 600 regions of 20 anchors ringed around a hex (two in three closed),
// 300 nebulae of about 15 hexes and 500 labels, all from a fixed seed.
BenchUniverse& layeredUniverse()
{
    static std::unique_ptr<BenchUniverse> made;
    if (made)
        return *made;
    made = std::make_unique<BenchUniverse>();
    made->universe = std::make_unique<ZozuvuzezUniverse>(UniverseFolder(made->dir.path()));
    ZozuvuzezUniverse& universe = *made->universe;
    universe.setData(benchUniverse(70000).universe->data());
    std::mt19937_64 engine(20261213);
    const auto below = [&engine](qint64 n) { return qint64(engine() % quint64(n)); };

    std::vector<Faction> factions;
    for (int i = 0; i < 12; ++i) {
        Faction faction;
        faction.id = QUuid::createUuid();
        faction.name = QStringLiteral("Faction %1").arg(i);
        faction.color = FactionColor(i * 2);
        factions.push_back(faction);
    }
    universe.setFactions(factions);

    const std::vector<HexData>& hexes = universe.data();
    std::unordered_set<GalacticCoordinates> occupied;
    for (const HexData& hex : hexes)
        occupied.insert(hex.coordinates);
    std::vector<Rutter> rutters;
    while (rutters.size() < 7000) {
        const GalacticCoordinates from = hexes[size_t(below(qint64(hexes.size())))].coordinates;
        const GalacticCoordinates to = GalacticCoordinates::fromGlobal(*from.globalColumn() + below(7) - 3,
                                                                       *from.globalRow() + below(7) - 3);
        if (to == from || !occupied.contains(to))
            continue;
        Rutter rutter;
        rutter.id = QUuid::createUuid();
        rutter.factionID = factions[size_t(below(12))].id;
        rutter.start = from;
        rutter.end = to;
        rutter.mainTradeRoute = below(5) == 0;
        rutter.age = RutterAge::oneToFive;
        rutters.push_back(rutter);
    }
    universe.setRutters(std::move(rutters));

    const GridExtent extent = MapState().gridExtent(universe);
    const auto anywhere = [&] {
        return GalacticCoordinates::fromGlobal(extent.minColumn + below(extent.maxColumn - extent.minColumn + 1),
                                               extent.minRow + below(extent.maxRow - extent.minRow + 1));
    };
    const HexLayout layout(60);
    std::vector<Region> regions;
    for (int i = 0; i < 600; ++i) {
        Region region;
        region.id = QUuid::createUuid();
        region.name = i % 5 == 0 ? QString() : QStringLiteral("Region %1").arg(i);
        region.color = FactionColor(below(24));
        region.closed = i % 3 != 0;
        const QPointF centre = layout.center(anywhere());
        const double radius = (2.5 + double(below(3))) * 90;
        for (int k = 0; k < 20; ++k) {
            const double angle = 2 * M_PI * k / 20;
            const auto hex = layout.coordinates(centre + QPointF(std::cos(angle), std::sin(angle)) * radius);
            region.anchors.push_back(RegionAnchor{*hex, qint64(k * 6 / 20)});
        }
        regions.push_back(std::move(region));
    }
    universe.setRegions(std::move(regions));

    std::vector<Nebula> nebulae;
    for (int i = 0; i < 300; ++i) {
        Nebula nebula;
        nebula.id = QUuid::createUuid();
        nebula.name = QStringLiteral("Nebula %1").arg(i);
        nebula.type = NebulaType(below(5));
        const GalacticCoordinates centre = anywhere();
        for (int k = 0; k < 15; ++k)
            nebula.hexes.push_back(GalacticCoordinates::fromGlobal(*centre.globalColumn() + below(7) - 3,
                                                                   *centre.globalRow() + below(7) - 3));
        nebulae.push_back(std::move(nebula));
    }
    universe.setNebulae(std::move(nebulae));

    std::vector<StarmapLabel> labels;
    for (int i = 0; i < 500; ++i) {
        StarmapLabel label;
        label.id = QUuid::createUuid();
        label.text = QStringLiteral("Label %1").arg(i);
        label.size = double(14 + below(30));
        label.angle = double(below(100) - 50) / 100;
        label.color = FactionColor(below(24));
        label.position = anywhere();
        labels.push_back(std::move(label));
    }
    universe.setStarmapLabels(std::move(labels));
    return *made;
}

// The layered universe with the map's default state, its scene and a renderer of every layer,
// and the frames of the benchmark's view.
struct LayeredMap {
    BenchUniverse& made = layeredUniverse();
    ZozuvuzezUniverse& universe = *made.universe;
    const MapState state;
    const MapScene scene{universe, state};
    MapRenderer renderer;

    LayeredMap() { installMapLayers(renderer, QStringLiteral("DejaVu Sans"), QStringLiteral("DejaVu Sans")); }
    MapFrame frameAt(const MapTransform& transform) const
    {
        return MapFrame{&universe, &state, &scene, transform, QRectF(QPointF(0, 0), kViewSize),
                        QStringLiteral("DejaVu Sans"), QStringLiteral("DejaVu Sans")};
    }
};

// Frames of the layered universe with every layer on; the first frame (which blurs the nebulae
// in view and traces every region) is drawn before timing. cached: through tiles kept for the
// zoom, as on screen. zoomStep: each frame one notch of the wheel in or out about the middle, so
// that every tile in view is drawn afresh, as after a wheel step.
void drawLayeredFrames(benchmark::State& bench, Zoom zoom, bool pan, bool cached = false, bool zoomStep = false)
{
    LayeredMap map;
    const MapTransform start = transformFor(zoom, map.scene, map.state);
    MapTransform transform = start;
    QImage image(kViewSize, QImage::Format_ARGB32_Premultiplied);
    MapFrame frame = map.frameAt(transform);
    MapTileCache tiles;
    const auto draw = [&] {
        QPainter painter(&image);
        if (cached) {
            tiles.draw(painter, frame, map.renderer, mapBackground());
        } else {
            painter.fillRect(image.rect(), mapBackground());
            map.renderer.render(painter, frame);
        }
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    };
    draw();
    int step = 0;
    for (auto _ : bench) {
        if (pan) {
            const double d = (step % 2 == 0) ? 7 : -7;
            transform = transform.panned(d, d / 2 + (d > 0 ? 0.5 : -0.5));
        } else if (zoomStep) {
            transform = (step % 2 == 0) ? *start.zoomed(std::exp(0.0125 * 15), QPointF(960, 540), ScaleBounds{0, 1e9})
                                        : start;
        }
        ++step;
        frame.transform = transform;
        draw();
    }
    bench.counters["R"] = transform.scale * map.state.hexRadius;
}

void BM_LayeredFrameFitted(benchmark::State& bench) { drawLayeredFrames(bench, Zoom::fitted, false); }
void BM_LayeredFrameOneSector(benchmark::State& bench) { drawLayeredFrames(bench, Zoom::sector, false); }
void BM_LayeredFrameSubsector(benchmark::State& bench) { drawLayeredFrames(bench, Zoom::subsector, false); }
void BM_LayeredPanStepFitted(benchmark::State& bench) { drawLayeredFrames(bench, Zoom::fitted, true); }
void BM_LayeredPanStepOneSector(benchmark::State& bench) { drawLayeredFrames(bench, Zoom::sector, true); }
void BM_LayeredCachedPanStepFitted(benchmark::State& bench) { drawLayeredFrames(bench, Zoom::fitted, true, true); }
void BM_LayeredCachedPanStepOneSector(benchmark::State& bench) { drawLayeredFrames(bench, Zoom::sector, true, true); }
void BM_LayeredCachedZoomStepFitted(benchmark::State& bench)
{
    drawLayeredFrames(bench, Zoom::fitted, false, true, true);
}
void BM_LayeredCachedZoomStepOneSector(benchmark::State& bench)
{
    drawLayeredFrames(bench, Zoom::sector, false, true, true);
}

// A wheel notch over the layered universe as the screen draws it: the first frame spends the
// screen's budget on tiles of the new zoom and shows the last picture scaled where tiles are
// missing; later frames complete it. Range 0: the whole universe fitted (0) or one sector (1);
// range 1: notches in and out between two zooms (0) or steadily in through 11 zooms (1: eight times
// closer, as far as the screen lets one zoom in from the fitted universe), so that little kept per
// zoom is reused; range 2: the first frame timed (0) or every frame until the
// picture is complete (1). The counter `frames` is how many frames that takes, `slowest_ms` the
// wall time of the slowest frame of all.
void BM_LayeredWheel(benchmark::State& bench)
{
    LayeredMap map;
    const MapTransform start = transformFor(bench.range(0) == 0 ? Zoom::fitted : Zoom::sector, map.scene, map.state);
    const bool steady = bench.range(1) != 0;
    const bool wholeNotch = bench.range(2) != 0;
    QImage image(kViewSize, QImage::Format_ARGB32_Premultiplied);
    MapFrame frame = map.frameAt(start);
    MapTileCache tiles;
    double slowest = 0;
    const auto draw = [&] {
        QElapsedTimer clock;
        clock.start();
        QPainter painter(&image);
        const bool complete = tiles.draw(painter, frame, map.renderer, mapBackground(), MapTileCache::frameBudget);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
        slowest = std::max(slowest, double(clock.nsecsElapsed()) / 1e6);
        return complete;
    };
    while (!draw()) {
    }
    slowest = 0;
    int step = 0;
    qint64 frames = 0;
    for (auto _ : bench) {
        const double notches = steady ? 1 + step % 11 : step % 2;
        frame.transform = notches == 0
            ? start
            : *start.zoomed(std::exp(0.0125 * 15 * notches), QPointF(960, 540), ScaleBounds{0, 1e9});
        ++step;
        ++frames;
        if (draw())
            continue;
        if (!wholeNotch)
            bench.PauseTiming();
        while (!draw())
            ++frames;
        ++frames;
        if (!wholeNotch)
            bench.ResumeTiming();
    }
    bench.counters["frames"] = benchmark::Counter(double(frames), benchmark::Counter::kAvgIterations);
    bench.counters["slowest_ms"] = slowest;
}

// One layer alone of the layered universe, the whole universe fitted (range 0) or one sector
// (range 1); the layer by its place in the layer order (range 1 of the arguments); range 2 set: each
// frame at a new scale, as the first frame after a wheel step.
void BM_LayeredLayer(benchmark::State& bench)
{
    LayeredMap map;
    const MapLayer layer = mapLayerOrder[size_t(bench.range(1))];
    const bool zoomStep = bench.range(2) != 0;
    QImage image(kViewSize, QImage::Format_ARGB32_Premultiplied);
    const MapTransform start = transformFor(bench.range(0) == 0 ? Zoom::fitted : Zoom::sector, map.scene, map.state);
    MapFrame frame = map.frameAt(start);
    const auto draw = [&] {
        QPainter painter(&image);
        painter.fillRect(image.rect(), mapBackground());
        map.renderer.renderLayer(painter, frame, layer);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    };
    draw();
    int step = 0;
    for (auto _ : bench) {
        // Each frame a new scale, so nothing kept per scale is reused.
        if (zoomStep)
            frame.transform = *start.zoomed(std::exp(0.0125 * (1 + step++ % 64)), QPointF(960, 540),
                                            ScaleBounds{0, 1e9});
        draw();
    }
}

// The first frame after one region's anchors changed, the whole universe fitted: only that
// region's border is traced again. The edit itself is not timed.
void BM_LayeredFrameAfterRegionEdit(benchmark::State& bench)
{
    LayeredMap map;
    QImage image(kViewSize, QImage::Format_ARGB32_Premultiplied);
    const MapFrame frame = map.frameAt(transformFor(Zoom::fitted, map.scene, map.state));
    const auto draw = [&] {
        QPainter painter(&image);
        painter.fillRect(image.rect(), mapBackground());
        map.renderer.render(painter, frame);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    };
    draw();
    qint64 turn = 0;
    for (auto _ : bench) {
        bench.PauseTiming();
        // Moves one anchor of the first region to another corner of its hex, and back.
        Region region = map.universe.regions().front();
        region.anchors[3].corner = ++turn % 2;
        map.universe.replaceAt(0, std::move(region));
        bench.ResumeTiming();
        draw();
    }
}

#define MAP_SIZES ->Arg(1000)->Arg(70000)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_FrameFitted) MAP_SIZES;
BENCHMARK(BM_FrameOneSector) MAP_SIZES;
BENCHMARK(BM_FrameSubsector) MAP_SIZES;
BENCHMARK(BM_PanStepFitted) MAP_SIZES;
BENCHMARK(BM_PanStepOneSector) MAP_SIZES;
BENCHMARK(BM_PanStepSubsector) MAP_SIZES;
BENCHMARK(BM_CachedFrameFitted) MAP_SIZES;
BENCHMARK(BM_CachedFrameOneSector) MAP_SIZES;
BENCHMARK(BM_CachedFrameSubsector) MAP_SIZES;
BENCHMARK(BM_CachedPanStepFitted) MAP_SIZES;
BENCHMARK(BM_CachedPanStepOneSector) MAP_SIZES;
BENCHMARK(BM_CachedPanStepSubsector) MAP_SIZES;
BENCHMARK(BM_CachedZoomStepFitted) MAP_SIZES;
BENCHMARK(BM_CachedZoomStepOneSector) MAP_SIZES;
BENCHMARK(BM_CachedZoomStepSubsector) MAP_SIZES;
BENCHMARK(BM_SceneBuild) MAP_SIZES;
BENCHMARK(BM_LayeredFrameFitted)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayeredFrameOneSector)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayeredFrameSubsector)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayeredPanStepFitted)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayeredPanStepOneSector)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayeredCachedPanStepFitted)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayeredCachedPanStepOneSector)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayeredCachedZoomStepFitted)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayeredCachedZoomStepOneSector)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayeredFrameAfterRegionEdit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayeredWheel)->ArgsProduct({{0, 1}, {0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);
// Nebulae, regions, rutters, systems and labels, fitted and at one sector.
BENCHMARK(BM_LayeredLayer)->ArgsProduct({{0, 1}, {0, 1, 2, 3, 4, 5, 6, 7}, {0, 1}})->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
