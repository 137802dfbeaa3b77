// Generating whole star systems, as the generator window does on every roll.
#include "generator/system_generator.h"
#include "model/random_source.h"

#include <benchmark/benchmark.h>

#include <random>

using namespace kelvara;

namespace {

// A fast reproducible source, so that the rules and not the operating system are measured.
SystemRandomSource seededSource()
{
    return SystemRandomSource([engine = std::mt19937_64(42)]() mutable { return quint64(engine()); });
}

void BM_RollDice(benchmark::State& state)
{
    SystemRandomSource random;
    for (auto _ : state)
        benchmark::DoNotOptimize(random.d6());
}
BENCHMARK(BM_RollDice);

// Argument: 1 for a system with a far companion.
void BM_GenerateSystem(benchmark::State& state)
{
    SystemRandomSource random = seededSource();
    const bool binary = state.range(0) != 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(randomStarSystem(random, std::nullopt, binary,
                                                  TechLevelOptions::rolled(TechnologyLevel::ttl12)));
}
BENCHMARK(BM_GenerateSystem)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_GenerateSystemFromTheSystemSource(benchmark::State& state)
{
    SystemRandomSource random;
    for (auto _ : state)
        benchmark::DoNotOptimize(randomStarSystem(random, std::nullopt, false,
                                                  TechLevelOptions::rolled(TechnologyLevel::tl4)));
}
BENCHMARK(BM_GenerateSystemFromTheSystemSource)->Unit(benchmark::kMicrosecond);

void BM_CompleteSystemAroundMainWorld(benchmark::State& state)
{
    SystemRandomSource random = seededSource();
    const StarSystem system =
        randomStarSystem(random, std::nullopt, true, TechLevelOptions::rolled(TechnologyLevel::ttl12));
    for (auto _ : state)
        benchmark::DoNotOptimize(completeSystemAroundMainWorld(random, system));
}
BENCHMARK(BM_CompleteSystemAroundMainWorld)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
