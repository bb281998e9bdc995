// PartMemory: the memory a package read takes for one large part, against the
// part's size. The package's relationship to its main part has a target of
// millions of path segments ("x1f3/../" over and over, names varied so that the
// part compresses as text does); the counter is the read's peak resident
// memory above the state before it, per byte of the inflated part (the aim: at
// most 3). Linux only: the peak comes from /proc/self/status, reset through
// /proc/self/clear_refs.

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

#include "BenchRegistry.h"
#include "standin/word/model/ModelError.h"
#include "standin/word/model/json/JsonDocument.h"
#include "standin/word/model/ooxml/OoxmlFile.h"
#include "standin/word/model/ooxml/ZipPackage.h"

namespace k58627::bench {
namespace {

namespace word = standin::word;

// A field of /proc/self/status in kB ("VmHWM", "VmRSS").
double statusKilobytes(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field + ":", 0) == 0) return std::stod(line.substr(field.size() + 1));
  }
  return 0;
}

void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

std::string packageWithLongTarget(std::size_t targetSize, std::size_t& partSize) {
  word::Document document;
  document.insertText(0, "Texte\r");
  const std::string plain = word::serializeOoxmlDocument(document);
  const word::ZipPackageReader reader(plain);
  std::vector<word::PackagePart> parts;
  for (const char* name : {"[Content_Types].xml", "_rels/.rels", "word/document.xml", "word/_rels/document.xml.rels",
                           "word/settings.xml", "k58627/document.xml"}) {
    parts.push_back({name, reader.read(name)});
  }
  std::string target = "word/";
  unsigned seed = 7;
  while (target.size() < targetSize) {
    seed = seed * 1103515245u + 12345u;
    target += "x" + std::to_string((seed >> 16) % 4096) + "/../";
  }
  target += "document.xml";
  std::string& rels = parts[1].content;
  const std::string main = "Target=\"word/document.xml\"";
  rels.replace(rels.find(main), main.size(), "Target=\"" + target + "\"");
  partSize = rels.size();
  return word::writeZipPackage(parts);
}

void partMemory(benchmark::State& state) {
  std::size_t partSize = 0;
  const std::string package = packageWithLongTarget(static_cast<std::size_t>(state.range(0)) << 20, partSize);
  for (auto _ : state) {
    const double before = statusKilobytes("VmRSS");
    resetPeak();
    try {
      benchmark::DoNotOptimize(word::parseOoxmlDocument(package, "long.docx"));
    } catch (const word::ModelError& error) {
      state.SetLabel(error.what());
    }
    const double peak = statusKilobytes("VmHWM");
    state.counters["part_MB"] = static_cast<double>(partSize) / (1 << 20);
    state.counters["peak_over_part"] = (peak - before) * 1024 / static_cast<double>(partSize);
  }
}

}  // namespace

void registerPartMemoryBenchmarks() {
  registerGuarded("PartMemory", partMemory)->Arg(32)->Iterations(1)->Unit(benchmark::kMillisecond);
}

}  // namespace k58627::bench
