#include "player/Grader.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <system_error>

#include "automation/AutomationError.h"
#include "automation/Call.h"
#include "automation/Platform.h"
#include "automation/Text.h"
#include "automation/Utf8Path.h"
#include "player/Parser.h"
#include "player/Runner.h"
#include "player/ScriptError.h"
#include "player/Session.h"
#include "standin/word/WordErrors.h"
#include "standin/word/model/ModelError.h"
#include "standin/word/model/io/DocumentFormat.h"

namespace k58627::player {

namespace {

namespace fs = std::filesystem;

constexpr int32_t kDoNotSaveChanges = 0;
constexpr const char* kHasPassword = "it has a password to open";
// The name of a learner's frames page in the working folder.
constexpr const char* kBesideName = "Page du stagiaire.mht";

// Writes the bytes of source over the file at target, in place: never
// truncated to nothing (ext4 then puts the file on the disk at once, its guard
// against losing a rewrite) and no new file made (every file made on the disk
// waits for the file system's one list of free entries, which every process
// of the machine shares: the jobs of a grading among them). A file not there
// (a frames page opened beside) is made.
std::optional<std::string> writeOver(const std::string& target, const std::string& source) {
  std::ifstream in(pathFromUtf8(source), std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (!in.good() && !in.eof()) return std::string("cannot be read");
  std::error_code ec;
  const auto mode = fs::exists(pathFromUtf8(target), ec) ? std::ios::in | std::ios::out : std::ios::out;
  std::fstream out(pathFromUtf8(target), std::ios::binary | mode);
  if (!out || !out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !out.flush())
    return std::string("cannot be copied to the working folder");
  out.close();
  fs::resize_file(pathFromUtf8(target), bytes.size(), ec);
  if (ec) return "cannot be copied to the working folder: " + ec.message();
  return std::nullopt;
}

}  // namespace

std::optional<std::string> gradedFileName(int32_t question) {
  static const std::map<int32_t, std::string> names = {
      {701, "Réponses.doc"},    {702, "Association.doc"}, {703, "Association.doc"}, {704, "Association.doc"},
      {706, "Association.mht"}, {707, "Cadre.mht"},       {708, "Bénévoles.doc"},   {709, "Bénévoles.doc"},
      {710, "Bénévoles.doc"},   {711, "Bénévoles.doc"},   {712, "Bénévoles.doc"},   {713, "Bénévoles.doc"},
      {715, "Formulaire.dot"},  {716, "Formulaire.dot"}};
  auto found = names.find(question);
  if (found == names.end()) return std::nullopt;
  return found->second;
}

bool opensBeside(int32_t question) { return question == 706 || question == 707; }

std::optional<std::string> refusalReason(int32_t question) {
  if (question == 705)
    return "exercise 705 cannot be graded from a file: its check reads only where and under which name the "
           "document was saved, which no file holds";
  if (question == 714)
    return "exercise 714 cannot be graded from a file: its check reads a setting of the word processor (the "
           "workgroup templates folder), which no file holds";
  return std::nullopt;
}

// One desktop with its session (the module, the working folder), kept for
// the files that follow while nothing went wrong.
struct Grader::Desk {
  explicit Desk(const HostSetup& setup) : stage(setup.makeStage()), session(*stage, setup.makeModule, options(setup)) {
    session.useTemporaryFolder();
  }
  ~Desk() { session.finish(); }

  static SessionOptions options(const HostSetup& setup) {
    SessionOptions so;
    so.courseFolder = setup.courseFolder;
    so.language = setup.language;
    return so;
  }

  // Runs a statement of the host or of the player; the failure, if any.
  std::optional<std::string> run(const std::string& text) {
    Statement s = parseStatement(text);
    s.file = "grade";
    Outcome o = session.run(s);
    if (o.ok()) return std::nullopt;
    return o.message;
  }

  std::unique_ptr<Stage> stage;
  Session session;
};

Grader::Grader(const HostSetup& setup) : setup_(setup) {}

Grader::~Grader() = default;

void Grader::discardDesk() { desk_.reset(); }

void Grader::makeCurrent() {
  if (desk_) setCurrentPlatform(desk_->stage->platform());
}

std::optional<std::string> Grader::setUp(int32_t question) {
  try {
    if (!desk_) desk_ = std::make_unique<Desk>(setup_);
  } catch (const ScriptError& e) {
    return "the desktop cannot be started: " + e.describe();
  }
  const std::string q = std::to_string(question);
  if (auto failure = desk_->run("deliver " + q)) return "the exercise cannot be set up: " + *failure;
  if (auto failure = desk_->run("InitQuestion " + q)) return "the exercise cannot be set up: " + *failure;
  return std::nullopt;
}

// The working document closes unsaved; the learner's file is copied over it
// and opened from there, under the working file's name. A frames page is
// opened beside the working page instead, under a name of its own: the set-up
// leaves the page open, which the module's own check wants.
std::optional<std::string> Grader::placeFile(int32_t question, const std::string& name, const std::string& file,
                                             const std::optional<std::string>& password) {
  DispatchPtr word = desk_->session.learnerWord();
  if (!word) return std::string("the exercise's set-up left no word processor running");
  std::string path;
  try {
    Auto document = Auto(word).get("Documents").get("Item", name);
    if (opensBeside(question)) {
      path = document.get("Path").str() + std::string(kPathSeparator) + kBesideName;
    } else {
      path = document.get("FullName").str();
      document.call("Close", named("SaveChanges", kDoNotSaveChanges));
    }
  } catch (const AutomationError& e) {
    return "the exercise's set-up left no document " + name + " open: " + e.description();
  }
  if (auto failure = writeOver(path, file)) return failure;
  try {
    if (password) {
      Auto(word).get("Documents").call("Open", named("FileName", path), named("PasswordDocument", *password));
    } else {
      Auto(word).get("Documents").call("Open", named("FileName", path));
    }
  } catch (const AutomationError& e) {
    if (e.number() == standin::word::errnum::WrongPassword)
      return password ? std::string("the password given is not its password to open") : std::string(kHasPassword);
    return "the word processor cannot open it: " + e.description();
  }
  return std::nullopt;
}

bool Grader::closeEverything() {
  DispatchPtr word = desk_->session.learnerWord();
  if (!word) return true;
  try {
    Auto(word).get("Documents").call("Close", named("SaveChanges", kDoNotSaveChanges));
    return true;
  } catch (const AutomationError&) {
    return false;
  }
}

GradeResult Grader::grade(int32_t question, const std::string& file, const std::optional<std::string>& password) {
  GradeResult result;
  result.file = file;
  const auto name = gradedFileName(question);
  if (!name) {
    result.problem = refusalReason(question).value_or("no such exercise");
    return result;
  }
  std::error_code ec;
  if (!fs::is_regular_file(pathFromUtf8(file), ec)) {
    result.problem = fs::exists(pathFromUtf8(file), ec) ? "not a file" : "no such file";
    return result;
  }
  // Read first, before any set-up: a file that is no document the word
  // processor reads is named at once, and one with a password to open is never
  // opened without it. An encrypted package is left to the word processor when
  // a password was given for it.
  try {
    const bool hasPassword = standin::word::readDocumentFileInAnyFormat(file).document.hasPassword();
    if (hasPassword && !password) {
      result.problem = kHasPassword;
      return result;
    }
  } catch (const standin::word::ModelError& e) {
    if (!password) {
      const auto* fileError = dynamic_cast<const standin::word::DocumentFileError*>(&e);
      result.problem = fileError ? fileError->problem() : std::string(e.what());
      return result;
    }
  }
  if (auto failure = setUp(question)) {
    discardDesk();
    result.problem = *failure;
    return result;
  }
  if (auto failure = placeFile(question, *name, file, password)) {
    discardDesk();
    result.problem = *failure;
    return result;
  }
  if (auto failure = desk_->run("TestePoint")) {
    discardDesk();
    result.problem = "the check failed: " + *failure;
    return result;
  }
  result.verdict = desk_->session.lastVerdict();
  if (!result.verdict) result.problem = "the check gave no verdict";
  // The close-down belongs to the exercise; then nothing of this file may stay
  // open for the next one (a frames page opened beside is no working file,
  // which the next set-up would close). When either fails, the next file gets a
  // fresh desktop, and this file's verdict stands.
  if (desk_->run("Fermer") || !closeEverything()) discardDesk();
  return result;
}

}  // namespace k58627::player
