// The benchmark program: every group registered, then Google Benchmark's usual
// command line (--benchmark_filter, --benchmark_repetitions, ...).

#include <benchmark/benchmark.h>

#include "BenchRegistry.h"

int main(int argc, char** argv) {
  k58627::bench::registerModuleBenchmarks();
  k58627::bench::registerLargeDocumentBenchmarks();
  k58627::bench::registerLongRunBenchmark();
  k58627::bench::registerGrowthBenchmarks();
  k58627::bench::registerFileFormatBenchmarks();
  k58627::bench::registerCallByNameBenchmarks();
  k58627::bench::registerPasswordHashBenchmarks();
  k58627::bench::registerEncryptedPackageBenchmarks();
  k58627::bench::registerGradeBenchmarks();
  k58627::bench::registerFieldGrowthBenchmarks();
  k58627::bench::registerPartMemoryBenchmarks();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
