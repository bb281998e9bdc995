// 10,000 consecutive cycles in one Module, going through the sixteen exercises
// in turn: the live automation objects and the resident memory after a warm-up
// and at the end, to show that nothing accumulates. The resident memory is also
// sampled every 160 cycles after the warm-up (one turn of the sixteen exercises
// ten times over), and its growth reported as the least-squares slope of those
// samples, over the whole run and over its second half.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "BenchRegistry.h"
#include "BenchStandIn.h"

namespace k58627::bench {

namespace {

constexpr int kCycles = 10000;
constexpr int kWarmUpCycles = 160;
constexpr int kSampleEvery = 160;

// The least-squares slope of y against x, in y's unit per 1000 x.
double slopePerThousand(const std::vector<std::pair<double, double>>& samples) {
  const double n = static_cast<double>(samples.size());
  double sx = 0, sy = 0, sxx = 0, sxy = 0;
  for (const auto& [x, y] : samples) {
    sx += x;
    sy += y;
    sxx += x * x;
    sxy += x * y;
  }
  const double denominator = n * sxx - sx * sx;
  return denominator == 0 ? 0 : 1000 * (n * sxy - sx * sy) / denominator;
}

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
    std::vector<std::pair<double, double>> samples{{static_cast<double>(i), memoryAfterWarmUp}};
    for (; i < kCycles; ++i) {
      cycle(i);
      if ((i + 1) % kSampleEvery == 0) samples.emplace_back(i + 1, static_cast<double>(residentKilobytes()));
    }
    const std::vector<std::pair<double, double>> secondHalf(samples.begin() + std::ptrdiff_t(samples.size() / 2),
                                                            samples.end());
    double lowest = samples.front().second, highest = lowest;
    for (const auto& sample : samples) {
      lowest = std::min(lowest, sample.second);
      highest = std::max(highest, sample.second);
    }
    state.counters["rss_samples"] = static_cast<double>(samples.size());
    state.counters["rss_kB_min"] = lowest;
    state.counters["rss_kB_max"] = highest;
    state.counters["rss_slope_kB_per_1000"] = slopePerThousand(samples);
    state.counters["rss_slope_2nd_half"] = slopePerThousand(secondHalf);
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
