// Grading learners' files (k58627 grade): one file against one full cycle of
// the same exercise on the demo's desktop, many jobs against one, and the
// player against LibreOffice opening and saving the same files headless.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "BenchRegistry.h"
#include "BenchStandIn.h"
#include "SideBySide.h"
#include "player/Convert.h"
#include "player/GradeWorkers.h"
#include "player/Grader.h"
#include "player/Host.h"
#include "player/Parser.h"
#include "player/Session.h"
#include "standin/word/model/io/ScratchWrites.h"

namespace k58627::bench {
namespace {

namespace fs = std::filesystem;

std::string courseFileOf(int numero) {
  for (const auto& entry : fs::directory_iterator(courseFolder())) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("05862" + std::to_string(numero) + ".", 0) == 0) return entry.path().string();
  }
  throw std::runtime_error("no course file for " + std::to_string(numero));
}

// The demo's cycle of one exercise: the course files delivered, the host's calls.
class DemoDesk {
 public:
  explicit DemoDesk(const player::HostSetup& setup)
      : stage_(setup.makeStage()), session_(*stage_, setup.makeModule, options(setup)) {
    session_.useTemporaryFolder();
  }
  ~DemoDesk() { session_.finish(); }
  void makeCurrent() { setCurrentPlatform(stage_->platform()); }
  void cycle(int numero) {
    for (const std::string& line : {"deliver " + std::to_string(numero), "InitQuestion " + std::to_string(numero),
                                    std::string("TestePoint"), std::string("Fermer")}) {
      if (!session_.run(player::parseStatement(line)).ok()) throw std::runtime_error("the cycle failed: " + line);
    }
  }

 private:
  static player::SessionOptions options(const player::HostSetup& setup) {
    player::SessionOptions so;
    so.courseFolder = setup.courseFolder;
    return so;
  }
  std::unique_ptr<player::Stage> stage_;
  player::Session session_;
};

void gradeFileCost(benchmark::State& state, int numero) {
  const standin::word::ScratchWrites scratch;
  const player::HostSetup setup = player::defaultHostSetup();
  const std::string file = courseFileOf(numero);
  DemoDesk demo(setup);
  player::Grader grader(setup);
  // The platform is process-wide: each side makes its desktop current first.
  demo.cycle(numero);  // the word processor starts once on each side
  const player::GradeResult first = grader.grade(numero, file, std::nullopt);
  if (!first.graded()) throw std::runtime_error(first.problem);
  state.SetLabel("\"" + first.verdict->cause + "\"");
  for (auto _ : state) {
    SideBySide t =
        timeSideBySide({{}, [&] { demo.cycle(numero); }},
                       {{}, [&] { benchmark::DoNotOptimize(grader.grade(numero, file, std::nullopt)); }}, 0.3, 9);
    state.counters["cycle_us"] = t.medianA * 1e6;
    state.counters["grade_us"] = t.medianB * 1e6;
    state.counters["ratio"] = t.ratio();
  }
}

// Copies of one file in a folder of their own.
std::vector<std::string> copiesOf(const std::string& file, const std::string& folder, size_t count,
                                  const std::string& extension) {
  std::vector<std::string> files;
  for (size_t i = 0; i < count; ++i) {
    files.push_back(folder + "f" + std::to_string(i) + extension);
    fs::copy_file(file, files.back(), fs::copy_options::overwrite_existing);
  }
  return files;
}

constexpr size_t kScalingFiles = 400;

void gradeAll(const player::HostSetup& setup, const std::vector<std::string>& files, unsigned jobs) {
  size_t graded = 0;
  player::gradeInWorkers(
      files.size(), jobs,
      [&] {
        auto grader = std::make_shared<player::Grader>(setup);
        return player::GradeOne([grader, &files](size_t i) { return grader->grade(704, files[i], std::nullopt); });
      },
      [&](size_t, player::GradeResult result) { graded += result.graded() ? 1 : 0; });
  if (graded != files.size()) throw std::runtime_error("a file was not graded");
}

// J jobs against one on the same 400 files, side by side: the scaling is
// how many times as many files a second J jobs grade; the target is 0.8 J.
void gradeJobs(benchmark::State& state, unsigned jobs) {
  const standin::word::ScratchWrites scratch;
  const player::HostSetup setup = player::defaultHostSetup();
  TempRoot root;
  const auto files = copiesOf(courseFileOf(704), root.path(), kScalingFiles, ".doc");
  for (auto _ : state) {
    SideBySide t =
        timeSideBySide({{}, [&] { gradeAll(setup, files, 1); }}, {{}, [&] { gradeAll(setup, files, jobs); }}, 0.5, 5);
    state.counters["files_per_s_1"] = kScalingFiles / t.medianA;
    state.counters["files_per_s_J"] = kScalingFiles / t.medianB;
    state.counters["scaling"] = t.medianA / t.medianB;
    state.counters["scaling_per_job"] = t.medianA / t.medianB / jobs;
  }
}

constexpr size_t kOfficeFiles = 5;

// The player grading files as a process, against LibreOffice headless opening
// and saving the same files (what a teacher would otherwise do by hand), its
// profile made before the timing.
void gradeAgainstOffice(benchmark::State& state) {
  if (std::system("command -v soffice >/dev/null 2>&1") != 0) {
    state.SkipWithError("LibreOffice (soffice) is not installed");
    return;
  }
  TempRoot root;
  const std::string package = root.path() + "704.docx";
  player::convertDocumentFile(courseFileOf(704), package, standin::word::DocumentFileFormat::Ooxml);
  fs::create_directories(root.path() + "in");
  fs::create_directories(root.path() + "out");
  const auto files = copiesOf(package, root.path() + "in/", kOfficeFiles, ".docx");
  std::string list;
  for (const auto& f : files) list += " '" + f + "'";
  const std::string grade = std::string("'") + K58627_EXECUTABLE + "' grade 704" + list + " --jobs 1 >/dev/null";
  const std::string office = "soffice -env:UserInstallation=file://" + root.path() +
                             "profile --headless --invisible --norestore --convert-to docx --outdir '" + root.path() +
                             "out'" + list + " >/dev/null 2>&1";
  if (std::system(office.c_str()) != 0 || std::system(grade.c_str()) != 0)
    throw std::runtime_error("a first run failed");
  for (auto _ : state) {
    SideBySide t = timeSideBySide({{}, [&] { (void)std::system(grade.c_str()); }},
                                  {{}, [&] { (void)std::system(office.c_str()); }}, 1.0, 3);
    state.counters["grade_ms_per_file"] = t.medianA * 1e3 / kOfficeFiles;
    state.counters["office_ms_per_file"] = t.medianB * 1e3 / kOfficeFiles;
    state.counters["office_per_grade"] = t.ratio();
  }
}

}  // namespace

void registerGradeBenchmarks() {
  for (int numero : {704, 708, 711, 716})
    registerGuarded("GradeFileCost/" + std::to_string(numero), gradeFileCost, numero)
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(1);
  for (unsigned jobs : {2u, 4u, 8u})
    registerGuarded("GradeJobs/" + std::to_string(jobs), gradeJobs, jobs)->Unit(benchmark::kMillisecond)->Iterations(1);
  registerGuarded("GradeAgainstOffice", gradeAgainstOffice)->Unit(benchmark::kMillisecond)->Iterations(1);
}

}  // namespace k58627::bench
