// Star map frames of 1920 × 1080 points drawn into an image as the screen draws them, over a
// universe made like imported data: the whole universe fitted, one sector and one subsector.
#include "model/hex_data.h"
#include "model/zozuvuzez_universe.h"
#include "starmap/map_colors.h"
#include "starmap/map_frame.h"
#include "starmap/map_layers.h"
#include "starmap/map_renderer.h"
#include "starmap/map_scene.h"
#include "starmap/map_state.h"
#include "starmap/map_tile_cache.h"
#include "starmap/star_map_controller.h"
#include "support/imported_universe.h"
#include "run_benchmarks.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <array>
#include <cmath>
#include <ctime>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

using namespace kelvara;

namespace {

const QSize kViewSize(1920, 1080);
const QString kFont = QStringLiteral("DejaVu Sans");

// The recorded sectors converted as the import converts them (worlds, routes, borders, labels,
// a faction per allegiance), repeated at other sector coordinates until `systems` systems; made
// once per size.
struct ImportedUniverse {
    QTemporaryDir dir;
    std::unique_ptr<ZozuvuzezUniverse> universe;
};

ZozuvuzezUniverse& importedUniverse(int systems)
{
    static std::map<int, std::unique_ptr<ImportedUniverse>> made;
    auto& slot = made[systems];
    if (!slot) {
        slot = std::make_unique<ImportedUniverse>();
        slot->universe = std::make_unique<ZozuvuzezUniverse>(UniverseFolder(slot->dir.path()));
        test::fillWithImportedSectors(*slot->universe, systems);
    }
    return *slot->universe;
}

enum class Zoom { fitted, sector, subsector };

// The zoom of the benchmark's argument: 0 the whole universe fitted, 1 the sector and 2 the
// subsector of the universe's middle system fitted.
Zoom zoomOf(int64_t argument)
{
    return argument == 0 ? Zoom::fitted : argument == 1 ? Zoom::sector : Zoom::subsector;
}

// A universe with the map's controller in its default state (which keeps the scene as the screen
// does), a renderer of every layer as the screen sets it up, and the frames of the benchmark's view.
struct Map {
    explicit Map(int systems)
        : universe(importedUniverse(systems))
        , controller(universe)
    {
        installMapLayers(renderer, kFont, kFont);
        controller.setViewSize(kViewSize);
    }

    const MapState& state() const { return controller.filter(); }
    const MapScene& scene() const { return controller.scene(); }

    MapFrame frameAt(const MapTransform& transform) const
    {
        return MapFrame{&universe, &state(), &scene(), transform, QRectF(QPointF(0, 0), kViewSize), kFont, kFont};
    }

    MapTransform transformFor(Zoom zoom) const
    {
        if (zoom == Zoom::fitted)
            return fitTransform(scene().gridExtent(), kViewSize, state().hexRadius);
        const std::vector<const HexData*>& hexes = scene().visibleHexes();
        const GalacticCoordinates middle = hexes[hexes.size() / 2]->coordinates;
        const qint64 column = *middle.globalColumn();
        const qint64 row = *middle.globalRow();
        const qint64 width = zoom == Zoom::sector ? 32 : 8;
        const qint64 height = zoom == Zoom::sector ? 40 : 10;
        const qint64 left = column - (column % width + width) % width;
        const qint64 top = row - (row % height + height) % height;
        return fitTransform(GridExtent{left, left + width - 1, top, top + height - 1}, kViewSize, state().hexRadius);
    }

    ZozuvuzezUniverse& universe;
    StarMapController controller;
    MapRenderer renderer;
};

double processCpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Draws one frame through the tiles as the screen does (with its budget); returns whether the
// picture is complete.
bool drawFrame(QImage& image, MapTileCache& tiles, const Map& map, const MapTransform& transform)
{
    QPainter painter(&image);
    const bool complete =
        tiles.draw(painter, map.frameAt(transform), map.renderer, mapBackground(), MapTileCache::frameBudget);
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
    return complete;
}

// range 0: zoom; range 1: systems. The frame kept: drawn again at the same transform from the
// kept tiles. The first frame, which draws every tile, is not timed.
void BM_KeptFrame(benchmark::State& bench)
{
    Map map(int(bench.range(1)));
    const MapTransform transform = map.transformFor(zoomOf(bench.range(0)));
    QImage image(kViewSize, QImage::Format_ARGB32_Premultiplied);
    MapTileCache tiles;
    drawFrame(image, tiles, map, transform);
    for (auto _ : bench)
        drawFrame(image, tiles, map, transform);
    bench.counters["R"] = transform.scale * map.state().hexRadius;
}

// range 0: zoom; range 1: systems. A pan step of a few points back and forth by whole points, as
// a pointer drags, so that the view stays over the same part of the map: the kept tiles and the
// strip that comes into view. The first frame is not timed.
void BM_PanStep(benchmark::State& bench)
{
    Map map(int(bench.range(1)));
    MapTransform transform = map.transformFor(zoomOf(bench.range(0)));
    QImage image(kViewSize, QImage::Format_ARGB32_Premultiplied);
    MapTileCache tiles;
    drawFrame(image, tiles, map, transform);
    int step = 0;
    for (auto _ : bench) {
        const double d = (step++ % 2 == 0) ? 7 : -7;
        transform = transform.panned(d, d / 2 + (d > 0 ? 0.5 : -0.5));
        drawFrame(image, tiles, map, transform);
    }
}

// Wall and processor times summed apart for even and odd turns.
struct TurnTimes {
    std::array<double, 2> wall{};
    std::array<double, 2> cpu{};
    std::array<int, 2> turns{};

    void add(qint64 turn, double wallMs, double cpuMs)
    {
        const size_t odd = size_t(turn % 2);
        wall[odd] += wallMs;
        cpu[odd] += cpuMs;
        ++turns[odd];
    }
    // The means as counters `<name>_ms` and `<name>_cpu_ms`.
    void report(benchmark::State& bench, const std::string& even, const std::string& odd) const
    {
        for (size_t i : {0, 1}) {
            const std::string& name = i ? odd : even;
            bench.counters[name + "_ms"] = turns[i] ? wall[i] / turns[i] : 0;
            bench.counters[name + "_cpu_ms"] = turns[i] ? cpu[i] / turns[i] : 0;
        }
    }
};

// Times each change and the frame drawn after it, as the screen feels them: `change(turn)` changes
// the universe or the map's filter, the controller follows it (row by row for an edit, a new scene
// for a filter) and the tiles it names are dropped; then every missing tile in view is drawn.
// Given names, the mean times of the even and of the odd turns are counters (TurnTimes).
template <typename Change>
void timeFramesAfter(benchmark::State& bench, Map& map, const MapTransform& transform, Change change,
                     std::optional<std::pair<const char*, const char*>> byTurn = std::nullopt)
{
    QImage image(kViewSize, QImage::Format_ARGB32_Premultiplied);
    MapTileCache tiles;
    map.controller.setTransform(transform);
    const QMetaObject::Connection dropping = QObject::connect(
        &map.controller, &StarMapController::sceneChanged,
        [&](const MapDamage& damage) { tiles.invalidate(damage, map.state().hexRadius); });
    drawFrame(image, tiles, map, transform);
    qint64 turn = 0;
    TurnTimes times;
    for (auto _ : bench) {
        QElapsedTimer clock;
        clock.start();
        const double cpu = processCpuMilliseconds();
        change(++turn);
        drawFrame(image, tiles, map, transform);
        times.add(turn, double(clock.nsecsElapsed()) / 1e6, processCpuMilliseconds() - cpu);
    }
    QObject::disconnect(dropping);
    if (byTurn)
        times.report(bench, byTurn->first, byTurn->second);
}

// range 0: zoom; range 1: the change, 0 an edit of a system (its name), 1 a filter switch (the
// rutters turned off, then on again, the mean times of each in `rutters_off_ms`,
// `rutters_off_cpu_ms`, `rutters_on_ms` and `rutters_on_cpu_ms`); range 2: systems. The frame
// drawn afresh after the change.
void BM_FrameAfterChange(benchmark::State& bench)
{
    Map map(int(bench.range(2)));
    const bool edit = bench.range(1) == 0;
    timeFramesAfter(bench, map, map.transformFor(zoomOf(bench.range(0))), [&](qint64 turn) {
        if (edit) {
            const size_t middle = map.universe.data().size() / 2;
            HexData renamed = map.universe.data()[middle];
            renamed.starSystem.name = QStringLiteral("Renamed %1").arg(turn);
            map.universe.replaceAt(middle, std::move(renamed));
        } else {
            map.controller.changeFilter([turn](MapState& filter) { filter.showRutters = turn % 2 == 0; });
        }
    }, edit ? std::nullopt : std::optional(std::pair("rutters_on", "rutters_off")));
}

// A filter switch (the rutters turned off, then on again) and the frame drawn afresh after it, as
// the user meets it after moving the view: range 0: zoom (fitted or one sector); range 1: what
// comes before each switch, untimed: 0 a zoom one wheel notch in and back, each completed over
// frames within the screen's budget as the screen draws them, 1 a pan of a few points (the kept
// tiles and the strip that comes into view), alternately left and right. The counters
// `slowest_ms` and `slowest_cpu_ms` are the wall and processor time of the slowest switch, the
// others the mean times of the switches that turn the rutters on and off (TurnTimes).
void BM_FilterSwitchAfterMove(benchmark::State& bench)
{
    Map map(70000);
    const MapTransform start = map.transformFor(zoomOf(bench.range(0)));
    const bool zoom = bench.range(1) == 0;
    QImage image(kViewSize, QImage::Format_ARGB32_Premultiplied);
    MapTileCache tiles;
    map.controller.setTransform(start);
    const QMetaObject::Connection dropping = QObject::connect(
        &map.controller, &StarMapController::sceneChanged,
        [&](const MapDamage& damage) { tiles.invalidate(damage, map.state().hexRadius); });
    const auto completed = [&](const MapTransform& transform) {
        while (!drawFrame(image, tiles, map, transform)) {
        }
    };
    completed(start);
    MapTransform transform = start;
    double slowest = 0;
    double slowestCpu = 0;
    TurnTimes times;
    qint64 turn = 0;
    for (auto _ : bench) {
        bench.PauseTiming();
        ++turn;
        if (zoom) {
            completed(*start.zoomed(std::exp(0.0125 * 15), QPointF(960, 540), ScaleBounds{0, 1e9}));
            completed(start);
        } else {
            const double d = turn % 2 == 0 ? 24 : -24;
            transform = transform.panned(d, d / 2);
            drawFrame(image, tiles, map, transform);
        }
        bench.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        const double cpu = processCpuMilliseconds();
        map.controller.changeFilter([turn](MapState& filter) { filter.showRutters = turn % 2 == 0; });
        drawFrame(image, tiles, map, transform);
        const double wallMs = double(clock.nsecsElapsed()) / 1e6;
        const double cpuMs = processCpuMilliseconds() - cpu;
        slowest = std::max(slowest, wallMs);
        slowestCpu = std::max(slowestCpu, cpuMs);
        times.add(turn, wallMs, cpuMs);
    }
    QObject::disconnect(dropping);
    bench.counters["slowest_ms"] = slowest;
    bench.counters["slowest_cpu_ms"] = slowestCpu;
    times.report(bench, "rutters_on", "rutters_off");
}

// range 0: zoom (fitted or one sector). The frame drawn afresh after one anchor of a region moved
// to another corner of its hex, and back: only that region's border is traced again.
void BM_FrameAfterRegionEdit(benchmark::State& bench)
{
    Map map(70000);
    const size_t region = map.universe.regions().size() / 2;
    timeFramesAfter(bench, map, map.transformFor(zoomOf(bench.range(0))), [&](qint64 turn) {
        Region edited = map.universe.regions()[region];
        edited.anchors[edited.anchors.size() / 2].corner = turn % 2;
        map.universe.replaceAt(region, std::move(edited));
    });
}

// A wheel notch as the screen draws it: the notch's own frame shows the last picture scaled
// where tiles are missing, later frames complete it within the screen's budget. range 0: zoom;
// range 1: notches in and out between two zooms (0) or steadily in through 11 zooms (1: eight
// times closer, as far as the screen lets one zoom in from the fitted universe), so that little
// kept per zoom is reused; range 2: the notch's own frame timed (0) or every frame until the
// picture is complete (1). The counter `frames` is how many frames that takes, `slowest_ms` the
// wall time of the slowest frame of all, `slowest_cpu_ms` the most processor time (all threads)
// one frame took, which the other work of a loaded machine does not inflate.
void BM_Wheel(benchmark::State& bench)
{
    Map map(70000);
    const MapTransform start = map.transformFor(zoomOf(bench.range(0)));
    const bool steady = bench.range(1) != 0;
    const bool wholeNotch = bench.range(2) != 0;
    QImage image(kViewSize, QImage::Format_ARGB32_Premultiplied);
    MapTileCache tiles;
    double slowest = 0;
    double slowestCpu = 0;
    MapTransform transform = start;
    const auto draw = [&] {
        QElapsedTimer clock;
        clock.start();
        const double cpu = processCpuMilliseconds();
        const bool complete = drawFrame(image, tiles, map, transform);
        slowest = std::max(slowest, double(clock.nsecsElapsed()) / 1e6);
        slowestCpu = std::max(slowestCpu, processCpuMilliseconds() - cpu);
        return complete;
    };
    while (!draw()) {
    }
    slowest = 0;
    slowestCpu = 0;
    int step = 0;
    qint64 frames = 0;
    for (auto _ : bench) {
        const double notches = steady ? 1 + step % 11 : step % 2;
        transform = notches == 0 ? start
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
    bench.counters["slowest_cpu_ms"] = slowestCpu;
}

// One layer alone, drawn directly. range 0: zoom; range 1: the layer by its place in the layer
// order (0 nebulae … 4 regions, 5 rutters, 6 systems, 7 labels); range 2 set: each frame at a new
// scale, as the first frame after a wheel step, so nothing kept per scale is reused.
void BM_Layer(benchmark::State& bench)
{
    Map map(70000);
    const MapLayer layer = mapLayerOrder[size_t(bench.range(1))];
    const bool zoomStep = bench.range(2) != 0;
    QImage image(kViewSize, QImage::Format_ARGB32_Premultiplied);
    const MapTransform start = map.transformFor(zoomOf(bench.range(0)));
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
        if (zoomStep)
            frame.transform =
                *start.zoomed(std::exp(0.0125 * (1 + step++ % 64)), QPointF(960, 540), ScaleBounds{0, 1e9});
        draw();
    }
}

// range 0: systems; range 1: 0 everything the map keeps of the universe worked out afresh (a new
// universe, an import), 1 the scene made again from the rows kept (a change of the filter).
void BM_SceneBuild(benchmark::State& bench)
{
    ZozuvuzezUniverse& universe = importedUniverse(int(bench.range(0)));
    const MapState state;
    const auto rows = std::make_shared<const MapRows>(universe.data(), state.hexRadius);
    for (auto _ : bench) {
        const MapScene scene = bench.range(1) == 0
            ? MapScene(universe, state)
            : MapScene(universe, state, rows, MapScene::Revisions::fresh());
        benchmark::DoNotOptimize(scene.visibleHexes().data());
    }
    // What the universe holds.
    size_t anchors = 0;
    for (const Region& region : universe.regions())
        anchors += region.anchors.size();
    bench.counters["rutters"] = double(universe.rutters().size());
    bench.counters["regions"] = double(universe.regions().size());
    bench.counters["anchors"] = double(anchors);
    bench.counters["labels"] = double(universe.starmapLabels().size());
}

#define ZOOMS_AND_SIZES ArgsProduct({{0, 1, 2}, {1000, 70000}})->Unit(benchmark::kMillisecond)
BENCHMARK(BM_KeptFrame)->ZOOMS_AND_SIZES;
BENCHMARK(BM_PanStep)->ZOOMS_AND_SIZES;
BENCHMARK(BM_FrameAfterChange)->ArgsProduct({{0, 1, 2}, {0, 1}, {1000, 70000}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterSwitchAfterMove)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameAfterRegionEdit)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Wheel)->ArgsProduct({{0, 1, 2}, {0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Layer)->ArgsProduct({{0, 1}, {0, 1, 2, 3, 4, 5, 6, 7}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneBuild)->ArgsProduct({{1000, 70000}, {0, 1}})->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return kelvara::bench::runBenchmarks(argc, argv);
}
