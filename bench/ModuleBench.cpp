// The host's operations on every exercise, on the real course files: the full
// cycle (InitQuestion, TestePoint, the verdict, Fermer) and each part alone.
// Counters, per operation: the automation calls made and the file-system
// operations done, both taken from one extra operation before the timing.

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "BenchRegistry.h"
#include "BenchStandIn.h"
#include "FileActivity.h"

namespace k58627::bench {

namespace {

void readVerdict(testing::HostCalls& host) {
  benchmark::DoNotOptimize(host.cause());
  benchmark::DoNotOptimize(host.generale());
  benchmark::DoNotOptimize(host.bravo());
  benchmark::DoNotOptimize(host.complementCount());
}

}  // namespace

std::string verdictLabel(testing::HostCalls& host) {
  return (host.generale() ? "general \"" : "\"") + host.cause() + "\"";
}

namespace {

struct Operation {
  std::function<void()> before;  // untimed preparation
  std::function<void()> timed;
  std::function<void()> after;  // untimed tidying
};

// Runs one operation under watch and reports what it did, then times it.
void measure(benchmark::State& state, BenchStandIn& standIn, const Operation& op) {
  {
    FileActivity activity(standIn.root());
    op.before();
    activity.take();
    const size_t calls = standIn.monitor().callCount();
    op.timed();
    const size_t made = standIn.monitor().callCount() - calls;
    const FileCounts files = activity.take();
    op.after();
    state.counters["calls"] = static_cast<double>(made);
    state.counters["file_ops"] = static_cast<double>(files.total());
    state.counters["file_writes"] = static_cast<double>(files.written);
  }
  for (auto _ : state) {
    state.PauseTiming();
    op.before();
    state.ResumeTiming();
    op.timed();
    state.PauseTiming();
    op.after();
    state.ResumeTiming();
  }
}

void nothing() {}

void fullCycle(benchmark::State& state, int numero) {
  BenchStandIn standIn;
  const CourseFiles files = courseFilesOf(numero);
  auto& host = standIn.host;
  Operation cycle{[&] { standIn.deliver(files); },
                  [&] {
                    host.initQuestion(numero, standIn.workingFolder());
                    host.testePoint();
                    readVerdict(host);
                    host.fermer();
                  },
                  nothing};
  cycle.before();
  cycle.timed();  // the word processor starts and the models folder is made once
  cycle.before();
  host.initQuestion(numero, standIn.workingFolder());
  host.testePoint();
  state.SetLabel(verdictLabel(host));
  host.fermer();
  measure(state, standIn, cycle);
}

void initQuestion(benchmark::State& state, int numero) {
  BenchStandIn standIn;
  const CourseFiles files = courseFilesOf(numero);
  auto& host = standIn.host;
  standIn.deliver(files);
  host.initQuestion(numero, standIn.workingFolder());
  host.fermer();
  measure(state, standIn,
          {[&] { standIn.deliver(files); }, [&] { host.initQuestion(numero, standIn.workingFolder()); },
           [&] { host.fermer(); }});
}

void testePoint(benchmark::State& state, int numero) {
  BenchStandIn standIn;
  auto& host = standIn.host;
  standIn.deliver(courseFilesOf(numero));
  host.initQuestion(numero, standIn.workingFolder());
  measure(state, standIn,
          {nothing,
           [&] {
             host.testePoint();
             readVerdict(host);
           },
           nothing});
  host.fermer();
}

void closeDown(benchmark::State& state, int numero) {
  BenchStandIn standIn;
  const CourseFiles files = courseFilesOf(numero);
  auto& host = standIn.host;
  standIn.deliver(files);
  host.initQuestion(numero, standIn.workingFolder());
  host.fermer();
  measure(state, standIn,
          {[&] {
             standIn.deliver(files);
             host.initQuestion(numero, standIn.workingFolder());
           },
           [&] { host.fermer(); }, nothing});
}

}  // namespace

void registerModuleBenchmarks() {
  for (int numero = 701; numero <= 716; ++numero) {
    const std::string n = std::to_string(numero);
    registerGuarded("FullCycle/" + n, fullCycle, numero)->Unit(benchmark::kMicrosecond);
  }
  for (int numero = 701; numero <= 716; ++numero) {
    const std::string n = std::to_string(numero);
    registerGuarded("InitQuestion/" + n, initQuestion, numero)->Unit(benchmark::kMicrosecond);
    registerGuarded("TestePoint/" + n, testePoint, numero)->Unit(benchmark::kMicrosecond);
    registerGuarded("CloseDown/" + n, closeDown, numero)->Unit(benchmark::kMicrosecond);
  }
}

}  // namespace k58627::bench
