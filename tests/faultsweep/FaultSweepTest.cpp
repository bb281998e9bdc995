// The fault sweeps. The call sweep: for each exercise, a full host session is recorded once;
// then the session is run again once per recorded automation call, with that
// one call failing. Whatever fails, the host must only ever receive automation
// errors in the reporting format, the close-down must not raise, nothing
// outside the working and models folders may change, every document left on
// disk must be whole, and the exercise must start again cleanly afterwards.
//
// By default every kDefaultStep-th call is failed, which keeps the run short
// enough for every build; K58627_FAULT_SWEEP=full fails every call (see
// scripts/fault-sweep.sh), K58627_FAULT_SWEEP=<k> every k-th.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ErrorSource.h"
#include "HostSession.h"
#include "LearnerDocuments.h"
#include "TreeSnapshot.h"
#include "automation/FileFaults.h"
#include "support/HostCalls.h"
#include "support/StandInSession.h"

namespace k58627::testing {
namespace {

namespace fs = std::filesystem;

constexpr size_t kDefaultStep = 3;
constexpr int32_t kInjectedNumber = 4198;
const std::string kInjectedSource = "Panne simulée";
// Where the stand-in keeps each word processor instance it starts: a home folder
// "Word <n>" under the desktop's folder, made with its Documents, Templates and
// Startup folders when the instance starts. The models folder lies in Templates.
const std::regex kApplicationHome("bureau/Word [0-9]+(/(Documents|Templates|Startup))?");
const std::regex kModelsFolder("bureau/Word [0-9]+/Templates/Tavo Modèles");

std::string injectedDescription(size_t call) {
  return "La commande a échoué (panne simulée à l'appel " + std::to_string(call) + ")";
}

// The step a sweep takes: the variable's value, 1 for "full", else the default.
size_t stepFromEnvironment(const char* variable, size_t fallback) {
  const char* setting = std::getenv(variable);
  if (!setting || !*setting) return fallback;
  if (std::string(setting) == "full") return 1;
  const long step = std::strtol(setting, nullptr, 10);
  return step > 0 ? static_cast<size_t>(step) : fallback;
}

size_t sweepStep() { return stepFromEnvironment("K58627_FAULT_SWEEP", kDefaultStep); }

// With K58627_FAULT_SWEEP_TRACE set, one line per run: the call failed and what the host saw.
bool tracing() { return std::getenv("K58627_FAULT_SWEEP_TRACE") != nullptr; }

std::string outcomeOf(const HostSessionResult& result) {
  std::string text;
  for (const HostStep& step : result.steps) {
    if (step.error) {
      text += " " + step.name + "!" + std::to_string(step.error->number());
      for (const ReportingLevel& level : readSource(step.error->source()).levels) text += "<" + level.service;
    } else if (!step.value.empty()) {
      text += " " + step.name + "=" + step.value;
    }
  }
  return text;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += "\n    " + line;
  return text;
}

// The models folders made under the session's root, as full paths.
std::vector<std::string> modelsFolders(const std::string& root) {
  std::vector<std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_directory() && std::regex_match(entry.path().lexically_relative(root).string(), kModelsFolder)) {
      found.push_back(entry.path().string());
    }
  }
  return found;
}

// What the fault-free session did, and where its regions lie.
struct Reference {
  HostSessionResult session;
  std::vector<CallRecord> calls;  // one record per counted call when `aligned`
  bool aligned = false;
  std::string cause;
  std::string generale;
  // Calls numbered [skippedDisplayStart, InitQuestion's end) set the display and
  // activate the first document: each failing step there is skipped.
  std::optional<size_t> skippedDisplayStart;
  // Calls numbered [TestePoint's start, questionTestStart) check the environment:
  // a failure there is a general error, never a raised one.
  std::optional<size_t> questionTestStart;

  // "Document.Close(SaveChanges:=0) -> ok" for the numbered call, when known.
  std::string describeCall(size_t call) const {
    if (aligned && call >= 1 && call <= calls.size()) return calls[call - 1].toString();
    return "call " + std::to_string(call);
  }
  const CallRecord* record(size_t call) const {
    return aligned && call >= 1 && call <= calls.size() ? &calls[call - 1] : nullptr;
  }
};

// One session on a fresh stand-in, with its files delivered and the tree outside
// the working and models folders recorded before it starts.
class SweepRun {
 public:
  explicit SweepRun(int numero) : numero_(numero), host_(session_.desktop) {
    session_.deliverCourseFiles(numero);
    before_ = TreeSnapshot::take(session_.root, leftOut);
  }

  CallMonitor& monitor() { return *session_.desktop->monitor(); }
  HostSessionResult play() { return runHostSession(host_, monitor(), numero_, session_.workingFolder); }
  // The session with a learner who saves the active document after the set-up.
  HostSessionResult playWithLearnersSave() {
    return runHostSession(host_, monitor(), numero_, session_.workingFolder,
                          [this] { host_.word().get("ActiveDocument").call("Save"); });
  }
  StandInSession& session() { return session_; }

  // What changed outside the working and models folders since the run began.
  // Starting a word processor makes its home folders; that is the application's doing.
  std::vector<std::string> changesOutside() const {
    return before_.differencesTo(TreeSnapshot::take(session_.root, leftOut),
                                 [](const std::string& folder) { return std::regex_match(folder, kApplicationHome); });
  }
  std::vector<std::string> unreadableLeft() const {
    std::vector<std::string> problems = unreadableDocuments(session_.workingFolder);
    for (const std::string& folder : modelsFolders(session_.root)) {
      for (std::string& problem : unreadableDocuments(folder)) problems.push_back(std::move(problem));
    }
    return problems;
  }

  // The host delivers the files again and starts the exercise anew with the same
  // module; the exercise must start and give the reference verdict.
  std::vector<std::string> restart(const Reference& reference) {
    monitor().clearFaults();
    session_.deliverCourseFiles(numero_);
    std::vector<std::string> problems;
    const auto failure = failureOf([&] { host_.initQuestion(numero_, session_.workingFolder); });
    if (failure) {
      problems.push_back("InitQuestion after the fault failed: " + std::to_string(failure->number()) + " " +
                         failure->description() + " [" + failure->source() + "]");
    } else {
      try {
        host_.testePoint();
        const std::string cause = host_.cause();
        const std::string generale = host_.generale() ? "True" : "False";
        if (cause != reference.cause || generale != reference.generale) {
          problems.push_back("the restarted exercise gives CauseErreur \"" + cause + "\", ErreurGenerale " + generale +
                             " instead of \"" + reference.cause + "\", " + reference.generale);
        }
      } catch (const AutomationError& e) {
        problems.push_back("TestePoint after the restart failed: " + std::to_string(e.number()) + " " +
                           e.description());
      }
    }
    failureOf([&] { host_.fermer(); });
    failureOf([&] { host_.quitter(); });
    return problems;
  }

 private:
  int numero_;
  StandInSession session_;
  HostCalls host_;
  TreeSnapshot before_;

  // The working folder and the models folders are the module's to change.
  static bool leftOut(const std::string& folder) {
    return folder == "Travail" || std::regex_match(folder, kModelsFolder);
  }
};

// What reached the host in each step, judged against the failure injected at `call`.
std::vector<std::string> hostSideProblems(const HostSessionResult& result, size_t call) {
  std::vector<std::string> problems;
  for (const HostStep& step : result.steps) {
    if (step.foreignFailure) problems.push_back(step.name + ": not an automation error: " + *step.foreignFailure);
    if (!step.error) continue;
    const AutomationError& error = *step.error;
    const ReadSource source = readSource(error.source());
    const std::string shown = step.name + ": error " + std::to_string(error.number()) + " \"" + error.description() +
                              "\" [" + error.source() + "]";
    if (!source.wellFormed) problems.push_back(shown + ": the source text is not in the reporting format");
    for (const ReportingLevel& level : source.levels) {
      if (!isReportingService(level.className, level.service)) {
        problems.push_back(shown + ": reported by an unknown class or service " + level.className + "/" +
                           level.service);
      }
    }
    const bool injected = error.number() == kInjectedNumber && error.description() == injectedDescription(call);
    if (source.origin == kInjectedSource && !injected) {
      problems.push_back(shown + ": the injected failure lost its number or description");
    }
    if (injected && source.origin != kInjectedSource) {
      problems.push_back(shown + ": the injected failure lost its source text");
    }
  }
  if (result.step("Fermer").error) problems.push_back("Fermer raised an error");
  return problems;
}

// Regions whose treatment of a failure is fixed: skipped, turned into a general
// error, or reported under Quitter.
std::vector<std::string> regionProblems(const Reference& reference, const HostSessionResult& result, size_t call) {
  std::vector<std::string> problems;
  const HostStep& init = result.step("InitQuestion");
  if (reference.skippedDisplayStart && call >= *reference.skippedDisplayStart && call < init.endCall && init.error) {
    problems.push_back("a failing display step at the end of InitQuestion was not skipped");
  }
  const HostStep& test = result.step("TestePoint");
  if (reference.questionTestStart && call >= test.firstCall && call < *reference.questionTestStart &&
      call < test.endCall) {
    const std::string cause = result.step("CauseErreur").value;
    const std::string generale = result.step("ErreurGenerale").value;
    const CallRecord* record = reference.record(call);
    const bool windowStep = record && record->member == "WindowState" && record->kind == CallKind::Put;
    if (test.error) {
      problems.push_back("a failure while checking the environment reached the host from TestePoint");
    } else if (windowStep && (generale != reference.generale || cause != reference.cause)) {
      problems.push_back("a failing window step before the test was not skipped: CauseErreur \"" + cause + "\"");
    } else if (!windowStep && (generale != "True" || (cause != "%AL" && cause != "AN"))) {
      problems.push_back("a failure while checking the environment gave CauseErreur \"" + cause +
                         "\", ErreurGenerale " + generale + " instead of a general error");
    }
  }
  const HostStep& quitter = result.step("Quitter");
  if (call >= quitter.firstCall && call < quitter.endCall) {
    const ReadSource source = quitter.error ? readSource(quitter.error->source()) : ReadSource{};
    if (!quitter.error || source.levels.empty() || source.levels.front().className != "Module" ||
        source.levels.front().service != "Quitter" || source.origin != kInjectedSource) {
      problems.push_back("a failure in Quitter was not reported under Quitter");
    }
  }
  return problems;
}

Reference recordReference(int numero) {
  Reference reference;
  SweepRun run(numero);
  run.monitor().clearCalls();
  reference.session = run.play();
  reference.calls = run.monitor().calls();
  reference.aligned = reference.calls.size() == reference.session.callCount;
  reference.cause = reference.session.step("CauseErreur").value;
  reference.generale = reference.session.step("ErreurGenerale").value;

  std::vector<std::string> problems = hostSideProblems(reference.session, 0);
  for (const HostStep& step : reference.session.steps) {
    if (step.error) problems.push_back(step.name + " failed without any fault: " + step.error->description());
  }
  for (std::string& p : run.changesOutside()) problems.push_back(std::move(p));
  for (std::string& p : run.unreadableLeft()) problems.push_back(std::move(p));
  for (std::string& p : run.restart(reference)) problems.push_back(std::move(p));
  EXPECT_TRUE(problems.empty()) << "the session without faults:" << joined(problems);
  EXPECT_FALSE(modelsFolders(run.session().root).empty()) << "the session made no models folder";

  if (reference.aligned) {
    const HostStep& init = reference.session.step("InitQuestion");
    for (size_t call = init.firstCall; call < init.endCall; ++call) {
      const CallRecord& record = reference.calls[call - 1];
      if (record.member == "ShowStartupDialog" && record.kind == CallKind::Put) reference.skippedDisplayStart = call;
    }
    const HostStep& test = reference.session.step("TestePoint");
    for (size_t call = test.firstCall; call < test.endCall; ++call) {
      if (reference.calls[call - 1].member != "ShowAll") continue;
      for (size_t back = call; back > test.firstCall; --back) {
        if (reference.calls[back - 1].member == "Documents") {
          reference.questionTestStart = back;
          break;
        }
      }
      break;
    }
  }
  return reference;
}

class FaultSweep : public ::testing::TestWithParam<int> {};

TEST_P(FaultSweep, EveryFailingCallLeavesTheHostAndTheFilesSound) {
  const int numero = GetParam();
  if (StandInSession().deliverCourseFiles(numero).empty()) GTEST_SKIP() << "no course files for " << numero;
  const Reference reference = recordReference(numero);
  ASSERT_GT(reference.session.callCount, 0u);
  if (!reference.aligned) {
    std::cout << "[ sweep    ] " << numero << ": the trace does not match the call count; "
              << "region checks left out\n";
  }

  const size_t step = sweepStep();
  size_t runs = 0, handled = 0, reported = 0;
  for (size_t call = 1; call <= reference.session.callCount; call += step) {
    SweepRun run(numero);
    run.monitor().failCallNumber(call, AutomationError(kInjectedNumber, kInjectedSource, injectedDescription(call)));
    const HostSessionResult result = run.play();

    std::vector<std::string> problems = hostSideProblems(result, call);
    for (std::string& p : regionProblems(reference, result, call)) problems.push_back(std::move(p));
    for (std::string& p : run.changesOutside()) problems.push_back(std::move(p));
    for (std::string& p : run.unreadableLeft()) problems.push_back(std::move(p));
    for (std::string& p : run.restart(reference)) problems.push_back(std::move(p));

    if (tracing()) std::cout << "[ run      ] " << reference.describeCall(call) << ":" << outcomeOf(result) << "\n";
    ++runs;
    if (problems.empty()) {
      ++handled;
    } else if (++reported <= 20) {
      const HostStep* during = reference.session.stepOfCall(call);
      ADD_FAILURE() << numero << ", failing " << reference.describeCall(call) << " (call " << call << " of "
                    << reference.session.callCount << ", during " << (during ? during->name : "?")
                    << "):" << joined(problems);
    }
  }
  std::cout << "[ sweep    ] " << numero << ": " << reference.session.callCount << " automation calls, " << runs
            << " runs with one failing, " << handled << " faults handled\n";
  RecordProperty("runs", static_cast<int>(runs));
  RecordProperty("handled", static_cast<int>(handled));
  EXPECT_EQ(handled, runs);
}

// The file-fault sweep: the same cycle run once per file operation it makes
// (the stand-in's document and workbook files, and the desktop's Kill, SetAttr
// and Name), with that one operation failing as a full disk, an I/O error or a
// refused access would. By default every kDefaultFileStep-th operation is
// failed; K58627_FILE_FAULT_SWEEP=full (scripts/fault-sweep.sh) fails each.
constexpr size_t kDefaultFileStep = 5;
constexpr int kFileErrors[] = {ENOSPC, EIO, EACCES};

size_t fileSweepStep() { return stepFromEnvironment("K58627_FILE_FAULT_SWEEP", kDefaultFileStep); }

// The regular files under root, as paths relative to it.
std::set<std::string> filesUnder(const std::string& root) {
  std::set<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_regular_file()) files.insert(entry.path().lexically_relative(root).string());
  }
  return files;
}

// Files the stand-in writes beside a file it saves, until it puts it in place.
std::vector<std::string> temporaryFilesLeft(const std::set<std::string>& files) {
  std::vector<std::string> left;
  for (const std::string& file : files) {
    if (file.find(".saving-") != std::string::npos) left.push_back("temporary file left: " + file);
  }
  return left;
}

class FileFaultSweep : public ::testing::TestWithParam<int> {};

TEST_P(FileFaultSweep, EveryFailingFileOperationLeavesTheHostAndTheFilesSound) {
  const int numero = GetParam();
  if (StandInSession().deliverCourseFiles(numero).empty()) GTEST_SKIP() << "no course files for " << numero;
  // The verdict of the untouched exercise, which a restart must give again.
  Reference reference;
  {
    SweepRun untouched(numero);
    const HostSessionResult session = untouched.play();
    reference.cause = session.step("CauseErreur").value;
    reference.generale = session.step("ErreurGenerale").value;
  }
  std::set<std::string> kept;  // the files there before the cycle and still there after it
  NthFileOperationFails counting;
  {
    SweepRun run(numero);
    const std::set<std::string> before = filesUnder(run.session().root);
    HostSessionResult session;
    {
      ScopedFileFaults faults(counting);
      session = run.playWithLearnersSave();
    }
    for (const std::string& file : filesUnder(run.session().root)) {
      if (before.contains(file)) kept.insert(file);
    }
    EXPECT_FALSE(session.learnerError) << "the learner's save failed without any fault: "
                                       << session.learnerError->description();
    for (const HostStep& step : session.steps) {
      EXPECT_FALSE(step.error) << step.name << " failed without any fault: " << step.error->description();
    }
  }
  ASSERT_GT(counting.count(), 0u);

  const size_t step = fileSweepStep();
  size_t runs = 0, handled = 0, reported = 0;
  for (size_t operation = 1; operation <= counting.count(); operation += step) {
    const int error = kFileErrors[operation % std::size(kFileErrors)];
    SweepRun run(numero);
    NthFileOperationFails failing(operation, error);
    HostSessionResult result;
    {
      ScopedFileFaults faults(failing);
      result = run.playWithLearnersSave();
    }
    std::vector<std::string> problems = hostSideProblems(result, 0);
    // A set-up that failed may have left no document to save.
    const bool setUpFailed = result.step("InitQuestion").error.has_value();
    if (result.learnerError && !setUpFailed && result.learnerError->number() != 5096) {
      problems.push_back("the learner's failed save gave error " + std::to_string(result.learnerError->number()) + " " +
                         result.learnerError->description());
    }
    if (result.step("Quitter").error) problems.push_back("Quitter raised an error");
    const std::set<std::string> after = filesUnder(run.session().root);
    for (const std::string& file : kept) {
      if (!after.contains(file)) problems.push_back("lost " + file);
    }
    for (std::string& p : temporaryFilesLeft(after)) problems.push_back(std::move(p));
    for (std::string& p : run.unreadableLeft()) problems.push_back(std::move(p));
    for (std::string& p : run.restart(reference)) problems.push_back(std::move(p));
    if (tracing()) std::cout << "[ run      ] file operation " << operation << ":" << outcomeOf(result) << "\n";
    ++runs;
    if (problems.empty()) {
      ++handled;
    } else if (++reported <= 20) {
      const auto& seen = operation <= counting.seen().size() ? counting.seen()[operation - 1]
                                                             : NthFileOperationFails::Seen{FileOperation::Open, "?"};
      ADD_FAILURE() << numero << ", failing " << fileOperationName(seen.operation) << " " << seen.path << " with "
                    << std::strerror(error) << " (operation " << operation << " of " << counting.count()
                    << "):" << joined(problems);
    }
  }
  std::cout << "[ sweep    ] " << numero << ": " << counting.count() << " file operations, " << runs
            << " runs with one failing, " << handled << " faults handled\n";
  EXPECT_EQ(handled, runs);
}

INSTANTIATE_TEST_SUITE_P(Exercises, FileFaultSweep, ::testing::Range(701, 717),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param); });

INSTANTIATE_TEST_SUITE_P(Exercises, FaultSweep, ::testing::Range(701, 717),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param); });

}  // namespace
}  // namespace k58627::testing
