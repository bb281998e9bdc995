#include "player/Session.h"

#include <cctype>
#include <filesystem>
#include <system_error>

#include "automation/Call.h"
#include "automation/ScopeExit.h"
#include "automation/Text.h"
#include "automation/Utf8Path.h"
#include "player/ComplementView.h"
#include "player/ScriptError.h"
#include "player/TemporaryFolder.h"
#include "player/Translation.h"

namespace fs = std::filesystem;

namespace k58627::player {

namespace {

Outcome located(Outcome o, const Statement& s) {
  o.file = s.file;
  o.line = s.line;
  o.text = s.text();
  return o;
}

std::string describeError(const AutomationError& e) {
  std::string out = "error " + std::to_string(e.number());
  if (!e.source().empty()) out += " from " + showValue(Variant(e.source()));
  if (!e.description().empty()) out += ": " + e.description();
  return out;
}

}  // namespace

Session::Session(Stage& stage, ModuleFactory factory, SessionOptions options)
    : stage_(stage), factory_(std::move(factory)), options_(std::move(options)), evaluator_(*this) {}

Session::~Session() { removeTemporaryFolder(); }

Outcome Session::run(const Statement& s, bool errorMayFollow) {
  if (pending_ && !(s.kind == Statement::Kind::Directive && s.keyword == "expect" && s.word == "error")) {
    Outcome o = pendingAt_;
    pending_.reset();
    return o;
  }
  Outcome outcome;
  try {
    execute(s);
  } catch (const AutomationError& e) {
    outcome.status = Outcome::Status::Failed;
    outcome.message = namingCourseFiles("unexpected " + describeError(e));
    if (options_.showErrors) say("    " + failureText(namingCourseFiles(describeError(e)), options_.language));
    if (errorMayFollow) {
      pending_ = e;
      pendingAt_ = located(outcome, s);
      outcome = Outcome{};
    }
  } catch (const ExpectationFailure& f) {
    outcome.status = Outcome::Status::Failed;
    outcome.message = f.message;
    outcome.expected = f.expected;
    outcome.actual = f.actual;
  } catch (const ScriptError& e) {
    outcome.status = Outcome::Status::ScriptFault;
    outcome.message = e.message();
    if (!e.offending().empty() && e.offending() != s.text()) outcome.message += ": " + e.offending();
  } catch (const std::exception& e) {
    // A fault of the stand-in or of the player itself: reported, never a crash.
    outcome.status = Outcome::Status::Failed;
    outcome.message = std::string("internal failure: ") + e.what();
  }
  printTrace();
  return outcome.ok() ? outcome : located(outcome, s);
}

void Session::execute(const Statement& s) {
  switch (s.kind) {
    case Statement::Kind::Directive:
      directive(s);
      break;
    case Statement::Kind::HostCall:
      hostCall(s);
      break;
    case Statement::Kind::Assign:
    case Statement::Kind::Call:
      evaluator_.execute(s);
      break;
  }
}

Outcome Session::finish() {
  Outcome outcome;
  if (pending_) {
    outcome = pendingAt_;
    pending_.reset();
  }
  if (questionOpen_ && module_) {
    questionOpen_ = false;
    try {
      DispatchPtr application = hostApplication_.isObject() ? hostApplication_.toObject() : nullptr;
      withHostVariables(application, [&](DispatchPtr& app, int32_t& handle) { module_->Quitter(app, handle); });
    } catch (const AutomationError& e) {
      if (outcome.ok()) {
        outcome.status = Outcome::Status::Failed;
        outcome.message = "the host's Quitter at the end failed: " + describeError(e);
      }
    }
    printTrace();
  }
  removeTemporaryFolder();
  folderLock_.reset();
  return outcome;
}

namespace {

bool continuesAName(unsigned char c) { return std::isalnum(c) || c >= 0x80 || c == '_' || c == '-' || c == '~'; }

// Whether the path mentioned at [at, end) of message is the whole path there,
// not the start or the end of a longer one: "r.doc" is not in "r.docx" nor in
// "r.doc.bak", but is in "r.doc." that ends a sentence.
bool wholePathAt(const std::string& message, size_t at, size_t end) {
  if (at > 0) {
    const unsigned char before = static_cast<unsigned char>(message[at - 1]);
    if (continuesAName(before) || before == '.' || before == '/' || before == '\\') return false;
  }
  if (end == message.size()) return true;
  const unsigned char after = static_cast<unsigned char>(message[end]);
  if (continuesAName(after)) return false;
  if (after == '.' || after == '/' || after == '\\') {
    return end + 1 == message.size() || !continuesAName(static_cast<unsigned char>(message[end + 1]));
  }
  return true;
}

// Replaces each mention of path in message, as a whole path, by replacement.
void replacePathMentions(std::string& message, const std::string& path, const std::string& replacement) {
  for (size_t at = message.find(path); at != std::string::npos;) {
    if (wholePathAt(message, at, at + path.size())) {
      message.replace(at, path.size(), replacement);
      at = message.find(path, at + replacement.size());
    } else {
      at = message.find(path, at + 1);
    }
  }
}

}  // namespace

std::string Session::namingCourseFiles(std::string message) const {
  if (workFolder_.empty() || message.find(workFolder_) == std::string::npos) return message;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(pathFromUtf8(workFolder_), ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    auto original = delivered_.find(fileIdentity(it->path()));
    if (original == delivered_.end()) continue;
    const std::string copy = utf8FromPath(it->path());
    const std::string named = original->second + " (as " + utf8FromPath(it->path().filename()) + ")";
    replacePathMentions(message, copy, named);
  }
  return message;
}

socle::AbstractModule& Session::module() {
  if (!module_) {
    module_ = factory_(stage_);
    if (!module_) throw ScriptError("the module could not be created");
  }
  return *module_;
}

// --- host calls ---

void Session::hostCall(const Statement& s) {
  const std::vector<Arg> args = evaluator_.arguments(s.args);
  if (s.keyword == "InitQuestion") {
    initQuestion(s, args);
  } else if (s.keyword == "TestePoint") {
    requireArguments(s.keyword, args, 0, 0);
    module().TestePoint();
    readVerdict(s);
  } else if (s.keyword == "Fermer") {
    requireArguments(s.keyword, args, 0, 0);
    module().Fermer();
  } else if (s.keyword == "Quitter") {
    requireArguments(s.keyword, args, 0, 0);
    DispatchPtr application = hostApplicationObject();
    questionOpen_ = false;
    withHostVariables(application, [&](DispatchPtr& app, int32_t& handle) { module().Quitter(app, handle); });
  }
}

void Session::requireArguments(const std::string& call, const std::vector<Arg>& args, size_t min, size_t max) {
  if (args.size() < min || args.size() > max)
    throw ScriptError(call + " takes " +
                      (min == max ? std::to_string(min) : std::to_string(min) + " to " + std::to_string(max)) +
                      " argument(s)");
  for (const auto& a : args)
    if (!a.name.empty()) throw ScriptError(call + " takes positional arguments only", a.name);
}

void Session::initQuestion(const Statement& s, const std::vector<Arg>& args) {
  requireArguments(s.keyword, args, 1, 3);
  if (!args[0].value.isNumeric()) throw ScriptError("InitQuestion needs an exercise number", s.text());
  const int32_t number = args[0].value.toInt32();
  const std::string folder = args.size() > 1 && !args[1].value.isMissing() ? args[1].value.toString() : workFolder_;
  if (folder.empty()) throw ScriptError("no working folder: set one with the folder directive first");
  const Variant models = args.size() > 2 ? args[2].value : Variant::missing();
  DispatchPtr application = hostApplicationObject();
  question_ = number;
  lastVerdict_.reset();
  questionOpen_ = false;
  auto& host = module();
  withHostVariables(application,
                    [&](DispatchPtr& app, int32_t& handle) { host.InitQuestion(number, folder, app, handle, models); });
  questionOpen_ = true;
}

DispatchPtr Session::hostApplicationObject() const {
  if (!hostApplication_.isObject()) throw ScriptError("HostApplication holds no object reference");
  return hostApplication_.toObject();
}

void Session::withHostVariables(DispatchPtr application,
                                const std::function<void(DispatchPtr& app, int32_t& handle)>& call) {
  int32_t handle = hostHandle_.toInt32();
  // By reference: what the module wrote, also before it failed, stays with the host.
  const ScopeExit writeBack([&] {
    hostApplication_ = Variant(application);
    hostHandle_ = Variant(handle);
  });
  call(application, handle);
}

void Session::readVerdict(const Statement& s) {
  auto& host = module();
  Verdict v;
  v.question = question_;
  v.general = host.ErreurGenerale();
  v.cause = host.CauseErreur();
  v.bravoNuance = !v.general && host.BravoNuance();
  v.message = verdictMessage(question_, v.cause, v.general, options_.language);
  lastVerdict_ = v;
  if (options_.showVerdicts) {
    say("    " + std::to_string(s.line) + ": CauseErreur " + showValue(Variant(v.cause)) + ", ErreurGenerale " +
        (v.general ? "True" : "False") + ": " + v.message);
  }
  if (options_.onVerdict) options_.onVerdict(v, s);
}

// --- names ---

Variant Session::name(const std::string& name, std::vector<Arg>& args, bool hasParens, CallKind kind) {
  std::string key = lowerText(name);
  auto noArgs = [&] {
    if (hasParens || !args.empty()) throw ScriptError(name + " takes no arguments", name);
    if (kind == CallKind::Put) throw ScriptError(name + " cannot be assigned", name);
  };
  if (key == "workdir") {
    noArgs();
    return Variant(workFolder_);
  }
  if (key == "hostapplication" || key == "hosthandle") {
    noArgs();
    return key == "hostapplication" ? hostApplication_ : hostHandle_;
  }
  if (auto it = variables_.find(key); it != variables_.end()) {
    if (!hasParens && args.empty() && kind != CallKind::Put) return it->second.second;
    // A variable holding an object, with arguments: its default member (doc.Bookmarks(1)).
    if (!it->second.second.isObject()) throw ScriptError(name + " holds no object", name);
    return it->second.second.toObject()->invokeById(kDispIdValue, kind, args);
  }
  if (key == "causeerreur" || key == "erreurgenerale" || key == "bravonuance" || key == "complement") {
    noArgs();
    auto& host = module();
    if (key == "causeerreur") return Variant(host.CauseErreur());
    if (key == "erreurgenerale") return Variant(host.ErreurGenerale());
    if (key == "bravonuance") return Variant(host.BravoNuance());
    return Variant(std::static_pointer_cast<Dispatch>(std::make_shared<ComplementView>(host.Complement())));
  }
  if (key == "createobject" || key == "getobject") {
    if (kind == CallKind::Put) throw ScriptError(name + " cannot be assigned", name);
    std::string className = args.empty() ? "" : args.back().value.isMissing() ? "" : args.back().value.toString();
    if (className.empty()) throw ScriptError(name + " needs a class name", name);
    auto platform = stage_.platform();
    return Variant(key == "createobject" ? platform->CreateObject(className) : platform->GetRunningObject(className));
  }
  if (key == "word") {
    noArgs();
    return Variant(learnerWord());
  }
  if (key == "excel") {
    noArgs();
    return Variant(stage_.platform()->GetRunningObject("Excel.application.11"));
  }
  if (key == "modelsdir") {
    noArgs();
    return Variant(Auto(learnerWord()).get("Options").get("DefaultFilePath", int32_t(2)).str() +
                   std::string(kPathSeparator) + "Tavo Modèles" + std::string(kPathSeparator));
  }
  DispatchPtr word = learnerWord();
  if (!word) throw ScriptError("unknown name (no word processor is running to ask)", name);
  return invokeOn(word, name, kind, args);
}

void Session::assign(const std::string& name, Variant value) {
  std::string key = lowerText(name);
  if (key == "hostapplication") {
    if (!value.isObject()) throw ScriptError("HostApplication takes an object reference (or Nothing)", name);
    hostApplication_ = std::move(value);
  } else if (key == "hosthandle") {
    if (!value.isNumeric()) throw ScriptError("HostHandle takes a whole number", name);
    hostHandle_ = Variant(value.toInt32());
  } else if (key == "workdir" || key == "modelsdir" || key == "causeerreur" || key == "erreurgenerale" ||
             key == "bravonuance" || key == "complement" || key == "word" || key == "excel") {
    throw ScriptError(name + " cannot be assigned", name);
  } else {
    variables_[key] = {name, std::move(value)};
  }
}

DispatchPtr Session::learnerWord() {
  if (hostApplication_.isObject() && !hostApplication_.isNothing()) return hostApplication_.toObject();
  return stage_.runningWord();
}

// --- output ---

void Session::say(const std::string& line) {
  if (options_.out) *options_.out << line << "\n";
}

void Session::printTrace() {
  if (!tracing_) return;
  for (const auto& call : stage_.takeTrace()) say("    · " + call);
}

// --- working folder ---

void Session::useTemporaryFolder() {
  std::string pattern;
  if (temporaryFolder_.empty()) {
    temporaryFolder_ = pattern = makeTemporaryFolder("k58627-session");
  } else {
    // Keep one folder to clean up: nest the new one in the first.
    pattern = temporaryFolder_ + std::string(kPathSeparator) + std::to_string(++temporaryCount_);
    fs::create_directories(pathFromUtf8(pattern));
  }
  workFolder_ = pattern + std::string(kPathSeparator);
}

void Session::removeTemporaryFolder() {
  if (temporaryFolder_.empty()) return;
  removeFolderTree(temporaryFolder_);
  temporaryFolder_.clear();
}

std::string Session::resolveInWorkFolder(const std::string& path) const {
  if (path.empty() || pathFromUtf8(path).is_absolute()) return path;
  return workFolder_ + path;
}

}  // namespace k58627::player
