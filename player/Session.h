#pragma once
// Session: one run of the host with its learner. It owns the host's side (the
// module, created once through the factory, and the host's two in-and-out
// variables HostApplication and HostHandle), the script's variables, the
// working folder, and it runs statements one at a time:
//
//  - host calls (InitQuestion, TestePoint, Fermer, Quitter) go to the module,
//    HostApplication and HostHandle passed by reference; after TestePoint the
//    verdict is read the way the host reads it;
//  - learner statements go through automation to the word processor the
//    host holds (or the one running), see Evaluator;
//  - directives deliver files, act on the desktop and state expectations.
//
// A failure of an automation or host call is an error of that statement; it
// is expected when an `expect error` statement comes next, and ends the run
// otherwise. Only the player turns failures into messages: run() never throws.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "automation/AutomationError.h"
#include "host/AbstractModule.h"
#include "player/Evaluator.h"
#include "player/FolderLock.h"
#include "player/HostMessages.h"
#include "player/Stage.h"
#include "player/Syntax.h"

namespace k58627::player {

// A file's identity on disk (device and file number), kept by a rename; none
// where the file system gives no file numbers.
struct FileIdentity {
  uint64_t device = 0;
  uint64_t number = 0;
  auto operator<=>(const FileIdentity&) const = default;
};
std::optional<FileIdentity> fileIdentity(const std::filesystem::path& file);

// Creates the module the host drives (once per session).
using ModuleFactory = std::function<std::shared_ptr<socle::AbstractModule>(Stage&)>;

// The verdict as the host reads it after a TestePoint.
struct Verdict {
  int32_t question = 0;
  std::string cause;     // CauseErreur
  bool general = false;  // ErreurGenerale
  bool bravoNuance = false;
  std::string message;  // the host's message for it
};

// What running a statement came to.
struct Outcome {
  enum class Status { Ok, Failed, ScriptFault };
  Status status = Status::Ok;
  std::string message;                  // what went wrong
  std::optional<std::string> expected;  // for a failed expectation
  std::optional<std::string> actual;
  std::string file;  // where: the statement at fault
  int line = 0;
  std::string text;

  bool ok() const { return status == Status::Ok; }
};

struct SessionOptions {
  std::string courseFolder;              // where deliver finds the course files
  Language language = Language::French;  // of the host's messages
  std::ostream* out = nullptr;           // print, trace and verdict lines; null: silent
  bool showVerdicts = false;             // print each verdict as the host reads it
  bool showErrors = false;               // print each failure of a host call as it happens
  std::function<void(const std::string& caseName, const Statement&)> onCase;
  std::function<void(const Verdict&, const Statement&)> onVerdict;
};

class Session : private Scope {
 public:
  Session(Stage& stage, ModuleFactory factory, SessionOptions options);
  ~Session() override;
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Runs one statement. errorMayFollow: the next statement is an `expect
  // error`, so that a failure of this one is kept for it instead of ending the run.
  Outcome run(const Statement& statement, bool errorMayFollow = false);

  // Ends the session: a failure kept for an `expect error` that never came is
  // reported; when a question was set up and Quitter not called since, the
  // host leaves (Quitter); the temporary working folder is removed and a
  // working folder given by the script is released (see FolderLock).
  Outcome finish();

  // The working folder, ending with the separator ("" until one is set).
  const std::string& workFolder() const { return workFolder_; }
  // Makes a fresh temporary working folder (removed by finish).
  void useTemporaryFolder();
  const std::optional<Verdict>& lastVerdict() const { return lastVerdict_; }
  int32_t currentQuestion() const { return question_; }
  // The word processor the learner works in: HostApplication when it holds
  // an object, else the running instance; null when there is none.
  DispatchPtr learnerWord();
  Evaluator& evaluator() { return evaluator_; }
  Stage& stage() { return stage_; }

 private:
  // Scope
  Variant name(const std::string& name, std::vector<Arg>& args, bool hasParens, CallKind kind) override;
  void assign(const std::string& name, Variant value) override;

  void execute(const Statement& s);
  // The host's calls: InitQuestion, TestePoint, Fermer, Quitter.
  void hostCall(const Statement& s);
  // ScriptError unless the call has min to max arguments, all positional.
  static void requireArguments(const std::string& call, const std::vector<Arg>& args, size_t min, size_t max);
  void initQuestion(const Statement& s, const std::vector<Arg>& args);
  // HostApplication's object (Nothing allowed); ScriptError when it holds no object reference.
  DispatchPtr hostApplicationObject() const;
  // Calls with HostApplication and HostHandle passed by reference: what the
  // call leaves in them is written back, also when it fails.
  void withHostVariables(DispatchPtr application, const std::function<void(DispatchPtr& app, int32_t& handle)>& call);
  void readVerdict(const Statement& s);
  void directive(const Statement& s);
  void expectation(const Statement& s);
  void expectError(const Statement& s);
  void expectFile(const Statement& s);
  void expectWindow(const Statement& s);
  Platform& desktop();
  WindowHandle findWindow(const Statement& s);
  std::string describeWindow(const Statement& s);
  void expectValue(const Statement& s);
  void deliver(const Statement& s);
  void deliverExercise(int32_t question, const std::string& written);
  void requireDeliverable(const std::filesystem::directory_entry& source) const;
  void deliverFile(const std::filesystem::path& source, const std::filesystem::path& target);
  std::string insideWorkFolder(const std::string& path) const;
  void setFolder(const Statement& s);
  socle::AbstractModule& module();
  DispatchPtr applicationArgument(const Statement& s);
  std::string pathArgument(const Expr& e);
  std::string resolveInWorkFolder(const std::string& path) const;
  // The message with each delivered copy named by its course file.
  std::string namingCourseFiles(std::string message) const;
  void printTrace();
  void say(const std::string& line);
  void removeTemporaryFolder();

  Stage& stage_;
  ModuleFactory factory_;
  SessionOptions options_;
  Evaluator evaluator_;
  std::shared_ptr<socle::AbstractModule> module_;
  Variant hostApplication_ = Variant::nothing();
  Variant hostHandle_ = Variant(int32_t(-1));
  std::map<std::string, std::pair<std::string, Variant>> variables_;  // by lowered name
  std::string workFolder_;
  std::unique_ptr<FolderLock> folderLock_;  // on a working folder given by the script
  // The course file each delivered copy came from, by the copy's identity on
  // disk (which a rename keeps: the module gives copies their working names),
  // so that messages name the course file rather than a copy gone after the run.
  std::map<std::optional<FileIdentity>, std::string> delivered_;
  std::string temporaryFolder_;
  int temporaryCount_ = 0;
  int32_t question_ = 0;
  bool questionOpen_ = false;  // the last InitQuestion succeeded and Quitter was not called since
  bool tracing_ = false;
  std::optional<Verdict> lastVerdict_;
  // A failure kept for the `expect error` that follows.
  std::optional<AutomationError> pending_;
  Outcome pendingAt_;
};

// Thrown by expectations that do not hold; Session turns it into an Outcome.
struct ExpectationFailure {
  std::string message;
  std::string expected;
  std::string actual;
};

}  // namespace k58627::player
