// Importing one recorded sector: reading its replies, converting worlds, routes, labels and borders,
// and merging them into an empty universe and into one that already holds 70,000 systems. The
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

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <QCoreApplication>
#include <QFile>

#include <random>

using namespace kelvara;
using namespace kelvara::TravellerMapImporter;

namespace {

constexpr qint64 sectorX = -4;
constexpr qint64 sectorY = 1;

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

// What the import makes of the Spinward Marches replies.
Plan convert(RandomSource& random)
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

// 70,000 systems in the 55 sectors east of the imported one, copies of its worlds.
const std::vector<HexData>& largeUniverseData()
{
    static const std::vector<HexData> data = [] {
        SystemRandomSource random = seeded();
        const Plan plan = convert(random);
        std::vector<HexData> hexes;
        hexes.reserve(70'000);
        for (int i = 0; hexes.size() < 70'000; ++i) {
            HexData hex = plan.worlds[size_t(i) % plan.worlds.size()].hexData;
            hex.id = QUuid::createUuid();
            hex.coordinates = GalacticCoordinates{i / 1280, 0, 1 + i % 32, 1 + (i / 32) % 40};
            hexes.push_back(std::move(hex));
        }
        return hexes;
    }();
    return data;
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

void BM_MergeIntoLargeUniverse(benchmark::State& state)
{
    SystemRandomSource random = seeded();
    const Plan plan = convert(random);
    const UniverseFolder folder(QStringLiteral("/nonexistent/kelvara-bench"));
    ZozuvuzezUniverse universe(folder);
    for (auto _ : state) {
        state.PauseTiming();
        universe.setData(largeUniverseData());
        universe.setFactions({});
        universe.setRutters({});
        universe.setRegions({});
        universe.setStarmapLabels({});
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
