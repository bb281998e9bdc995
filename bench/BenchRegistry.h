#pragma once
// The benchmark groups, registered by the benchmark program's main.

#include <benchmark/benchmark.h>

#include <exception>
#include <string>
#include <utility>

#include "support/HostCalls.h"

namespace k58627::bench {

void registerModuleBenchmarks();
void registerLargeDocumentBenchmarks();
void registerLongRunBenchmark();
void registerGrowthBenchmarks();
void registerFileFormatBenchmarks();
void registerCallByNameBenchmarks();
void registerPasswordHashBenchmarks();
void registerEncryptedPackageBenchmarks();
void registerGradeBenchmarks();
void registerFieldGrowthBenchmarks();
void registerPartMemoryBenchmarks();

// The verdict the host reads, for a benchmark's label: "\"A\"", "general \"AN\"".
std::string verdictLabel(testing::HostCalls& host);

// Registers a benchmark whose failure (an exception) marks it as failed in the
// report instead of ending the program.
template <class F, class... A>
benchmark::internal::Benchmark* registerGuarded(const std::string& name, F body, A... args) {
  return benchmark::RegisterBenchmark(name.c_str(), [body, args...](benchmark::State& state) {
    try {
      body(state, args...);
    } catch (const std::exception& e) {
      state.SkipWithError(e.what());
    }
  });
}

}  // namespace k58627::bench
