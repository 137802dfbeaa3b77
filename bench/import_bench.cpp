// Importing one recorded sector: reading its replies, converting worlds, routes, labels and borders,
// and merging them into an empty universe and into one made like imported data that already
// holds 70,000 systems; the save that ends an import is left out there: it is the universe's own
// cost. The tracing of the most borders one sector may bring comes next, then the import run end
// to end, through a fake service on this machine and with the save, also with a reply of hostile
// borders, and last 290 sectors imported in turn, with and without their saves.
#include "import/import_controller.h"
#include "import/border_tracing.h"
#include "import/import_faction_resolver.h"
#include "import/import_merge.h"
#include "import/metadata_conversions.h"
#include "import/reply_readers.h"
#include "import/sector_row_parser.h"
#include "import/tab_delimited.h"
#include "model/random_source.h"
#include "model/store/universe_manager.h"
#include "model/zozuvuzez_universe.h"
#include "resident_memory.h"

#include "support/fake_sector_service.h"
#include "support/hostile_borders.h"
#include "support/imported_universe.h"
#include "run_benchmarks.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <algorithm>
#include <cstdio>
#include <random>

#include <fcntl.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

using namespace kelvara;
using namespace kelvara::travellermap;

namespace {

using bench::residentMegabytes;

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

// Page faults of this thread so far.
double threadPageFaults()
{
    rusage counts{};
    return getrusage(RUSAGE_THREAD, &counts) == 0 ? double(counts.ru_minflt + counts.ru_majflt) : 0;
}

// The median of some times.
double median(std::vector<double> times)
{
    if (times.empty())
        return 0;
    std::ranges::sort(times);
    const size_t middle = times.size() / 2;
    return times.size() % 2 == 1 ? times[middle] : (times[middle - 1] + times[middle]) / 2;
}

// The Spinward Marches' replies placed west of the universe's first copy of the recorded sectors,
// so that its borders meet regions of their names, merged without the save. Argument 0 is 1 when
// the universe's hex list is full, so that the merge moves every record into a larger one, and 0
// when it has room for the sector, as most imports find it since the list grows by doubling.
void BM_MergeIntoLargeUniverse(benchmark::State& state)
{
    const bool full = state.range(0) == 1;
    SystemRandomSource random = seeded();
    const Plan plan = convert(random, -5, -1);
    const UniverseFolder folder(QStringLiteral("/nonexistent/kelvara-bench"));
    ZozuvuzezUniverse universe(folder);
    double faults = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<HexData> data;
        data.reserve(largeUniverse().data().size() + (full ? 0 : plan.worlds.size()));
        data = largeUniverse().data();
        universe.setData(std::move(data));
        universe.setFactions(largeUniverse().factions());
        universe.setRutters(largeUniverse().rutters());
        universe.setRegions(largeUniverse().regions());
        universe.setStarmapLabels(largeUniverse().starmapLabels());
        const double faultsBefore = threadPageFaults();
        state.ResumeTiming();
        merge(universe, plan, random);
        benchmark::DoNotOptimize(universe.data().size());
        state.PauseTiming();
        faults += threadPageFaults() - faultsBefore;
        state.ResumeTiming();
    }
    state.counters["systems"] = double(universe.data().size());
    state.counters["faults"] = faults / double(state.iterations());
}
BENCHMARK(BM_MergeIntoLargeUniverse)->ArgName("full")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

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

// The longest border one sector may bring, inside the sector's frame (columns 00 to 33, rows 00 to
// 41), its hexes repeated up to maxBorderPathHexes. Shape 0 is a comb: every hex of the even
// columns, joined along the last row, so that the outline runs up and down every tooth; shape 1
// is the frame's edge, which encloses the whole frame; shape 2 two hexes in one corner of the
// frame and one in the opposite corner, whose fill spans the frame while their outlines bring 16
// anchors, so that maxSectorBorders of them bring exactly maxSectorAnchors.
QString worstCasePath(int shape)
{
    QStringList hexes;
    if (shape == 0) {
        for (qint64 column = 0; column <= 33; column += 2)
            for (qint64 row = 0; row <= 41; ++row)
                hexes << test::hexLabel(column, row);
        for (qint64 column = 1; column <= 33; column += 2)
            hexes << test::hexLabel(column, 41);
    } else if (shape == 1) {
        hexes = test::blockEdge(0, 0, 33, 41).split(u' ');
    } else {
        hexes = QStringList{QStringLiteral("0000"), QStringLiteral("0100"), QStringLiteral("3341")};
    }
    const qsizetype distinct = hexes.size();
    while (hexes.size() < maxBorderPathHexes)
        hexes << hexes[hexes.size() % distinct];
    return hexes.join(u' ');
}

// maxSectorBorders borders of the longest path traced into regions, as the import does with a
// sector's metadata; argument 0 picks the shape of worstCasePath. The combs and the frame's edges
// pass maxSectorAnchors after a few borders, and the rest are skipped; the corners are all traced.
void BM_TraceTheMostBordersOfASector(benchmark::State& state)
{
    const MetaBorder longest{worstCasePath(int(state.range(0))), QStringLiteral("ImDd"), QString(),
                             QStringLiteral("1616"), QString()};
    const std::vector<MetaBorder> borders(size_t(maxSectorBorders), longest);
    size_t cells = 0;
    size_t traced = 0;
    for (auto _ : state) {
        qint64 skipped = 0;
        const std::vector<ImportedRegion> regions = travellermap::regions(borders, marchesX, marchesY, {}, &skipped);
        if (regions.empty() || qint64(regions.size()) + skipped != maxSectorBorders)
            state.SkipWithError("a border was neither traced nor skipped");
        cells = size_t(regions.front().cells.size());
        traced = regions.size();
        benchmark::DoNotOptimize(regions.data());
    }
    state.counters["cells"] = double(cells);
    state.counters["traced"] = double(traced);
}
BENCHMARK(BM_TraceTheMostBordersOfASector)->ArgName("shape")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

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

// Spinward Marches into an empty universe through the fake service, its metadata answered with
// 1,500 borders of one allegiance: argument 0 is 0 for rings of 432 hexes around the sector and its
// neighbours (about 3.4 MB), 1 for borders inside the sector; or (2) with 256 combs of 2,000 hexes
// inside the sector, each of its own allegiance (about 2.6 MB). Reports the universe file's size.
void BM_ImportHostileBordersThroughService(benchmark::State& state)
{
    test::FakeSectorService service;
    const QByteArray metadata = state.range(0) == 0 ? test::farRingsMetadata()
        : state.range(0) == 1                       ? test::inSectorBordersMetadata()
                                                    : test::combBordersMetadata();
    service.answer(QStringLiteral("/api/metadata"),
                   test::FakeSectorService::Answer{200, metadata, "application/json", {}, {}});
    QTemporaryDir documents;
    SystemRandomSource random = seeded();
    qint64 fileBytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto universe = std::make_unique<ZozuvuzezUniverse>(UniverseFolder(documents.path()));
        ImportController controller(*universe, service.baseUrl(), random);
        state.ResumeTiming();
        if (!importThroughService(controller, QStringLiteral("Spinward Marches")))
            state.SkipWithError("the import failed");
        state.PauseTiming();
        fileBytes = QFileInfo(universe->filePath()).size();
        universe.reset();
        state.ResumeTiming();
    }
    state.counters["reply_bytes"] = double(metadata.size());
    state.counters["file_bytes"] = double(fileBytes);
}
BENCHMARK(BM_ImportHostileBordersThroughService)->ArgName("inside")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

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

// The wall clock and what the thread has used of the machine: CPU time, time spent runnable but
// waiting for the core (other programs on a shared machine), and page faults.
struct ThreadUsage {
    double seconds = 0;
    double cpuSeconds = 0;
    double waitSeconds = 0;
    double pageFaults = 0;

    static ThreadUsage now()
    {
        ThreadUsage usage;
        timespec wall{};
        clock_gettime(CLOCK_MONOTONIC, &wall);
        usage.seconds = double(wall.tv_sec) + double(wall.tv_nsec) / 1e9;
        usage.cpuSeconds = threadCpuSeconds();
        // "<on the CPU> <waiting on a run queue> <time slices>", in nanoseconds.
        if (const int file = open("/proc/thread-self/schedstat", O_RDONLY); file >= 0) {
            char text[128] = {};
            if (read(file, text, sizeof text - 1) > 0) {
                unsigned long long running = 0;
                unsigned long long waiting = 0;
                if (std::sscanf(text, "%llu %llu", &running, &waiting) == 2)
                    usage.waitSeconds = double(waiting) / 1e9;
            }
            close(file);
        }
        usage.pageFaults = threadPageFaults();
        return usage;
    }

    ThreadUsage operator-(const ThreadUsage& earlier) const
    {
        return {seconds - earlier.seconds, cpuSeconds - earlier.cpuSeconds, waitSeconds - earlier.waitSeconds,
                pageFaults - earlier.pageFaults};
    }
    ThreadUsage& operator+=(const ThreadUsage& more)
    {
        seconds += more.seconds;
        cpuSeconds += more.cpuSeconds;
        waitSeconds += more.waitSeconds;
        pageFaults += more.pageFaults;
        return *this;
    }

    // Sets the counters <name>_<unit>, <name>_cpu_<unit>, <name>_wait_<unit> and <name>_faults to
    // the average of `runs`, the times in seconds or milliseconds.
    void count(benchmark::State& state, const std::string& name, double runs, bool milliseconds) const
    {
        const double scale = milliseconds ? 1000 : 1;
        const std::string unit = milliseconds ? "ms" : "s";
        state.counters[name + "_" + unit] = scale * seconds / runs;
        state.counters[name + "_cpu_" + unit] = scale * cpuSeconds / runs;
        state.counters[name + "_wait_" + unit] = scale * waitSeconds / runs;
        state.counters[name + "_faults"] = pageFaults / runs;
    }
};

// A documents folder whose universes folder holds one file: the universe of largeUniverse(),
// saved once; the copy of its bytes puts the file back as it was after each import saved it.
struct SavedLargeUniverse {
    QTemporaryDir documents;
    QString filePath;
    QByteArray bytes;
};

const SavedLargeUniverse& savedLargeUniverse()
{
    static const auto saved = [] {
        auto made = std::make_unique<SavedLargeUniverse>();
        ZozuvuzezUniverse universe(UniverseFolder(made->documents.path()));
        test::fillWithImportedSectors(universe, 70'000);
        if (!universe.save())
            qFatal("cannot save the large universe");
        made->filePath = universe.filePath();
        QFile file(made->filePath);
        if (!file.open(QIODevice::ReadOnly))
            qFatal("cannot read the large universe back");
        made->bytes = file.readAll();
        return made;
    }();
    return *saved;
}

// The first import after a universe of 70,000 systems made like imported data was opened: each
// iteration opens the universe afresh from its file through the store, as the program does, then
// imports the Spinward Marches beside the universe's first copy of the recorded sectors (where its
// borders meet regions of their names, and all of its worlds are added), and only the import is
// timed. Argument 0 picks what: 0 the merge alone (the import's plan and its application), with
// the save that follows it timed apart (`save_ms`, and `with_save_ms` for the two), then a later
// merge of the same sector beside another copy of the Spinward Marches (`later_ms`); 1 the import
// run end to end as the import window makes it, through the fake service on this machine, its
// conversions, merge and save. Wall times are medians; `cpu_ms` is the median CPU time of the
// thread, `faults` its median page faults, `open_ms` the median time the store took to open, and
// `rss_open_MB` the resident memory of the process once the universe was opened (a median).
void BM_FirstImportAfterOpening(benchmark::State& state)
{
    const bool endToEnd = state.range(0) == 1;
    const SavedLargeUniverse& saved = savedLargeUniverse();
    const UniverseFolder folder(saved.documents.path());
    QTemporaryDir settingsDir;
    SystemRandomSource random = seeded();
    const Plan plan = endToEnd ? Plan() : convert(random, -5, -1);
    const Plan laterPlan = endToEnd ? Plan() : convert(random, -5, 3);
    test::FakeSectorService service;
    // The service places the sector at sx -5, sy 1: the universe's sector (-5, -1).
    service.answer(QStringLiteral("/api/coordinates"),
                   test::FakeSectorService::Answer{200, QByteArray(R"({"sx":-5,"sy":1,"hx":0,"hy":0,"x":-161,"y":40})"),
                                                   "application/json", {}, {}});
    std::vector<double> times, cpuTimes, faults, opens, residents, saves, withSaves, laters;
    size_t systems = 0;
    for (auto _ : state) {
        {
            QFile file(saved.filePath);
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(saved.bytes) != saved.bytes.size())
                qFatal("cannot put the large universe back");
        }
        QSettings settings(settingsDir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
        QElapsedTimer opening;
        opening.start();
        auto store = std::make_unique<UniverseManager>(folder, settings);
        opens.push_back(double(opening.nsecsElapsed()) / 1e6);
        residents.push_back(residentMegabytes());
        ZozuvuzezUniverse& universe = *store->current();
        if (universe.data().size() != 70'000) {
            state.SkipWithError("the universe did not open");
            break;
        }
        const ThreadUsage start = ThreadUsage::now();
        if (endToEnd) {
            ImportController controller(universe, service.baseUrl(), random);
            if (!importThroughService(controller, QStringLiteral("Spinward Marches")))
                state.SkipWithError("the import failed");
        } else {
            merge(universe, plan, random);
        }
        const ThreadUsage used = ThreadUsage::now() - start;
        times.push_back(used.seconds * 1e3);
        cpuTimes.push_back(used.cpuSeconds * 1e3);
        faults.push_back(used.pageFaults);
        state.SetIterationTime(used.seconds);
        if (!endToEnd) {
            QElapsedTimer saving;
            saving.start();
            if (!universe.save())
                state.SkipWithError("the save failed");
            saves.push_back(double(saving.nsecsElapsed()) / 1e6);
            withSaves.push_back(times.back() + saves.back());
            QElapsedTimer later;
            later.start();
            merge(universe, laterPlan, random);
            laters.push_back(double(later.nsecsElapsed()) / 1e6);
        }
        if (universe.lastSaveFailure())
            state.SkipWithError("the save failed");
        systems = universe.data().size();
        store.reset();
    }
    state.counters["systems"] = double(systems);
    state.counters["ms"] = median(times);
    state.counters["cpu_ms"] = median(cpuTimes);
    state.counters["faults"] = median(faults);
    state.counters["open_ms"] = median(opens);
    state.counters["rss_open_MB"] = median(residents);
    if (!endToEnd) {
        state.counters["save_ms"] = median(saves);
        state.counters["with_save_ms"] = median(withSaves);
        state.counters["later_ms"] = median(laters);
    }
}
BENCHMARK(BM_FirstImportAfterOpening)
    ->ArgName("end_to_end")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(7)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// One of the recorded sectors as the 290-sector runs import it again and again.
struct RecordedSector {
    QByteArray table;
    QByteArray metadata;
    // The positions of the table's rows that give a world.
    std::vector<size_t> worldRows;
};

std::vector<RecordedSector> recordedSectors(const AllegianceNames& allegiances, RandomSource& random)
{
    std::vector<RecordedSector> recorded;
    for (const char* slug : {"spinward-marches", "deneb", "trojan-reach"}) {
        RecordedSector sector{reply((std::string(slug) + "/sec.tab").c_str()),
                              reply((std::string(slug) + "/metadata.json").c_str()), {}};
        const auto rows = parseTabDelimited(unwrapJSONString(decodeUtf8(sector.table).value())).value();
        for (size_t i = 0; i < rows.size(); ++i)
            if (importedWorld(rows[i], 0, 0, allegiances, random))
                sector.worldRows.push_back(i);
        recorded.push_back(std::move(sector));
    }
    return recorded;
}

// 290 sectors imported one after another into one universe, each run converted from the recorded
// replies, planned, applied and saved as the import window does it, at the places of 2 × 2 blocks
// laid ten to a row: the Spinward Marches, Deneb and the Trojan Reach in turn.
//
// Argument 0 picks the worlds: 0 every world of the recorded sectors (111,417 systems in the end;
// they are denser than the average sector), 1 the size of charted space, 67,904 systems, by taking
// an even share of the world rows of every sector (the first of every run of rows that the share
// reaches, spread over the whole sequence) with all of its routes, borders and labels. Argument 1
// is 1 when every run is saved, 0 to measure the import alone.
//
// Reports the whole sequence and the last sector, each in wall time, in CPU time of the importing
// thread and in its time spent waiting for the core while runnable, with the part that is the save.
void BM_Import290SectorsInTurn(benchmark::State& state)
{
    constexpr int sectorCount = 290;
    constexpr qint64 chartedSpaceSystems = 67'904;
    const bool charted = state.range(0) == 1;
    const bool saved = state.range(1) == 1;
    QTemporaryDir documents;
    SystemRandomSource random = seeded();
    const AllegianceNames allegiances = readAllegiances(replies().allegiances);
    const qint64 offsets[3][2] = {{0, 0}, {1, 0}, {0, -1}};
    const std::vector<RecordedSector> recorded = recordedSectors(allegiances, random);
    qint64 everyWorld = 0;
    for (int i = 0; i < sectorCount; ++i)
        everyWorld += qint64(recorded[size_t(i % 3)].worldRows.size());
    const qint64 wanted = charted ? chartedSpaceSystems : everyWorld;

    ThreadUsage all;
    ThreadUsage saves;
    ThreadUsage last;
    ThreadUsage lastSave;
    size_t systems = 0;
    for (auto _ : state) {
        auto universe = std::make_unique<ZozuvuzezUniverse>(UniverseFolder(documents.path()));
        // The world rows of the sequence seen so far, counted over all sectors.
        qint64 seen = 0;
        const ThreadUsage allStart = ThreadUsage::now();
        for (int i = 0; i < sectorCount; ++i) {
            const ThreadUsage oneStart = ThreadUsage::now();
            const int block = i / 3;
            const qint64 x = 2 * (block % 10) + offsets[i % 3][0];
            const qint64 y = -2 * (block / 10) + offsets[i % 3][1];
            const RecordedSector& sector = recorded[size_t(i % 3)];
            std::vector<ImportedWorld> worlds;
            const auto rows = parseTabDelimited(unwrapJSONString(decodeUtf8(sector.table).value())).value();
            for (size_t row : sector.worldRows) {
                // The world row numbered `seen` is kept when the share of the rows up to it reaches
                // a further whole world.
                const bool kept = (seen + 1) * wanted / everyWorld > seen * wanted / everyWorld;
                ++seen;
                if (!kept)
                    continue;
                if (auto world = importedWorld(rows[row], x, y, allegiances, random))
                    worlds.push_back(std::move(*world));
            }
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
            if (saved) {
                const ThreadUsage saveStart = ThreadUsage::now();
                universe->save();
                const ThreadUsage saveUsage = ThreadUsage::now() - saveStart;
                saves += saveUsage;
                if (i == sectorCount - 1)
                    lastSave += saveUsage;
            }
            if (i == sectorCount - 1)
                last += ThreadUsage::now() - oneStart;
        }
        all += ThreadUsage::now() - allStart;
        if (universe->lastSaveFailure())
            state.SkipWithError("a save failed");
        systems = universe->data().size();
    }
    const double runs = double(state.iterations());
    state.counters["systems"] = double(systems);
    all.count(state, "all", runs, false);
    last.count(state, "last", runs, true);
    if (saved) {
        saves.count(state, "saves", runs, false);
        lastSave.count(state, "last_save", runs, true);
    }
}
BENCHMARK(BM_Import290SectorsInTurn)
    ->ArgNames({"charted", "saved"})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return kelvara::bench::runBenchmarks(argc, argv);
}
