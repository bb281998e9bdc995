// Ratios measured in one run, side by side (see SideBySide.h):
// - TestePointGrowth/N: the check on the 100-times and the 1000-times
//   documents, and the growth exponent between them (1 is linear);
// - LookupGrowth/L: one lookup by name or by position on the course document
//   and on its 1000-times copy (1 is a cost independent of the size);
// - CycleFileCost/N: a full cycle against a replay of its own file operations
//   (the same opens and reads, attribute changes, renames and deletions of the
//   same files, in a fresh copy of the folder tree), and the system calls of
//   each, from the kernel's own counters: all of them (a perf event on the
//   system-call tracepoint, see SystemCalls.h) and the read- and write-class
//   ones (/proc/self/io).

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "BenchRegistry.h"
#include "BenchStandIn.h"
#include "FileActivity.h"
#include "ScaledDocuments.h"
#include "SideBySide.h"
#include "SystemCalls.h"
#include "automation/Call.h"

namespace k58627::bench {

namespace {

namespace fs = std::filesystem;

void check(testing::HostCalls& host) {
  host.testePoint();
  benchmark::DoNotOptimize(host.cause());
}

void testePointGrowth(benchmark::State& state, int numero) {
  BenchStandIn small, large;
  small.deliver(scaledCourseFiles(numero, 100));
  large.deliver(scaledCourseFiles(numero, 1000));
  small.host.initQuestion(numero, small.workingFolder());
  large.host.initQuestion(numero, large.workingFolder());
  for (auto _ : state) {
    SideBySide t = timeSideBySide({{}, [&] { check(small.host); }}, {{}, [&] { check(large.host); }}, 0.2, 5);
    state.counters["x100_ms"] = t.medianA * 1e3;
    state.counters["x1000_ms"] = t.medianB * 1e3;
    state.counters["exponent"] = std::log10(t.ratio());
  }
  state.SetLabel(verdictLabel(small.host) + " / " + verdictLabel(large.host));
  small.host.fermer();
  large.host.fermer();
}

// A lookup on an open document of the exercise's course files.
struct Lookup {
  const char* name;
  int numero;
  const char* file;
  Variant (*run)(Auto& document);
};

int32_t middleOf(Auto& document, const char* collection) {
  return std::max(1, document.get(collection).get("Count").toInt() / 2);
}

const Lookup kLookups[] = {
    {"BookmarksExists", 715, "05862715.dot",
     [](Auto& d) {
       return Variant(d.get("Bookmarks").call("Exists", "s01").toBool() ||
                      d.get("Bookmarks").call("Exists", "zz").toBool());
     }},
    {"BookmarksByName", 715, "05862715.dot", [](Auto& d) { return d.get("Bookmarks").get("Item", "s01").value(); }},
    {"BookmarksByPosition", 715, "05862715.dot",
     [](Auto& d) { return d.get("Bookmarks").get("Item", middleOf(d, "Bookmarks")).value(); }},
    {"RevisionsByPosition", 711, "05862711.doc",
     [](Auto& d) { return d.get("Revisions").get("Item", middleOf(d, "Revisions")).get("Author").value(); }},
    {"FormFieldsByPosition", 715, "05862715.dot",
     [](Auto& d) { return d.get("FormFields").get("Item", middleOf(d, "FormFields")).get("Type").value(); }},
};

void lookupGrowth(benchmark::State& state, const Lookup& lookup) {
  BenchStandIn standIn;
  const std::string small = "x1_" + std::string(lookup.file), large = "x1000_" + std::string(lookup.file);
  standIn.deliver({{small, scaledCourseFiles(lookup.numero, 1).at(lookup.file)},
                   {large, scaledCourseFiles(lookup.numero, 1000).at(lookup.file)}});
  Auto word(standIn.desktop->CreateObject("Word.application.11"));
  Auto one = word.get("Documents").call("Open", standIn.workingFolder() + small);
  Auto thousand = word.get("Documents").call("Open", standIn.workingFolder() + large);
  for (auto _ : state) {
    SideBySide t = timeSideBySide({{}, [&] { benchmark::DoNotOptimize(lookup.run(one)); }},
                                  {{}, [&] { benchmark::DoNotOptimize(lookup.run(thousand)); }}, 0.1, 7, 50);
    state.counters["x1_us"] = t.medianA * 1e6;
    state.counters["x1000_us"] = t.medianB * 1e6;
    state.counters["ratio"] = t.ratio();
  }
  word.call("Quit", 0);
}

// The read and write system calls of the process so far (/proc/self/io).
long readWriteCalls() {
  std::ifstream io("/proc/self/io");
  long total = 0;
  for (std::string key; io >> key;) {
    long value = 0;
    io >> value;
    if (key == "syscr:" || key == "syscw:") total += value;
  }
  return total;
}

// The file operations of a cycle, replayed with plain system calls on a copy
// of the tree they were made in.
class Replay {
 public:
  Replay(const std::vector<FileEvent>& events, std::string from, std::string to)
      : events_(events), from_(std::move(from)), to_(std::move(to)) {}

  void run() const {
    std::map<uint32_t, std::string> movedFrom;
    for (const FileEvent& event : events_) {
      const std::string path = to_ + event.path.substr(from_.size());
      if (event.mask & IN_OPEN) readWhole(path);
      if (event.mask & IN_ATTRIB) ::chmod(path.c_str(), 0644);
      if (event.mask & IN_DELETE) ::unlink(path.c_str());
      if (event.mask & IN_MOVED_FROM) movedFrom[event.cookie] = path;
      if ((event.mask & IN_MOVED_TO) && movedFrom.count(event.cookie)) {
        ::rename(movedFrom[event.cookie].c_str(), path.c_str());
      }
    }
  }

 private:
  static void readWhole(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CREAT, 0644);
    if (fd < 0) return;
    char buffer[64 * 1024];
    while (::read(fd, buffer, sizeof buffer) > 0) {}
    ::close(fd);
  }

  std::vector<FileEvent> events_;
  std::string from_, to_;
};

// The system calls of one run of op, after an uncounted preparation: all of
// them (-1 when the counter is unavailable) and the read- and write-class ones.
struct SystemCalls {
  long long all = -1;
  long readWrite = 0;
};

SystemCalls systemCallsOf(const SystemCallCounter& counter, const std::function<void()>& before,
                          const std::function<void()>& op) {
  SystemCalls calls;
  before();
  const long long start = counter.count();
  op();
  const long long end = counter.count();
  const long long reading = counter.count() - end;  // the counter's own read call
  if (counter.available()) calls.all = end - start - reading;
  before();
  const long readWriteBefore = readWriteCalls();
  op();
  calls.readWrite = readWriteCalls() - readWriteBefore;
  return calls;
}

void copyTree(const std::string& from, const std::string& to) {
  fs::remove_all(to);
  fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
}

void cycleFileCost(benchmark::State& state, int numero) {
  BenchStandIn standIn;
  TempRoot copies;
  const std::string snapshot = copies.path() + "snapshot", replayed = copies.path() + "replay";
  const CourseFiles files = courseFilesOf(numero);
  auto& host = standIn.host;
  auto cycle = [&] {
    host.initQuestion(numero, standIn.workingFolder());
    host.testePoint();
    benchmark::DoNotOptimize(host.cause());
    host.fermer();
  };
  standIn.deliver(files);
  cycle();  // the word processor starts and the models folder is made once
  standIn.deliver(files);
  copyTree(standIn.root(), snapshot);
  std::vector<FileEvent> events;
  {
    FileActivity activity(standIn.root());
    cycle();
    activity.take();
    events = activity.lastEvents();
  }
  const Replay replay(events, standIn.root(), replayed + "/");
  SystemCallCounter counter;
  const SystemCalls cycleCalls = systemCallsOf(
      counter, [&] { standIn.deliver(files); }, cycle);
  const SystemCalls replayCalls = systemCallsOf(
      counter, [&] { copyTree(snapshot, replayed); }, [&] { replay.run(); });
  for (auto _ : state) {
    SideBySide t = timeSideBySide({[&] { standIn.deliver(files); }, cycle},
                                  {[&] { copyTree(snapshot, replayed); }, [&] { replay.run(); }}, 0.02, 15);
    state.counters["cycle_us"] = t.medianA * 1e6;
    state.counters["replay_us"] = t.medianB * 1e6;
    state.counters["ratio"] = 1 / t.ratio();
  }
  state.counters["file_ops"] = static_cast<double>(events.size());
  state.counters["rw_calls_cycle"] = static_cast<double>(cycleCalls.readWrite);
  state.counters["rw_calls_replay"] = static_cast<double>(replayCalls.readWrite);
  if (counter.available()) {
    state.counters["syscalls_cycle"] = static_cast<double>(cycleCalls.all);
    state.counters["syscalls_replay"] = static_cast<double>(replayCalls.all);
    state.counters["syscalls_ratio"] = static_cast<double>(cycleCalls.all) / static_cast<double>(replayCalls.all);
  } else {
    state.SetLabel("system call counter unavailable: " + counter.why());
  }
}

}  // namespace

void registerGrowthBenchmarks() {
  for (int numero = 701; numero <= 716; ++numero) {
    registerGuarded("TestePointGrowth/" + std::to_string(numero), testePointGrowth, numero)->Iterations(1);
  }
  for (const Lookup& lookup : kLookups) {
    registerGuarded("LookupGrowth/" + std::string(lookup.name), lookupGrowth, lookup)->Iterations(1);
  }
  for (int numero = 701; numero <= 716; ++numero) {
    registerGuarded("CycleFileCost/" + std::to_string(numero), cycleFileCost, numero)->Iterations(1);
  }
}

}  // namespace k58627::bench
