// The freeze of one saved edit against the save alone, the save against the write floor, and the
// first save after opening a universe against a later one, over universes of 10,000 and 70,000
// systems: generated ones and ones made like imported data.
#include "app/detail_column.h"
#include "app/detail_screens.h"
#include "program/standard_screens.h"
#include "factions/faction_editor.h"
#include "factions/rutter_editor.h"
#include "features/nebula_editor.h"
#include "features/region_editor.h"
#include "features/starmap_label_editor.h"
#include "generated_hexes.h"
#include "model/store/universe_manager.h"
#include "model/zozuvuzez_universe.h"
#include "resident_memory.h"
#include "support/imported_universe.h"
#include "systems/system_editor.h"
#include "widgets/open_window_action.h"
#include "run_benchmarks.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <malloc.h>
#include <functional>
#include <memory>
#include <time.h>
#include <unistd.h>
#include <vector>

using namespace kelvara;

namespace {

using bench::residentMegabytes;

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The middle of the times, which a few iterations slowed by the neighbours of a shared disk move
// less than the mean.
double median(std::vector<double> times)
{
    if (times.empty())
        return 0;
    const auto middle = times.begin() + std::ptrdiff_t(times.size() / 2);
    std::ranges::nth_element(times, middle);
    if (times.size() % 2 == 1)
        return *middle;
    return (*middle + *std::max_element(times.begin(), middle)) / 2;
}

enum class Source { generated, imported };

// One universe at a time, kept while the benchmarks of its size and source run, with at least one
// record of every collection.
struct Universe {
    Source source;
    int systems;
    QTemporaryDir dir;
    std::unique_ptr<ZozuvuzezUniverse> document;
};

std::unique_ptr<Universe>& currentUniverse()
{
    static std::unique_ptr<Universe> current;
    return current;
}

ZozuvuzezUniverse& universeOf(Source source, int systems)
{
    std::unique_ptr<Universe>& current = currentUniverse();
    if (current && current->source == source && current->systems == systems)
        return *current->document;
    current.reset();
    current = std::make_unique<Universe>();
    current->source = source;
    current->systems = systems;
    current->document = std::make_unique<ZozuvuzezUniverse>(UniverseFolder(current->dir.path()));
    ZozuvuzezUniverse& universe = *current->document;
    if (source == Source::imported)
        test::fillWithImportedSectors(universe, systems);
    else
        universe.setData(bench::generatedHexes(systems));
    const std::vector<HexData>& hexes = universe.data();
    if (universe.factions().empty()) {
        Faction faction;
        faction.id = QUuid::createUuid();
        faction.name = QStringLiteral("Bench Faction");
        faction.shortName = QStringLiteral("BF");
        universe.append(faction);
    }
    if (universe.rutters().empty()) {
        Rutter rutter;
        rutter.id = QUuid::createUuid();
        rutter.factionID = universe.factions().front().id;
        rutter.start = hexes[0].coordinates;
        rutter.end = hexes[1].coordinates;
        universe.append(rutter);
    }
    if (universe.regions().empty()) {
        Region region;
        region.id = QUuid::createUuid();
        region.name = QStringLiteral("Bench Region");
        for (int corner = 0; corner < 6; ++corner)
            region.anchors.push_back(RegionAnchor{hexes[0].coordinates, corner});
        universe.append(region);
    }
    if (universe.nebulae().empty()) {
        Nebula nebula;
        nebula.id = QUuid::createUuid();
        nebula.name = QStringLiteral("Bench Nebula");
        nebula.hexes = {hexes[2].coordinates, hexes[3].coordinates};
        universe.append(nebula);
    }
    if (universe.starmapLabels().empty()) {
        StarmapLabel label;
        label.id = QUuid::createUuid();
        label.text = QStringLiteral("Bench Label");
        label.position = hexes[4].coordinates;
        universe.append(label);
    }
    if (!universe.save())
        qFatal("the universe of %d systems was not saved", systems);
    return universe;
}

// A screen as the main window shows it, laid out and painted once.
std::unique_ptr<QWidget> shown(QWidget* screen)
{
    std::unique_ptr<QWidget> owned(screen);
    owned->resize(1200, 800);
    owned->show();
    QApplication::processEvents();
    return owned;
}

// Prepares one edit of the kind (an editor opened on a record, a field changed) and gives the save
// that commits it.
using PrepareEdit = std::function<std::function<void()>(ZozuvuzezUniverse&, int iteration)>;

struct Kind {
    const char* name;
    // The screen on which the user saves this kind of record.
    std::function<QWidget*(DetailScreens&, ZozuvuzezUniverse&)> screen;
    PrepareEdit prepare;
    // The signal of the collection the edit changes.
    void (ZozuvuzezUniverse::*changed)(const CollectionChange&);
};

template <typename Record>
size_t positionFor(const std::vector<Record>& records, int iteration)
{
    return size_t(iteration) % records.size();
}

const std::vector<Kind>& kinds()
{
    static RandomSource* random = new SystemRandomSource();
    static const std::vector<Kind> all{
        {"System", [](DetailScreens& s, ZozuvuzezUniverse& u) { return s.systemList(u); },
         [](ZozuvuzezUniverse& u, int i) -> std::function<void()> {
             const HexData& hex = u.data()[positionFor(u.data(), i * 7919)];
             auto editor = std::make_shared<SystemEditor>(u, *random, hex);
             editor->setSystemName(hex.starSystem.name + QStringLiteral(" Prime"));
             return [editor] { editor->saveChanges(); };
         },
         &ZozuvuzezUniverse::dataChanged},
        {"Faction", [](DetailScreens& s, ZozuvuzezUniverse& u) { return s.factionEditor(u, u.factions().front()); },
         [](ZozuvuzezUniverse& u, int i) -> std::function<void()> {
             auto editor = std::make_shared<FactionEditor>(u, u.factions()[positionFor(u.factions(), i)]);
             editor->setName(QStringLiteral("Faction %1").arg(i));
             return [editor] { editor->saveFaction(); };
         },
         &ZozuvuzezUniverse::factionsChanged},
        {"Rutter", [](DetailScreens& s, ZozuvuzezUniverse& u) { return s.rutters(u); },
         [](ZozuvuzezUniverse& u, int i) -> std::function<void()> {
             auto editor = std::make_shared<RutterEditor>(u, u.rutters()[positionFor(u.rutters(), i)]);
             editor->setAge(i % 2 ? RutterAge::lessThanOne : RutterAge::oneToFive);
             return [editor] { editor->saveRutter(); };
         },
         &ZozuvuzezUniverse::ruttersChanged},
        {"Region", [](DetailScreens& s, ZozuvuzezUniverse& u) { return s.regions(u); },
         [](ZozuvuzezUniverse& u, int i) -> std::function<void()> {
             auto editor = std::make_shared<RegionEditor>(u, u.regions()[positionFor(u.regions(), i)]);
             editor->setName(QStringLiteral("Region %1").arg(i));
             return [editor] { editor->saveRegion(); };
         },
         &ZozuvuzezUniverse::regionsChanged},
        {"Nebula", [](DetailScreens& s, ZozuvuzezUniverse& u) { return s.nebulae(u); },
         [](ZozuvuzezUniverse& u, int i) -> std::function<void()> {
             auto editor = std::make_shared<NebulaEditor>(u, u.nebulae()[positionFor(u.nebulae(), i)]);
             editor->setName(QStringLiteral("Nebula %1").arg(i));
             return [editor] { editor->saveNebula(); };
         },
         &ZozuvuzezUniverse::nebulaeChanged},
        {"Label", [](DetailScreens& s, ZozuvuzezUniverse& u) { return s.starmapLabels(u); },
         [](ZozuvuzezUniverse& u, int i) -> std::function<void()> {
             auto editor = std::make_shared<StarmapLabelEditor>(u, u.starmapLabels()[positionFor(u.starmapLabels(), i)]);
             editor->setText(QStringLiteral("Label %1").arg(i));
             return [editor] { editor->saveLabel(); };
         },
         &ZozuvuzezUniverse::starmapLabelsChanged},
    };
    return all;
}

// The freeze of one saved edit, as the window feels it: the editor's save (the change of the
// document, every listener of it, the file) and the events it leaves behind, with the screen of the
// edit and the star map open (closed when KELVARA_EDIT_BENCH_WITHOUT_MAP is set, which shows the
// map's share). Beside it, in the same iterations, save() of the same universe alone; `ratio` is the
// freeze over the save.
void editSave(benchmark::State& state, const Kind& kind, Source source)
{
    ZozuvuzezUniverse& universe = universeOf(source, int(state.range(0)));
    OpenWindowAction openWindow;
    DetailScreens screens = standardScreens(openWindow);
    const auto screen = shown(kind.screen(screens, universe));
    const auto map = qEnvironmentVariableIsSet("KELVARA_EDIT_BENCH_WITHOUT_MAP")
                         ? nullptr
                         : shown(screens.starMap(universe, DetailColumn::starMapHexRadius,
                                                 DetailColumn::starMapGridPadding));
    // Connected after every screen, so called after every other listener of the change; the
    // editor's save starts then and ends with saveSucceeded.
    Clock::time_point listened;
    Clock::time_point saved;
    QObject context;
    QObject::connect(&universe, kind.changed, &context, [&listened] { listened = Clock::now(); });
    QObject::connect(&universe, &ZozuvuzezUniverse::saveSucceeded, &context, [&saved] { saved = Clock::now(); });
    double freeze = 0;
    double events = 0;
    double listeners = 0;
    double overhead = 0;
    double save = 0;
    int iteration = 0;
    for (auto _ : state) {
        const std::function<void()> commit = kind.prepare(universe, iteration++);
        Clock::time_point start = Clock::now();
        commit();
        const Clock::time_point committed = Clock::now();
        QApplication::processEvents();
        const double seconds = secondsSince(start);
        freeze += seconds;
        events += secondsSince(committed);
        listeners += std::chrono::duration<double>(listened - start).count();
        overhead += seconds - std::chrono::duration<double>(saved - listened).count();
        state.SetIterationTime(seconds);

        start = Clock::now();
        if (!universe.save())
            state.SkipWithError("save failed");
        save += secondsSince(start);
    }
    const double n = double(state.iterations());
    state.counters["freeze_ms"] = freeze / n * 1e3;
    // Of the freeze, the events after the save returned: repaints of the screens.
    state.counters["events_ms"] = events / n * 1e3;
    // Of the freeze, the change of the document and its listeners, before the editor's save.
    state.counters["listeners_ms"] = listeners / n * 1e3;
    // The freeze less the editor's save: what the window adds to the save.
    state.counters["overhead_ms"] = overhead / n * 1e3;
    state.counters["save_ms"] = save / n * 1e3;
    state.counters["ratio"] = freeze / save;
}

// The floor of a save: one write of the file's bytes to a new file beside the target, fdatasync,
// rename over the target (a file of the same size as the universe's, not the universe's own: a
// save replaces only the file it last wrote).
bool writeFloor(const QByteArray& temporary, const QByteArray& target, const QByteArray& bytes)
{
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    qsizetype written = 0;
    while (fd >= 0 && written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n <= 0)
            break;
        written += n;
    }
    const bool ok = fd >= 0 && written == bytes.size() && ::fdatasync(fd) == 0;
    return ::close(fd) == 0 && ok && ::rename(temporary.constData(), target.constData()) == 0;
}

// save() against the floor of writing the same bytes: one write of the file's bytes to a new file
// in the same folder, fdatasync, rename over the old one. The two alternate in every iteration;
// `save_ms` and `floor_ms` are their medians and `ratio` the median of the save over the floor of
// the same iteration.
void saveAgainstFloor(benchmark::State& state, Source source)
{
    ZozuvuzezUniverse& universe = universeOf(source, int(state.range(0)));
    QByteArray bytes;
    {
        QFile file(universe.filePath());
        if (!file.open(QIODevice::ReadOnly))
            qFatal("the universe file is missing");
        bytes = file.readAll();
    }
    const QByteArray temporary = QFile::encodeName(universe.filePath() + QStringLiteral(".floor"));
    const QByteArray target = QFile::encodeName(universe.filePath() + QStringLiteral(".floor-target"));
    if (!writeFloor(temporary, target, bytes))
        qFatal("the floor's file could not be written");
    std::vector<double> saves;
    std::vector<double> floors;
    std::vector<double> ratios;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        if (!universe.save())
            state.SkipWithError("save failed");
        const double save = secondsSince(start);
        state.SetIterationTime(save);

        start = Clock::now();
        if (!writeFloor(temporary, target, bytes))
            state.SkipWithError("the floor's write failed");
        const double floor = secondsSince(start);
        saves.push_back(save);
        floors.push_back(floor);
        ratios.push_back(save / floor);
    }
    state.counters["save_ms"] = median(saves) * 1e3;
    state.counters["floor_ms"] = median(floors) * 1e3;
    state.counters["ratio"] = median(ratios);
    state.counters["MB"] = double(bytes.size()) / 1e6;
}

double threadCpuSeconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

enum class Storage { disk, tmpfs };

// The file of a universe of the size and source, written once into a universes folder of its own
// on the storage, without a document left holding it.
const UniverseFolder& savedUniverseFolder(Source source, int systems, Storage storage)
{
    struct Saved {
        Source source;
        int systems;
        Storage storage;
        std::unique_ptr<QTemporaryDir> dir;
        UniverseFolder folder;
    };
    static std::unique_ptr<Saved> saved;
    if (saved && saved->source == source && saved->systems == systems && saved->storage == storage)
        return saved->folder;
    saved.reset();
    const QString path = universeOf(source, systems).filePath();
    auto dir = storage == Storage::tmpfs
                   ? std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/kelvara-bench-XXXXXX"))
                   : std::make_unique<QTemporaryDir>();
    UniverseFolder folder(dir->path());
    folder.createUniversesDirectory();
    if (!dir->isValid() || !QFile::copy(path, QDir(folder.universesPath()).filePath(QFileInfo(path).fileName())))
        qFatal("the universe file could not be copied to %s", qPrintable(dir->path()));
    // The memory of the document that made the file goes back to the system before any is measured.
    currentUniverse().reset();
    ::malloc_trim(0);
    saved = std::make_unique<Saved>(Saved{source, systems, storage, std::move(dir), folder});
    return saved->folder;
}

// The first save after opening a universe against a later one, each after one system was changed,
// as a user opens a universe and edits it: the store opens the universe from its file, a system is
// changed and saved, another is changed and saved. Then the floor of writing the same bytes.
// `first_ms`, `later_ms` and `floor_ms` are medians of wall time, `*_cpu_ms` of the thread's
// processor time; `first_x_later` and `first_x_floor` are medians of the ratios of each iteration.
// `open_ms` and `open_cpu_ms` are the medians of the time the store took to open the universe;
// `rss_open_MB` and `rss_MB` the memory of the process after the first iteration's opening and
// after its first save.
void firstSaveAfterOpening(benchmark::State& state, Source source, Storage storage)
{
    const int systems = int(state.range(0));
    const UniverseFolder& folder = savedUniverseFolder(source, systems, storage);
    QTemporaryDir settingsDir;
    std::vector<double> opens, openCpus, firsts, laters, floors, firstCpus, laterCpus, firstRatios, floorRatios;
    double rssOpen = 0;
    double rss = 0;
    int iteration = 0;
    for (auto _ : state) {
        QSettings settings(settingsDir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
        const double openCpuStart = threadCpuSeconds();
        Clock::time_point start = Clock::now();
        auto store = std::make_unique<UniverseManager>(folder, settings);
        opens.push_back(secondsSince(start));
        openCpus.push_back(threadCpuSeconds() - openCpuStart);
        ZozuvuzezUniverse& universe = *store->current();
        if (universe.data().size() != size_t(systems)) {
            state.SkipWithError("the universe did not open");
            break;
        }
        if (iteration == 0)
            rssOpen = residentMegabytes();

        const auto changeOne = [&universe, &iteration](int which) {
            const size_t row = size_t(iteration * 7919 + which * 104729) % universe.data().size();
            HexData hex = universe.data()[row];
            hex.starSystem.name += QStringLiteral(" Prime");
            universe.replaceAt(row, std::move(hex));
        };
        const auto timedSave = [&](std::vector<double>& wall, std::vector<double>& cpu) {
            const double cpuStart = threadCpuSeconds();
            const Clock::time_point saveStart = Clock::now();
            if (!universe.save())
                state.SkipWithError("save failed");
            wall.push_back(secondsSince(saveStart));
            cpu.push_back(threadCpuSeconds() - cpuStart);
        };
        changeOne(0);
        timedSave(firsts, firstCpus);
        state.SetIterationTime(firsts.back());
        if (iteration == 0)
            rss = residentMegabytes();
        changeOne(1);
        timedSave(laters, laterCpus);

        QByteArray bytes;
        {
            QFile file(universe.filePath());
            if (!file.open(QIODevice::ReadOnly))
                qFatal("the universe file is missing");
            bytes = file.readAll();
        }
        const QByteArray target = QFile::encodeName(universe.filePath());
        start = Clock::now();
        if (!writeFloor(target + ".floor", target, bytes))
            state.SkipWithError("the floor's write failed");
        floors.push_back(secondsSince(start));
        firstRatios.push_back(firsts.back() / laters.back());
        floorRatios.push_back(firsts.back() / floors.back());
        store.reset();
        ++iteration;
    }
    state.counters["open_ms"] = median(opens) * 1e3;
    state.counters["open_cpu_ms"] = median(openCpus) * 1e3;
    state.counters["first_ms"] = median(firsts) * 1e3;
    state.counters["later_ms"] = median(laters) * 1e3;
    state.counters["floor_ms"] = median(floors) * 1e3;
    state.counters["first_cpu_ms"] = median(firstCpus) * 1e3;
    state.counters["later_cpu_ms"] = median(laterCpus) * 1e3;
    state.counters["first_x_later"] = median(firstRatios);
    state.counters["first_x_floor"] = median(floorRatios);
    state.counters["rss_open_MB"] = rssOpen;
    state.counters["rss_MB"] = rss;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Registered universe by universe, so that each is made once.
    for (const Source source : {Source::imported, Source::generated}) {
        const char* sourceName = source == Source::imported ? "Imported" : "Generated";
        for (const int systems : {10000, 70000}) {
            // The generated universe of 70,000 systems takes seconds to save.
            const int iterations = source == Source::generated && systems > 10000 ? 3 : 10;
            benchmark::RegisterBenchmark((std::string("BM_SaveAgainstFloor/") + sourceName).c_str(),
                                         [source](benchmark::State& state) { saveAgainstFloor(state, source); })
                ->Arg(systems)
                // Twice as many, for medians that hold on a shared disk.
                ->Iterations(2 * iterations)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
            for (const Kind& kind : kinds())
                benchmark::RegisterBenchmark((std::string("BM_EditSave") + kind.name + "/" + sourceName).c_str(),
                                             [&kind, source](benchmark::State& state) { editSave(state, kind, source); })
                    ->Arg(systems)
                    ->Iterations(iterations)
                    ->UseManualTime()
                    ->Unit(benchmark::kMillisecond);
        }
    }
    // Last, as they drop the universes the benchmarks above keep.
    for (const Source source : {Source::imported, Source::generated}) {
        const char* sourceName = source == Source::imported ? "Imported" : "Generated";
        for (const Storage storage : {Storage::tmpfs, Storage::disk}) {
            const char* storageName = storage == Storage::tmpfs ? "Tmpfs" : "Disk";
            for (const int systems : {10000, 70000}) {
                // A generated universe of 70,000 systems is larger than the texts a document keeps.
                if (source == Source::generated && systems > 10000)
                    continue;
                benchmark::RegisterBenchmark(
                    (std::string("BM_FirstSaveAfterOpening/") + sourceName + "/" + storageName).c_str(),
                    [source, storage](benchmark::State& state) { firstSaveAfterOpening(state, source, storage); })
                    ->Arg(systems)
                    ->Iterations(systems > 10000 || source == Source::generated ? 5 : 10)
                    ->UseManualTime()
                    ->Unit(benchmark::kMillisecond);
            }
        }
    }
    return kelvara::bench::runBenchmarks(argc, argv);
}
