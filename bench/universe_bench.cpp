// Saving and reading universe files of many hexes.
#include "model/zozuvuzez_universe.h"

#include <benchmark/benchmark.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

using namespace kelvara;

namespace {

// A universe file of n synthetic hexes, each a system with one star and one world.
QByteArray syntheticUniverse(int hexes)
{
    QJsonArray data;
    for (int i = 0; i < hexes; ++i) {
        const QJsonObject coordinates{{"sectorX", i / 1280}, {"sectorY", 0},
                                      {"column", 1 + (i % 32)}, {"row", 1 + (i / 32) % 40}};
        const QJsonObject world{{"id", QUuid::createUuid().toString(QUuid::WithoutBraces)},
                                {"name", QStringLiteral("World %1").arg(i)},
                                {"isMainWorld", true}, {"orbit", 3}};
        const QJsonObject star{{"id", QUuid::createUuid().toString(QUuid::WithoutBraces)},
                               {"name", QStringLiteral("Star %1").arg(i)},
                               {"worlds", QJsonArray{world}}};
        const QJsonObject system{{"id", QUuid::createUuid().toString(QUuid::WithoutBraces)},
                                 {"name", QStringLiteral("System %1").arg(i)},
                                 {"stars", QJsonArray{star}}};
        data.append(QJsonObject{{"id", QUuid::createUuid().toString(QUuid::WithoutBraces)},
                                {"coordinates", coordinates}, {"starSystem", system}});
    }
    return QJsonDocument(QJsonObject{{"name", "Bench"}, {"data", data}}).toJson();
}

void BM_ReadUniverse(benchmark::State& state)
{
    const QByteArray bytes = syntheticUniverse(int(state.range(0)));
    const UniverseFolder folder(QStringLiteral("/nonexistent"));
    for (auto _ : state) {
        auto result = ZozuvuzezUniverse::read(bytes, folder);
        benchmark::DoNotOptimize(result.universe);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}
BENCHMARK(BM_ReadUniverse)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_SaveUniverse(benchmark::State& state)
{
    QTemporaryDir dir;
    const QByteArray bytes = syntheticUniverse(int(state.range(0)));
    auto universe = ZozuvuzezUniverse::read(bytes, UniverseFolder(dir.path())).universe;
    for (auto _ : state)
        universe->save();
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}
BENCHMARK(BM_SaveUniverse)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
