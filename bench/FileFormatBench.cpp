// The two document file formats side by side: reading and writing each course
// document, and the course documents made 1000 times larger, as the stand-in's
// JSON and as an OOXML package, in one run. Each read of a package also
// reports its memory: the peak of what the read allocates (C++ allocations
// and pugixml's) against the package's inflated size.

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "BenchRegistry.h"
#include "BenchStandIn.h"
#include "ScaledDocuments.h"
#include "standin/word/model/json/JsonDocument.h"
#include "standin/word/model/ooxml/OoxmlFile.h"
#include "standin/word/model/ooxml/ZipPackage.h"

namespace k58627::bench {
namespace {

// What is allocated now and the most allocated since the last reset, in bytes.
struct AllocationMeter {
  std::size_t current = 0;
  std::size_t peak = 0;
  bool on = false;
  void add(std::size_t bytes) {
    if (!on) return;
    current += bytes;
    peak = std::max(peak, current);
  }
  void remove(std::size_t bytes) {
    if (on) current -= std::min(current, bytes);
  }
};
AllocationMeter meter;

// Every block carries its size in front, so that frees can be counted.
constexpr std::size_t kHeader = alignof(std::max_align_t);
// Not inlined into operator new and delete, where the compiler would take the
// malloc and free behind them for a mismatch.
[[gnu::noinline]] void* meteredAllocate(std::size_t bytes) {
  void* block = std::malloc(bytes + kHeader);
  if (!block) return nullptr;
  *static_cast<std::size_t*>(block) = bytes;
  meter.add(bytes);
  return static_cast<char*>(block) + kHeader;
}
[[gnu::noinline]] void meteredFree(void* pointer) {
  if (!pointer) return;
  void* block = static_cast<char*>(pointer) - kHeader;
  meter.remove(*static_cast<std::size_t*>(block));
  std::free(block);
}

constexpr int kScales[] = {1, 1000};

struct Sample {
  std::string name;
  std::string json;     // the document's JSON file
  std::string package;  // the same document as a package
};

std::vector<Sample> samples(int factor) {
  std::vector<Sample> result;
  for (const auto& entry : std::filesystem::directory_iterator(courseFolder())) {
    const std::string name = entry.path().filename().string();
    const std::string extension = entry.path().extension().string();
    if (extension != ".doc" && extension != ".dot") continue;
    Sample s{name, scaledDocument(entry.path().string(), factor, false), {}};
    s.package = standin::word::serializeOoxmlDocument(standin::word::parseDocument(s.json, name));
    result.push_back(std::move(s));
  }
  std::sort(result.begin(), result.end(), [](const Sample& a, const Sample& b) { return a.name < b.name; });
  return result;
}

// The sum of the sizes of the package's parts once inflated.
std::size_t inflatedSize(const std::string& package) {
  const standin::word::ZipPackageReader zip(package);
  std::size_t size = 0;
  for (const char* part : {"[Content_Types].xml", "_rels/.rels", "word/document.xml", "word/_rels/document.xml.rels",
                           "word/settings.xml", "k58627/document.xml"}) {
    if (zip.has(part)) size += zip.read(part).size();
  }
  return size;
}

void readJson(benchmark::State& state, const std::vector<Sample>& all) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    for (const auto& s : all) {
      benchmark::DoNotOptimize(standin::word::parseDocument(s.json, s.name));
      bytes += s.json.size();
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
}

void readOoxml(benchmark::State& state, const std::vector<Sample>& all) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    for (const auto& s : all) {
      benchmark::DoNotOptimize(standin::word::parseOoxmlDocument(s.package, s.name));
      bytes += s.package.size();
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
  // One metered read of the largest: its peak allocation against the inflated parts.
  const auto largest = std::max_element(
      all.begin(), all.end(), [](const Sample& a, const Sample& b) { return a.package.size() < b.package.size(); });
  meter = AllocationMeter{0, 0, true};
  { benchmark::DoNotOptimize(standin::word::parseOoxmlDocument(largest->package, largest->name)); }
  meter.on = false;
  const std::size_t inflated = inflatedSize(largest->package);
  state.counters["largest_inflated_kB"] = static_cast<double>(inflated) / 1024.0;
  state.counters["read_peak_kB"] = static_cast<double>(meter.peak) / 1024.0;
  state.counters["read_peak_per_inflated"] = static_cast<double>(meter.peak) / static_cast<double>(inflated);
}

void writeJson(benchmark::State& state, const std::vector<Sample>& all) {
  std::vector<standin::word::Document> documents;
  for (const auto& s : all) documents.push_back(standin::word::parseDocument(s.json, s.name));
  for (auto _ : state) {
    for (const auto& d : documents) benchmark::DoNotOptimize(standin::word::serializeDocument(d));
  }
}

void writeOoxml(benchmark::State& state, const std::vector<Sample>& all) {
  std::vector<standin::word::Document> documents;
  for (const auto& s : all) documents.push_back(standin::word::parseDocument(s.json, s.name));
  for (auto _ : state) {
    for (const auto& d : documents) benchmark::DoNotOptimize(standin::word::serializeOoxmlDocument(d));
  }
}

}  // namespace

void registerFileFormatBenchmarks() {
  pugi::set_memory_management_functions(meteredAllocate, meteredFree);
  for (int factor : kScales) {
    const auto all = std::make_shared<std::vector<Sample>>(samples(factor));
    const std::string scale = "/x" + std::to_string(factor);
    const auto each = [all](void (*body)(benchmark::State&, const std::vector<Sample>&)) {
      return [all, body](benchmark::State& state) { body(state, *all); };
    };
    registerGuarded("FileFormat/Read/json" + scale, each(readJson))->Unit(benchmark::kMillisecond);
    registerGuarded("FileFormat/Read/ooxml" + scale, each(readOoxml))->Unit(benchmark::kMillisecond);
    registerGuarded("FileFormat/Write/json" + scale, each(writeJson))->Unit(benchmark::kMillisecond);
    registerGuarded("FileFormat/Write/ooxml" + scale, each(writeOoxml))->Unit(benchmark::kMillisecond);
  }
}

}  // namespace k58627::bench

// The C++ allocations of the benchmark program go through the meter too.
void* operator new(std::size_t bytes) {
  if (void* p = k58627::bench::meteredAllocate(bytes)) return p;
  throw std::bad_alloc();
}
void operator delete(void* pointer) noexcept { k58627::bench::meteredFree(pointer); }
void operator delete(void* pointer, std::size_t) noexcept { k58627::bench::meteredFree(pointer); }
