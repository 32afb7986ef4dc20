// The benchmarks on the memory backend.
#include <benchmark/benchmark.h>

#include "BenchBackend.h"

void PrepareForBench(TForm& /*form*/) {}

BENCHMARK_MAIN();
