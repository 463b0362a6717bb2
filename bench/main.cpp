// The benchmarks' program: Google Benchmark's own main, one file per topic beside it.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
