// Drawing star map frames into a 1920 × 1080 image: the whole universe fitted, one sector, one
// subsector, and a pan step at each of these zooms.
#include "model/hex_data.h"
#include "model/zozuvuzez_universe.h"
#include "starmap/map_colors.h"
#include "starmap/map_frame.h"
#include "starmap/map_renderer.h"
#include "starmap/map_scene.h"
#include "starmap/map_state.h"
#include "starmap/map_tile_cache.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <cmath>
#include <map>
#include <memory>
#include <random>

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
