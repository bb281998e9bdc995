// Cost against document size: TestePoint on every exercise, and opening a
// document in the word processor, with the course documents made 10, 100 and
// 1000 times larger (text, bookmarks, fields, form fields, hyperlinks and
// revisions repeated).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "BenchRegistry.h"
#include "BenchStandIn.h"
#include "ScaledDocuments.h"
#include "automation/Call.h"

namespace k58627::bench {

namespace {

constexpr int kScales[] = {1, 10, 100, 1000};

size_t totalSize(const CourseFiles& files) {
  size_t size = 0;
  for (const auto& [name, content] : files) size += content.size();
  return size;
}

void testePointScaled(benchmark::State& state, int numero, int factor) {
  BenchStandIn standIn;
  auto& host = standIn.host;
  const CourseFiles files = scaledCourseFiles(numero, factor);
  standIn.deliver(files);
  host.initQuestion(numero, standIn.workingFolder());
  const size_t calls = standIn.monitor().callCount();
  host.testePoint();
  state.counters["calls"] = static_cast<double>(standIn.monitor().callCount() - calls);
  state.counters["file_kB"] = static_cast<double>(totalSize(files)) / 1024.0;
  state.SetLabel(verdictLabel(host));
  for (auto _ : state) {
    host.testePoint();
    benchmark::DoNotOptimize(host.cause());
  }
  host.fermer();
}

std::string fileContent(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void openScaled(benchmark::State& state, const std::string& file, int factor) {
  BenchStandIn standIn;
  const std::string content =
      factor == 1 ? fileContent(courseFolder() + file) : scaledDocument(courseFolder() + file, factor, false);
  standIn.deliver({{file, content}});
  Auto word(standIn.desktop->CreateObject("Word.application.11"));
  Auto documents = word.get("Documents");
  state.counters["file_kB"] = static_cast<double>(content.size()) / 1024.0;
  for (auto _ : state) {
    Auto document = documents.call("Open", standIn.workingFolder() + file);
    document.call("Close", named("SaveChanges", 0));
  }
  word.call("Quit", 0);
}

}  // namespace

void registerLargeDocumentBenchmarks() {
  for (int numero = 701; numero <= 716; ++numero) {
    for (int factor : kScales) {
      const std::string name = "TestePointScaled/" + std::to_string(numero) + "/x" + std::to_string(factor);
      registerGuarded(name, testePointScaled, numero, factor)->Unit(benchmark::kMicrosecond);
    }
  }
  std::vector<std::string> documents;
  for (const auto& entry : std::filesystem::directory_iterator(courseFolder())) {
    if (isDocumentFile(entry.path().filename().string())) documents.push_back(entry.path().filename().string());
  }
  std::sort(documents.begin(), documents.end());
  for (const std::string& file : documents) {
    for (int factor : kScales) {
      const std::string name = "OpenScaled/" + file + "/x" + std::to_string(factor);
      registerGuarded(name, openScaled, file, factor)->Unit(benchmark::kMicrosecond);
    }
  }
}

}  // namespace k58627::bench
