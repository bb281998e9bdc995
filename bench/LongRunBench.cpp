// 10,000 consecutive cycles in one Module, going through the sixteen exercises
// in turn: the live automation objects and the resident memory after a warm-up
// and at the end, to show that nothing accumulates.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchRegistry.h"
#include "BenchStandIn.h"

namespace k58627::bench {

namespace {

constexpr int kCycles = 10000;
constexpr int kWarmUpCycles = 160;

void longRun(benchmark::State& state) {
  BenchStandIn standIn;
  auto& host = standIn.host;
  std::vector<CourseFiles> files;
  for (int numero = 701; numero <= 716; ++numero) files.push_back(courseFilesOf(numero));
  auto cycle = [&](int i) {
    const int numero = 701 + i % 16;
    standIn.deliver(files[i % 16]);
    host.initQuestion(numero, standIn.workingFolder());
    host.testePoint();
    benchmark::DoNotOptimize(host.cause());
    host.fermer();
  };
  for (auto _ : state) {
    int i = 0;
    for (; i < kWarmUpCycles; ++i) cycle(i);
    const double objectsAfterWarmUp = static_cast<double>(Dispatch::liveObjects());
    const double memoryAfterWarmUp = static_cast<double>(residentKilobytes());
    for (; i < kCycles; ++i) cycle(i);
    state.counters["objects_warm"] = objectsAfterWarmUp;
    state.counters["objects_end"] = static_cast<double>(Dispatch::liveObjects());
    state.counters["rss_kB_warm"] = memoryAfterWarmUp;
    state.counters["rss_kB_end"] = static_cast<double>(residentKilobytes());
  }
  state.counters["cycles"] = kCycles;
  host.quitter();
}

}  // namespace

void registerLongRunBenchmark() {
  registerGuarded("LongRun/10000Cycles", longRun)->Iterations(1)->Unit(benchmark::kMillisecond);
}

}  // namespace k58627::bench
