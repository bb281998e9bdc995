// The directives of the session language: the working folder, deliveries,
// desktop actions, output and expectations.
#include <chrono>
#include <filesystem>
#include <system_error>
#include <thread>

#include "automation/Text.h"
#include "automation/Utf8Path.h"
#include "player/FolderLock.h"
#include "player/ScriptError.h"
#include "player/Session.h"
#include "player/TemporaryFolder.h"

namespace fs = std::filesystem;

namespace k58627::player {

namespace {

// A course file of the exercise: one digit, "5862", the number, an extension
// ("05862701.doc", "15862701.doc").
bool isCourseFileOf(const std::string& name, int32_t question) {
  std::string number = std::to_string(question);
  return name.size() > 9 && name[0] >= '0' && name[0] <= '9' && name.compare(1, 4, "5862") == 0 &&
         name.compare(5, 3, number) == 0 && name[8] == '.';
}

constexpr const char* kEscapeKey = "{ESC}";

std::string errorText(int32_t number, const std::string* source, const std::string* description) {
  std::string out = "error " + std::to_string(number);
  if (source) out += ", Source " + showValue(Variant(*source));
  if (description) out += ", Description " + showValue(Variant(*description));
  return out;
}

}  // namespace

void Session::directive(const Statement& s) {
  const std::string& k = s.keyword;
  if (k == "folder") {
    setFolder(s);
  } else if (k == "deliver") {
    deliver(s);
  } else if (k == "expect") {
    expectation(s);
  } else if (k == "case") {
    if (options_.onCase) options_.onCase(s.word, s);
  } else if (k == "print") {
    std::string line;
    for (const auto& a : evaluator_.arguments(s.args)) {
      if (!line.empty()) line += " ";
      line += a.value.kind() == Variant::Kind::String ? a.value.toString() : showValue(a.value);
    }
    say(line);
  } else if (k == "trace") {
    tracing_ = s.word == "on";
    stage_.setTracing(tracing_);
    stage_.takeTrace();
  } else if (k == "kill") {
    stage_.kill(applicationArgument(s));
  } else if (k == "hide") {
    stage_.hide(applicationArgument(s));
  } else if (k == "dialog") {
    std::string title = s.args.empty() ? "Ouvrir" : evaluator_.evaluate(*s.args[0].value).toString();
    DispatchPtr word = learnerWord();
    if (!word) throw ScriptError("no word processor is running");
    stage_.openDialog(word, title);
  } else if (k == "prompt") {
    DispatchPtr word = learnerWord();
    if (!word) throw ScriptError("no word processor is running");
    stage_.setClosePrompt(word, s.word == "save"      ? ClosePrompt::Save
                                : s.word == "discard" ? ClosePrompt::Discard
                                                      : ClosePrompt::Cancel);
  } else if (k == "balloon") {
    Variant n = s.args.empty() ? Variant(int32_t(1)) : evaluator_.evaluate(*s.args[0].value);
    if (!n.isNumeric() || n.toInt32() < 0) throw ScriptError("balloon takes a number of child windows", s.text());
    stage_.showBalloon(n.toInt32());
  } else if (k == "readonly") {
    stage_.makeReadOnly(insideWorkFolder(pathArgument(*s.args[0].value)));
  } else if (k == "escape") {
    desktop().SendKeys(kEscapeKey, true);
  } else if (k == "close") {
    WindowHandle window = findWindow(s);
    if (window == 0) throw ExpectationFailure{"no window to close", "a window " + describeWindow(s), "none"};
    desktop().SendMessageA(window, win::kWmClose, 0, 0);  // what a click on the close box sends
  } else if (k == "start") {
    std::optional<std::string> workbook;
    if (s.extra) workbook = resolveInWorkFolder(pathArgument(*s.extra));
    stage_.startExcel(workbook);
  } else {
    throw ScriptError("unknown directive", k);
  }
}

DispatchPtr Session::applicationArgument(const Statement& s) {
  if (s.args.empty()) {
    DispatchPtr word = learnerWord();
    if (!word) throw ScriptError("no word processor is running");
    return word;
  }
  Variant v = evaluator_.evaluate(*s.args[0].value);
  if (!v.isObject() || v.isNothing()) throw ScriptError("expected an application object", s.args[0].value->text());
  return v.toObject();
}

std::string Session::pathArgument(const Expr& e) {
  Variant v = evaluator_.evaluate(e);
  if (v.kind() != Variant::Kind::String || v.toString().empty()) throw ScriptError("expected a path", e.text());
  return v.toString();
}

void Session::setFolder(const Statement& s) {
  if (s.args.empty()) {
    useTemporaryFolder();
    return;
  }
  std::string path = pathArgument(*s.args[0].value);
  std::error_code ec;
  fs::create_directories(pathFromUtf8(path), ec);
  if (ec) throw ScriptError("cannot make the working folder: " + ec.message(), path);
  if (!fs::is_directory(pathFromUtf8(path), ec)) throw ScriptError("the working folder is not a folder", path);
  std::string absolute = utf8FromPath(fs::absolute(pathFromUtf8(path), ec).lexically_normal());
  while (absolute.size() > 1 && absolute.back() == kPathSeparatorChar) absolute.pop_back();
  // The session holds the folder until it ends or moves to another one.
  if (!folderLock_ || !fs::equivalent(pathFromUtf8(folderLock_->folder()), pathFromUtf8(absolute), ec)) {
    auto lock = std::make_unique<FolderLock>(absolute);
    folderLock_ = std::move(lock);
  }
  workFolder_ = absolute + std::string(kPathSeparator);
}

void Session::deliver(const Statement& s) {
  if (workFolder_.empty()) throw ScriptError("no working folder: set one with the folder directive first");
  Variant what = evaluator_.evaluate(*s.args[0].value);
  if (what.isNumeric()) {
    if (s.extra) throw ScriptError("deliver of an exercise takes no 'as'", s.text());
    deliverExercise(what.toInt32(), s.args[0].value->text());
    return;
  }
  if (what.kind() != Variant::Kind::String || what.toString().empty())
    throw ScriptError("deliver takes an exercise number or a file name", s.args[0].value->text());
  fs::path source = pathFromUtf8(what.toString());
  if (source.is_relative()) source = pathFromUtf8(options_.courseFolder) / source;
  std::error_code ec;
  requireDeliverable(fs::directory_entry(source, ec));
  std::string destination = s.extra ? pathArgument(*s.extra) : utf8FromPath(source.filename());
  deliverFile(source, pathFromUtf8(insideWorkFolder(destination)));
}

void Session::deliverExercise(int32_t question, const std::string& written) {
  std::error_code ec;
  int copied = 0;
  for (const auto& entry : fs::directory_iterator(pathFromUtf8(options_.courseFolder), ec)) {
    std::string name = utf8FromPath(entry.path().filename());
    if (!isCourseFileOf(name, question)) continue;
    requireDeliverable(entry);
    deliverFile(entry.path(), pathFromUtf8(workFolder_ + name));
    ++copied;
  }
  if (copied == 0)
    throw ScriptError("no course files for exercise " + std::to_string(question) + " in " + options_.courseFolder,
                      written);
}

// A course file must be a file: a folder or a link to nothing in its place
// is named now, rather than missed later by the module. The entry knows its own
// type (from its folder's listing, or from one look at it): only a link takes a
// look at what it leads to.
void Session::requireDeliverable(const fs::directory_entry& source) const {
  std::error_code ec;
  if (source.is_symlink(ec) && !source.exists(ec))
    throw ScriptError("cannot deliver: a symbolic link to a missing file", utf8FromPath(source.path()));
  if (source.is_directory(ec)) throw ScriptError("cannot deliver: a folder, not a file", utf8FromPath(source.path()));
  if (!source.is_regular_file(ec)) throw ScriptError("no such file to deliver", utf8FromPath(source.path()));
}

// Most targets are not there: the file is copied straight to its name, which
// the copy makes afresh and refuses should anything be there (a symbolic link,
// even one to nothing, included). Otherwise it is copied beside the target
// under a fresh name, then renamed over it: a symbolic link in the working
// folder is replaced, never written through, and so is a read-only file; what
// is not a file is refused. The copy refuses a name that
// exists, so the temporary file is always one this player made. Either way no
// half-copied file is left.
void Session::deliverFile(const fs::path& source, const fs::path& target) {
  std::error_code ec;
  fs::create_directories(target.parent_path(), ec);
  const auto failed = [&] {
    throw ScriptError("cannot deliver " + utf8FromPath(source) + ": " + ec.message(), utf8FromPath(target));
  };
  // Only a file (or a symbolic link, replaced itself) gives way to a course
  // file, read-only ones included as an installer replaces them; a folder, a
  // device, a pipe or a socket is left as it is.
  const fs::file_status there = fs::symlink_status(target, ec);
  if (fs::exists(there) && !fs::is_regular_file(there) && !fs::is_symlink(there)) {
    throw ScriptError("cannot deliver " + utf8FromPath(source) + ": something that is not a file is in its place",
                      utf8FromPath(target));
  }
  if (!fs::copy_file(source, target, fs::copy_options::none, ec) && ec != std::errc::file_exists) {
    std::error_code ignored;
    fs::remove(target, ignored);  // the copy's own: nothing was there before it
    failed();
  }
  if (ec) {
    fs::path temporary;
    for (int attempt = 0; attempt < 100; ++attempt) {
      temporary =
          target.parent_path() / pathFromUtf8("." + utf8FromPath(target.filename()) + ".k58627-" + randomNameSuffix());
      if (fs::copy_file(source, temporary, fs::copy_options::none, ec) || ec != std::errc::file_exists) break;
    }
    if (!ec) fs::rename(temporary, target, ec);
    if (ec) {
      std::error_code ignored;
      if (ec != std::errc::file_exists) fs::remove(temporary, ignored);
      failed();
    }
  }
  if (auto identity = fileIdentity(target)) delivered_[identity] = utf8FromPath(source);
}

// A path the player's own directives write to: relative ones start from the
// working folder; none may lead out of it, through ".." or a linked folder.
std::string Session::insideWorkFolder(const std::string& path) const {
  auto outside = [](const fs::path& inner, const fs::path& folder) {
    fs::path relative = inner.lexically_relative(folder);
    return relative.empty() || *relative.begin() == "..";
  };
  fs::path folder = pathFromUtf8(workFolder_).parent_path().lexically_normal();
  fs::path wanted = pathFromUtf8(resolveInWorkFolder(path)).lexically_normal();
  std::error_code ec;
  fs::path realFolder = fs::weakly_canonical(folder, ec);
  fs::path realParent = fs::weakly_canonical(wanted.parent_path(), ec);
  if (wanted.filename().empty() || outside(wanted, folder) || outside(realParent, realFolder))
    throw ScriptError("the player writes only inside the working folder", path);
  return utf8FromPath(wanted);
}

// --- expectations ---

void Session::expectation(const Statement& s) {
  if (s.word == "error") expectError(s);
  else if (s.word == "file")
    expectFile(s);
  else if (s.word == "window")
    expectWindow(s);
  else
    expectValue(s);
}

Platform& Session::desktop() {
  auto platform = stage_.platform();
  if (!platform) throw ScriptError("this stage has no desktop");
  return *platform;
}

// CLASS [CAPTION]: an empty class (or Empty) matches any class.
WindowHandle Session::findWindow(const Statement& s) {
  std::optional<std::string> className, caption;
  Variant c = evaluator_.evaluate(*s.args[0].value);
  if (!c.isEmpty() && !c.toString().empty()) className = c.toString();
  if (s.args.size() > 1) caption = evaluator_.evaluate(*s.args[1].value).toString();
  if (!className && !caption) throw ScriptError("a window is found by its class or its caption", s.text());
  return desktop().FindWindowA(className, caption);
}

std::string Session::describeWindow(const Statement& s) {
  std::string out = showValue(evaluator_.evaluate(*s.args[0].value));
  if (s.args.size() > 1) out += " " + showValue(evaluator_.evaluate(*s.args[1].value));
  return out;
}

void Session::expectWindow(const Statement& s) {
  const auto deadline = std::chrono::steady_clock::now() + stage_.windowSettleTime();
  WindowHandle window = 0;
  std::string actual;
  bool holds = false;
  for (;;) {
    window = findWindow(s);
    actual = window == 0 ? "missing" : desktop().IsWindowVisible(window) ? "visible" : "hidden";
    holds = s.trailing == "exists" ? window != 0 : s.trailing == actual;
    if (holds || std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (!holds)
    throw ExpectationFailure{"window " + describeWindow(s), s.trailing,
                             window != 0 && s.trailing == "missing" ? "exists" : actual};
}

void Session::expectError(const Statement& s) {
  auto args = evaluator_.arguments(s.args);
  if (!args[0].value.isNumeric()) throw ScriptError("expect error needs the error number first", s.text());
  int32_t number = args[0].value.toInt32();
  std::optional<std::string> source, description;
  size_t position = 0;
  for (size_t i = 1; i < args.size(); ++i) {
    std::string n = lowerText(args[i].name);
    if (n.empty()) n = ++position == 1 ? "source" : position == 2 ? "description" : "";
    if (n == "source") source = args[i].value.toString();
    else if (n == "description")
      description = args[i].value.toString();
    else
      throw ScriptError("expect error takes a number, a Source and a Description", s.text());
  }
  std::string expected = errorText(number, source ? &*source : nullptr, description ? &*description : nullptr);
  if (!pending_) throw ExpectationFailure{"the statement before did not fail", expected, "no error"};
  AutomationError e = *pending_;
  pending_.reset();
  bool holds =
      e.number() == number && (!source || e.source() == *source) && (!description || e.description() == *description);
  if (!holds)
    throw ExpectationFailure{
        "another error", expected,
        errorText(e.number(), source ? &e.source() : nullptr, description ? &e.description() : nullptr)};
}

void Session::expectFile(const Statement& s) {
  std::string path = resolveInWorkFolder(pathArgument(*s.args[0].value));
  bool exists = stage_.fileExists(path);
  std::string actual = !exists                                             ? "missing"
                       : s.trailing == "exists" || s.trailing == "missing" ? "exists"
                       : stage_.isReadOnly(path)                           ? "read-only"
                                                                           : "writable";
  if (actual != s.trailing) throw ExpectationFailure{"file " + path, s.trailing, actual};
}

void Session::expectValue(const Statement& s) {
  const Expr& e = *s.args[0].value;
  if (e.kind == Expr::Kind::Compare) {
    Variant actual = evaluator_.evaluate(*e.object);
    Variant expected = evaluator_.evaluate(*e.right);
    if (!compareValues(e.comparison, actual, expected)) {
      std::string wanted = e.comparison == Comparison::Equal ? showValue(expected)
                           : e.comparison == Comparison::NotEqual
                               ? "not " + showValue(expected)
                               : comparisonSymbol(e.comparison) + (" " + showValue(expected));
      throw ExpectationFailure{e.object->text(), wanted, showValue(actual)};
    }
    return;
  }
  Variant actual = evaluator_.evaluate(e);
  bool holds = actual.isObject() ? !actual.isNothing() : actual.toBool();
  if (!holds) throw ExpectationFailure{e.text(), "True", showValue(actual)};
}

}  // namespace k58627::player
