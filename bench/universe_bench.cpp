// Saving, reading and listing universe files of many star systems, and finding a hex in them.
#include "generated_hexes.h"
#include "model/hex_data.h"
#include "model/json/json_document.h"
#include "model/json/json_writer.h"
#include "model/json/large_memory.h"
#include "model/random_source.h"
#include "model/store/universe_manager.h"
#include "model/zozuvuzez_universe.h"
#include "run_benchmarks.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <chrono>
#include <map>
#include <random>

using namespace kelvara;

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The file of a universe of `systems` generated systems as save() writes it, built once per size.
const QByteArray& universeFile(int systems)
{
    static std::map<int, QByteArray> files;
    auto found = files.find(systems);
    if (found != files.end())
        return found->second;

    std::vector<HexData> data = bench::generatedHexes(systems);

    // Written by the document itself, so that the bytes are exactly those of a saved universe.
    // A universe too large for one file leaves the bytes empty.
    QTemporaryDir dir;
    auto universe = std::make_unique<ZozuvuzezUniverse>(UniverseFolder(dir.path()));
    universe->setName(QStringLiteral("Bench %1").arg(systems));
    universe->setData(std::move(data));
    QByteArray bytes;
    if (universe->save()) {
        QFile file(universe->filePath());
        if (!file.open(QIODevice::ReadOnly))
            qFatal("the universe of %d systems was not written", systems);
        bytes = file.readAll();
    }
    return files.emplace(systems, std::move(bytes)).first->second;
}

// The file of `systems` systems, or none after telling the benchmark why there is none.
const QByteArray* universeFileFor(benchmark::State& state)
{
    const QByteArray& bytes = universeFile(int(state.range(0)));
    if (bytes.isEmpty()) {
        state.SkipWithError("the universe does not fit in one file");
        return nullptr;
    }
    return &bytes;
}

// The whole file into memory, as opening a universe reads it.
QByteArray readWholeFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return readRemaining(file);
}

// The path of a file in dir that holds bytes.
QString writtenFile(const QTemporaryDir& dir, const QByteArray& bytes)
{
    const QString path = QDir(dir.path()).filePath(QStringLiteral("universe.json"));
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void setThroughput(benchmark::State& state, qint64 bytes, qint64 systems)
{
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes);
    state.SetItemsProcessed(int64_t(state.iterations()) * systems);
    state.counters["MB"] = double(bytes) / 1e6;
}

void sizes(benchmark::internal::Benchmark* benchmark)
{
    // A few iterations even of the smallest size, on a machine that other work shares.
    benchmark->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->MinTime(3);
}

// save() as an editor calls it: write the text to a temporary file and rename it.
void BM_SaveUniverse(benchmark::State& state)
{
    const QByteArray* file = universeFileFor(state);
    if (!file)
        return;
    const QByteArray& bytes = *file;
    QTemporaryDir dir;
    auto universe = ZozuvuzezUniverse::read(bytes, UniverseFolder(dir.path())).universe;
    for (auto _ : state)
        if (!universe->save())
            state.SkipWithError("save failed");
    setThroughput(state, bytes.size(), state.range(0));
}
BENCHMARK(BM_SaveUniverse)->Apply(sizes);

// Takes every byte and keeps none.
class NullDevice final : public QIODevice {
protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 length) override { return length; }
};

// The part of save() that is not the disk: the records written as text.
void BM_SaveText(benchmark::State& state)
{
    const QByteArray* file = universeFileFor(state);
    if (!file)
        return;
    const QByteArray& bytes = *file;
    auto universe = ZozuvuzezUniverse::read(bytes, UniverseFolder(QStringLiteral("/nonexistent"))).universe;
    NullDevice nowhere;
    nowhere.open(QIODevice::WriteOnly);
    for (auto _ : state) {
        json::TextWriter writer(nowhere, bytes.size(), json::Indentation::tab);
        universe->writeJson(writer);
        if (writer.finish() != json::TextWriting::written)
            state.SkipWithError("the text was not written");
    }
    setThroughput(state, bytes.size(), state.range(0));
}
BENCHMARK(BM_SaveText)->Apply(sizes);

// The part of reading that is not JSON: the whole file into memory.
void BM_ReadFileBytes(benchmark::State& state)
{
    const QByteArray* file = universeFileFor(state);
    if (!file)
        return;
    QTemporaryDir dir;
    const QString path = writtenFile(dir, *file);
    for (auto _ : state)
        benchmark::DoNotOptimize(readWholeFile(path));
    setThroughput(state, file->size(), state.range(0));
}
BENCHMARK(BM_ReadFileBytes)->Apply(sizes);

// A parse of the universe's text alone; `parse` tells whether the text parsed.
template <typename Parse>
void parseText(benchmark::State& state, Parse parse)
{
    const QByteArray* file = universeFileFor(state);
    if (!file)
        return;
    for (auto _ : state)
        if (!parse(*file))
            state.SkipWithError("the text does not parse");
    setThroughput(state, file->size(), state.range(0));
}

// Qt's parse of the text, the yardstick of reading.
void BM_ParseJson(benchmark::State& state)
{
    parseText(state, [](const QByteArray& bytes) {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
        benchmark::DoNotOptimize(document);
        return error.error == QJsonParseError::NoError;
    });
}
BENCHMARK(BM_ParseJson)->Apply(sizes);

// Our own parse of the same bytes, the first step of reading a universe.
void BM_ParseDocument(benchmark::State& state)
{
    parseText(state, [](const QByteArray& bytes) {
        const auto document = json::Document::parse(bytes);
        benchmark::DoNotOptimize(document);
        return document.has_value();
    });
}
BENCHMARK(BM_ParseDocument)->Apply(sizes);

// Opening a universe: the whole file into memory, then the document from its bytes (or, for
// BM_ReadUniverseBytes, the document from bytes already in memory). Every iteration also parses
// the same bytes with QJsonDocument alone, so that "x_parse" (reading time over parse time) is
// measured under the same machine load.
void readUniverse(benchmark::State& state, bool fromFile)
{
    const QByteArray* file = universeFileFor(state);
    if (!file)
        return;
    const QByteArray& bytes = *file;
    QTemporaryDir dir;
    const UniverseFolder folder(dir.path());
    const QString path = writtenFile(dir, bytes);

    double reading = 0;
    double parsing = 0;
    for (auto _ : state) {
        const auto readStart = Clock::now();
        auto result = ZozuvuzezUniverse::read(fromFile ? readWholeFile(path) : bytes, folder);
        const double readSeconds = secondsSince(readStart);
        if (!result.universe)
            state.SkipWithError(qPrintable(result.error));
        result.universe.reset();

        const auto parseStart = Clock::now();
        const QJsonDocument document = QJsonDocument::fromJson(bytes);
        benchmark::DoNotOptimize(document);
        parsing += secondsSince(parseStart);

        reading += readSeconds;
        state.SetIterationTime(readSeconds);
    }
    setThroughput(state, bytes.size(), state.range(0));
    state.counters["x_parse"] = reading / parsing;
}

void BM_ReadUniverseFile(benchmark::State& state) { readUniverse(state, true); }
void BM_ReadUniverseBytes(benchmark::State& state) { readUniverse(state, false); }
BENCHMARK(BM_ReadUniverseFile)->Apply(sizes)->UseManualTime();
BENCHMARK(BM_ReadUniverseBytes)->Apply(sizes)->UseManualTime();

// The universe list of a folder holding five universes of `systems` systems each: the first
// listing ever (nothing known yet), the first listing of a later run (the headers kept by the
// previous run), a listing after this program saved one of them, a listing after another program
// changed one of them, and a listing with nothing changed. "x_open" is the listing's time over the
// time of opening one of the universes.
enum class Listing { cold, laterRun, oneSaved, oneChangedElsewhere, unchanged };

void listHeaders(benchmark::State& state, Listing listing)
{
    constexpr int universes = 5;
    const QByteArray* file = universeFileFor(state);
    if (!file)
        return;
    const QByteArray& bytes = *file;
    // One document saved under five identities; it stays the first of them.
    QTemporaryDir dir;
    const UniverseFolder folder(dir.path());
    auto universe = ZozuvuzezUniverse::read(bytes, folder).universe;
    const QUuid first = QUuid::createUuid();
    for (int i = universes - 1; i >= 0; --i) {
        universe->setId(i == 0 ? first : QUuid::createUuid());
        universe->setName(QStringLiteral("Sector %1").arg(i));
        universe->save();
    }

    double opening = 0;
    for (int i = 0; i < 3; ++i) {
        const auto start = Clock::now();
        auto opened = ZozuvuzezUniverse::read(readWholeFile(universe->filePath()), folder);
        benchmark::DoNotOptimize(opened.universe);
        const double seconds = secondsSince(start);
        opened.universe.reset();
        opening = i == 0 ? seconds : std::min(opening, seconds);
    }

    HeaderCache cache;
    UniverseManager::refreshHeaders(folder, &cache);
    const QVariant kept = cache.toVariant();
    double listingSeconds = 0;
    for (auto _ : state) {
        if (listing == Listing::oneSaved || listing == Listing::oneChangedElsewhere) {
            state.PauseTiming();
            universe->save();
            // The store takes the header of what its document saved.
            if (listing == Listing::oneSaved)
                cache.remember(universe->filePath(), {universe->id(), universe->name(), {}});
            state.ResumeTiming();
        }
        const auto start = Clock::now();
        QList<ZozuvuzezUniverse::Header> headers;
        if (listing == Listing::cold) {
            headers = UniverseManager::refreshHeaders(folder);
        } else if (listing == Listing::laterRun) {
            HeaderCache run = HeaderCache::fromVariant(kept);
            headers = UniverseManager::refreshHeaders(folder, &run);
        } else {
            headers = UniverseManager::refreshHeaders(folder, &cache);
        }
        listingSeconds += secondsSince(start);
        if (headers.size() != universes)
            state.SkipWithError("a universe is missing from the list");
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * universes);
    state.counters["x_open"] = listingSeconds / double(state.iterations()) / opening;
}

void BM_RefreshHeadersCold(benchmark::State& state) { listHeaders(state, Listing::cold); }
void BM_RefreshHeadersLaterRun(benchmark::State& state) { listHeaders(state, Listing::laterRun); }
void BM_RefreshHeadersOneSaved(benchmark::State& state) { listHeaders(state, Listing::oneSaved); }
void BM_RefreshHeadersOneChangedElsewhere(benchmark::State& state)
{
    listHeaders(state, Listing::oneChangedElsewhere);
}
void BM_RefreshHeadersUnchanged(benchmark::State& state) { listHeaders(state, Listing::unchanged); }
BENCHMARK(BM_RefreshHeadersCold)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefreshHeadersLaterRun)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
// A save before every listing: a fixed number of them, as a listing that reads nothing would
// otherwise take thousands of saves to fill the benchmark's time.
BENCHMARK(BM_RefreshHeadersOneSaved)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK(BM_RefreshHeadersOneChangedElsewhere)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK(BM_RefreshHeadersUnchanged)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// hexData(at:) as the map and the lists call it, per row and per frame: the time of one lookup
// should stay the same from a thousand hexes to a hundred thousand. Half of the coordinates asked
// for are occupied, half lie in a sector beyond the universe.
void BM_HexDataAt(benchmark::State& state)
{
    const int hexes = int(state.range(0));
    std::vector<HexData> data(static_cast<size_t>(hexes));
    for (int i = 0; i < hexes; ++i) {
        const int sector = i / 1280;
        data[size_t(i)].id = QUuid::createUuid();
        data[size_t(i)].coordinates = {sector % 16, -(sector / 16), 1 + i % 32, 1 + (i / 32) % 40};
    }
    ZozuvuzezUniverse universe(UniverseFolder(QStringLiteral("/nonexistent")));
    universe.setData(std::move(data));

    std::mt19937_64 engine(20261212);
    std::vector<GalacticCoordinates> asked(4096);
    for (size_t i = 0; i < asked.size(); ++i) {
        const int hex = int(engine() % quint64(hexes));
        asked[i] = universe.data()[size_t(hex)].coordinates;
        if (i % 2)
            asked[i].sectorX += 100;
    }
    size_t next = 0;
    int64_t found = 0;
    for (auto _ : state) {
        const HexData* hex = universe.hexData(asked[next]);
        found += hex != nullptr;
        benchmark::DoNotOptimize(hex);
        next = (next + 1) % asked.size();
    }
    if (found == 0)
        state.SkipWithError("no hex was found");
    state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(BM_HexDataAt)->Arg(1000)->Arg(10000)->Arg(50000)->Arg(100000);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return kelvara::bench::runBenchmarks(argc, argv);
}
