// The end of every benchmark program's main(): the benchmarks registered so far, run with the
// options of the command line.
#pragma once

#include <benchmark/benchmark.h>

namespace kelvara::bench {

inline int runBenchmarks(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace kelvara::bench
