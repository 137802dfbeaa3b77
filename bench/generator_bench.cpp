// Generating whole star systems, as the generator window does on every roll.
#include "model/random_source.h"

#include <benchmark/benchmark.h>

using namespace kelvara;

namespace {

void BM_RollDice(benchmark::State& state)
{
    SystemRandomSource random;
    for (auto _ : state)
        benchmark::DoNotOptimize(random.d6());
}
BENCHMARK(BM_RollDice);

} // namespace

BENCHMARK_MAIN();
