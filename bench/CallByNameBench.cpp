// Calls of the module's members by name through the project's own Dispatch,
// the measure that the Windows build's calls through IDispatch under Wine
// (bench/win32) are set against: a property read without arguments (the
// module's ErreurGenerale) and a method with an argument and a text result
// (ComplementInfo's item). Each call resolves the name, as a call by name does.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "BenchRegistry.h"
#include "automation/Dispatch.h"
#include "lists/ComplementInfo.h"
#include "module/Module.h"

namespace k58627::bench {

namespace {

void moduleProperty(benchmark::State& state) {
  auto module = std::make_shared<Module>(nullptr);  // ErreurGenerale asks nothing of the platform
  std::vector<Arg> none;
  for (auto _ : state) benchmark::DoNotOptimize(module->invokeByName("ErreurGenerale", CallKind::Get, none));
}

void complementItem(benchmark::State& state) {
  auto list = std::make_shared<ComplementInfo>();
  list->add("premier élément");
  for (auto _ : state) {
    std::vector<Arg> index{Arg{Variant(int32_t(1)), nullptr, {}}};
    benchmark::DoNotOptimize(list->invokeByName("item", CallKind::Method, index));
  }
}

}  // namespace

void registerCallByNameBenchmarks() {
  registerGuarded("CallByName/Dispatch/Module.ErreurGenerale", moduleProperty)->Unit(benchmark::kNanosecond);
  registerGuarded("CallByName/Dispatch/ComplementInfo.item", complementItem)->Unit(benchmark::kNanosecond);
}

}  // namespace k58627::bench
