// Importing one recorded sector: reading its replies, converting worlds, routes, labels and borders,
// and merging them into an empty universe and into one made like imported data that already
// holds 70,000 systems; 290 sectors imported in turn, each saved. The
// save that ends an import is left out there: it is the universe's own cost. The import run end to
// end, through a fake service on this machine and with the save, is measured last.
#include "import/import_controller.h"
#include "import/border_tracing.h"
#include "import/import_faction_resolver.h"
#include "import/import_merge.h"
#include "import/metadata_conversions.h"
#include "import/reply_readers.h"
#include "import/sector_row_parser.h"
#include "import/tab_delimited.h"
#include "model/random_source.h"
#include "model/zozuvuzez_universe.h"

#include "support/fake_sector_service.h"
#include "support/imported_universe.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <QCoreApplication>
#include <QFile>

#include <random>

#include <time.h>

using namespace kelvara;
using namespace kelvara::travellermap;

namespace {

// Where the Spinward Marches lie in the universe.
constexpr qint64 marchesX = -4;
constexpr qint64 marchesY = 1;

QByteArray reply(const char* file)
{
    QFile in(QStringLiteral(KELVARA_TEST_DATA_DIR "/sector-service/") + QString::fromUtf8(file));
    if (!in.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", file);
    return in.readAll();
}

struct Replies {
    QByteArray allegiances = reply("allegiances.json");
    QByteArray table = reply("spinward-marches/sec.tab");
    QByteArray metadata = reply("spinward-marches/metadata.json");
};

const Replies& replies()
{
    static const Replies loaded;
    return loaded;
}

struct Plan {
    AllegianceNames allegiances;
    std::vector<ImportedWorld> worlds;
    std::vector<ImportedRoute> routes;
    std::vector<ImportedRegion> regions;
    std::vector<StarmapLabel> labels;
};

// What the import makes of the Spinward Marches replies, placed at (x, y).
Plan convert(RandomSource& random, qint64 sectorX = marchesX, qint64 sectorY = marchesY)
{
    Plan plan;
    plan.allegiances = readAllegiances(replies().allegiances);
    const auto rows = parseTabDelimited(unwrapJSONString(decodeUtf8(replies().table).value())).value();
    for (const SectorRow& row : rows)
        if (auto world = importedWorld(row, sectorX, sectorY, plan.allegiances, random))
            plan.worlds.push_back(std::move(*world));
    const SectorMetadata metadata = readSectorMetadata(replies().metadata).value();
    plan.routes = routes(metadata.routes, sectorX, sectorY);
    plan.labels = labels(metadata.labels, sectorX, sectorY);
    const auto subsectors = subsectorLabels(metadata.subsectors, sectorX, sectorY);
    plan.labels.insert(plan.labels.end(), subsectors.begin(), subsectors.end());
    plan.regions = regions(metadata.borders, sectorX, sectorY, plan.allegiances);
    return plan;
}

// applyImport without its save: the import's plan, applied.
void merge(ZozuvuzezUniverse& universe, const Plan& plan, RandomSource& random)
{
    ImportPlan changes = planImport(universe, ImportOptions(), plan.worlds, plan.routes, plan.regions, plan.labels,
                                    plan.allegiances, random);
    benchmark::DoNotOptimize(changes.message);
    applyImportPlan(universe, std::move(changes));
}

SystemRandomSource seeded()
{
    return SystemRandomSource([engine = std::mt19937_64(27)]() mutable { return quint64(engine()); });
}

// 70,000 systems made like imported data: the recorded sectors and their copies.
const ZozuvuzezUniverse& largeUniverse()
{
    static const auto made = [] {
        auto universe = std::make_unique<ZozuvuzezUniverse>(UniverseFolder(QStringLiteral("/nonexistent/kelvara-bench")));
        test::fillWithImportedSectors(*universe, 70'000);
        return universe;
    }();
    return *made;
}

void BM_ImportSpinwardMarches(benchmark::State& state)
{
    SystemRandomSource random = seeded();
    replies();
    const UniverseFolder folder(QStringLiteral("/nonexistent/kelvara-bench"));
    for (auto _ : state) {
        ZozuvuzezUniverse universe(folder);
        const Plan plan = convert(random);
        merge(universe, plan, random);
        benchmark::DoNotOptimize(universe.data().size());
    }
}
BENCHMARK(BM_ImportSpinwardMarches)->Unit(benchmark::kMillisecond);

void BM_ConvertSpinwardMarches(benchmark::State& state)
{
    SystemRandomSource random = seeded();
    replies();
    for (auto _ : state)
        benchmark::DoNotOptimize(convert(random).worlds.size());
}
BENCHMARK(BM_ConvertSpinwardMarches)->Unit(benchmark::kMillisecond);

// The Spinward Marches' replies placed west of the universe's first copy of the recorded sectors,
// so that its borders meet regions of their names, merged without the save.
void BM_MergeIntoLargeUniverse(benchmark::State& state)
{
    SystemRandomSource random = seeded();
    const Plan plan = convert(random, -5, -1);
    const UniverseFolder folder(QStringLiteral("/nonexistent/kelvara-bench"));
    ZozuvuzezUniverse universe(folder);
    for (auto _ : state) {
        state.PauseTiming();
        universe.setData(largeUniverse().data());
        universe.setFactions(largeUniverse().factions());
        universe.setRutters(largeUniverse().rutters());
        universe.setRegions(largeUniverse().regions());
        universe.setStarmapLabels(largeUniverse().starmapLabels());
        state.ResumeTiming();
        merge(universe, plan, random);
        benchmark::DoNotOptimize(universe.data().size());
    }
    state.counters["systems"] = double(universe.data().size());
}
BENCHMARK(BM_MergeIntoLargeUniverse)->Unit(benchmark::kMillisecond);

void BM_MergeIntoEmptyUniverse(benchmark::State& state)
{
    SystemRandomSource random = seeded();
    const Plan plan = convert(random);
    const UniverseFolder folder(QStringLiteral("/nonexistent/kelvara-bench"));
    for (auto _ : state) {
        state.PauseTiming();
        auto universe = std::make_unique<ZozuvuzezUniverse>(folder);
        state.ResumeTiming();
        merge(*universe, plan, random);
        benchmark::DoNotOptimize(universe->data().size());
        state.PauseTiming();
        universe.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MergeIntoEmptyUniverse)->Unit(benchmark::kMillisecond);

// The CPU time of this thread: on a loaded machine the wall clock also counts other programs and
// the disk's queue.
double threadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// One import run of the controller to its end; false when it failed.
bool importThroughService(ImportController& controller, const QString& sector)
{
    controller.setSectorName(sector);
    controller.startImport();
    while (controller.isImporting())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return controller.resultMessage().has_value();
}

// Spinward Marches into an empty universe: the four requests answered by the fake service, the
// conversions, the merge and the save.
void BM_ImportRunThroughService(benchmark::State& state)
{
    test::FakeSectorService service;
    QTemporaryDir documents;
    SystemRandomSource random = seeded();
    for (auto _ : state) {
        state.PauseTiming();
        auto universe = std::make_unique<ZozuvuzezUniverse>(UniverseFolder(documents.path()));
        ImportController controller(*universe, service.baseUrl(), random);
        state.ResumeTiming();
        if (!importThroughService(controller, QStringLiteral("Spinward Marches")))
            state.SkipWithError("the import failed");
        state.PauseTiming();
        universe.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ImportRunThroughService)->Unit(benchmark::kMillisecond);

// The three recorded sectors one after another into one universe, each run timed on its own: the
// later ones merge into a universe that holds the earlier ones, and save it whole. The third
// sector is also imported alone into an empty universe, to tell its own cost from that of the
// larger file it saves.
void BM_ImportThreeSectorsInTurn(benchmark::State& state)
{
    test::FakeSectorService service;
    QTemporaryDir documents;
    SystemRandomSource random = seeded();
    const QString sectors[] = {QStringLiteral("Spinward Marches"), QStringLiteral("Deneb"),
                               QStringLiteral("Trojan Reach")};
    double seconds[3] = {0, 0, 0};
    double aloneSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto universe = std::make_unique<ZozuvuzezUniverse>(UniverseFolder(documents.path()));
        ImportController controller(*universe, service.baseUrl(), random);
        state.ResumeTiming();
        for (int i = 0; i < 3; ++i) {
            QElapsedTimer timer;
            timer.start();
            if (!importThroughService(controller, sectors[i]))
                state.SkipWithError("an import failed");
            seconds[i] += double(timer.nsecsElapsed()) / 1e9;
        }
        state.PauseTiming();
        universe.reset();
        auto alone = std::make_unique<ZozuvuzezUniverse>(UniverseFolder(documents.path()));
        ImportController aloneController(*alone, service.baseUrl(), random);
        QElapsedTimer timer;
        timer.start();
        if (!importThroughService(aloneController, sectors[2]))
            state.SkipWithError("an import failed");
        aloneSeconds += double(timer.nsecsElapsed()) / 1e9;
        alone.reset();
        state.ResumeTiming();
    }
    const double runs = double(state.iterations());
    state.counters["first_ms"] = 1000 * seconds[0] / runs;
    state.counters["second_ms"] = 1000 * seconds[1] / runs;
    state.counters["third_ms"] = 1000 * seconds[2] / runs;
    state.counters["third_alone_ms"] = 1000 * aloneSeconds / runs;
}
BENCHMARK(BM_ImportThreeSectorsInTurn)->Unit(benchmark::kMillisecond);

// 290 sectors imported one after another into one universe, each run planned, applied and saved as
// the import window does: the three recorded sectors, converted again at the places of 2 × 2
// blocks laid ten to a row (111,417 systems in the end). Reports the whole sequence and the last
// sector with its save, and the part of each that is the save.
void BM_Import290SectorsInTurn(benchmark::State& state)
{
    QTemporaryDir documents;
    SystemRandomSource random = seeded();
    const char* slugs[] = {"spinward-marches", "deneb", "trojan-reach"};
    const qint64 offsets[3][2] = {{0, 0}, {1, 0}, {0, -1}};
    struct Recorded {
        QByteArray table;
        QByteArray metadata;
    };
    std::vector<Recorded> recorded;
    for (const char* slug : slugs)
        recorded.push_back({reply((std::string(slug) + "/sec.tab").c_str()), reply((std::string(slug) + "/metadata.json").c_str())});
    const AllegianceNames allegiances = readAllegiances(replies().allegiances);
    double lastSeconds = 0;
    double lastSaveSeconds = 0;
    double savesSeconds = 0;
    double allSeconds = 0;
    double allCpu = 0;
    double lastCpu = 0;
    double savesCpu = 0;
    double lastSaveCpu = 0;
    size_t systems = 0;
    for (auto _ : state) {
        auto universe = std::make_unique<ZozuvuzezUniverse>(UniverseFolder(documents.path()));
        QElapsedTimer all;
        all.start();
        const double allCpuStart = threadCpuSeconds();
        for (int i = 0; i < 290; ++i) {
            QElapsedTimer one;
            one.start();
            const double oneCpuStart = threadCpuSeconds();
            const int block = i / 3;
            const qint64 x = 2 * (block % 10) + offsets[i % 3][0];
            const qint64 y = -2 * (block / 10) + offsets[i % 3][1];
            const Recorded& sector = recorded[size_t(i % 3)];
            std::vector<ImportedWorld> worlds;
            const auto rows = parseTabDelimited(unwrapJSONString(decodeUtf8(sector.table).value())).value();
            for (const SectorRow& row : rows)
                if (auto world = importedWorld(row, x, y, allegiances, random))
                    worlds.push_back(std::move(*world));
            const SectorMetadata metadata = readSectorMetadata(sector.metadata).value();
            std::vector<StarmapLabel> sectorLabels = labels(metadata.labels, x, y);
            const auto subsectors = subsectorLabels(metadata.subsectors, x, y);
            sectorLabels.insert(sectorLabels.end(), subsectors.begin(), subsectors.end());
            // applyImport, with its save timed apart.
            ImportPlan plan = planImport(*universe, ImportOptions(), worlds, routes(metadata.routes, x, y),
                                         regions(metadata.borders, x, y, allegiances), sectorLabels, allegiances,
                                         random);
            benchmark::DoNotOptimize(plan.message);
            applyImportPlan(*universe, std::move(plan));
            QElapsedTimer save;
            save.start();
            const double saveCpuStart = threadCpuSeconds();
            universe->save();
            const double saveSeconds = double(save.nsecsElapsed()) / 1e9;
            const double saveCpu = threadCpuSeconds() - saveCpuStart;
            savesSeconds += saveSeconds;
            savesCpu += saveCpu;
            if (i == 289) {
                lastSeconds += double(one.nsecsElapsed()) / 1e9;
                lastSaveSeconds += saveSeconds;
                lastCpu += threadCpuSeconds() - oneCpuStart;
                lastSaveCpu += saveCpu;
            }
        }
        allSeconds += double(all.nsecsElapsed()) / 1e9;
        allCpu += threadCpuSeconds() - allCpuStart;
        if (universe->lastSaveFailure())
            state.SkipWithError("a save failed");
        systems = universe->data().size();
    }
    const double runs = double(state.iterations());
    state.counters["systems"] = double(systems);
    state.counters["all_s"] = allSeconds / runs;
    state.counters["last_ms"] = 1000 * lastSeconds / runs;
    state.counters["saves_s"] = savesSeconds / runs;
    state.counters["last_save_ms"] = 1000 * lastSaveSeconds / runs;
    state.counters["all_cpu_s"] = allCpu / runs;
    state.counters["saves_cpu_s"] = savesCpu / runs;
    state.counters["last_cpu_ms"] = 1000 * lastCpu / runs;
    state.counters["last_save_cpu_ms"] = 1000 * lastSaveCpu / runs;
}
BENCHMARK(BM_Import290SectorsInTurn)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
