// The directives of the session language: the working folder, deliveries,
// desktop actions, output and expectations.
#include <filesystem>
#include <system_error>

#include "automation/Text.h"
#include "automation/Utf8Path.h"
#include "player/ScriptError.h"
#include "player/Session.h"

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
    stage_.setClosePrompt(word, s.word == "save" ? ClosePrompt::Save
                                : s.word == "discard" ? ClosePrompt::Discard
                                                       : ClosePrompt::Cancel);
  } else if (k == "balloon") {
    Variant n = s.args.empty() ? Variant(int32_t(1)) : evaluator_.evaluate(*s.args[0].value);
    if (!n.isNumeric() || n.toInt32() < 0) throw ScriptError("balloon takes a number of child windows", s.text);
    stage_.showBalloon(n.toInt32());
  } else if (k == "readonly") {
    stage_.makeReadOnly(resolveInWorkFolder(pathArgument(*s.args[0].value)));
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
  if (!v.isObject() || v.isNothing()) throw ScriptError("expected an application object", s.args[0].value->text);
  return v.toObject();
}

std::string Session::pathArgument(const Expr& e) {
  Variant v = evaluator_.evaluate(e);
  if (v.kind() != Variant::Kind::String || v.toString().empty()) throw ScriptError("expected a path", e.text);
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
  if (!fs::is_directory(pathFromUtf8(path))) throw ScriptError("cannot make the working folder", path);
  std::string absolute = utf8FromPath(fs::absolute(pathFromUtf8(path)).lexically_normal());
  while (absolute.size() > 1 && absolute.back() == kPathSeparatorChar) absolute.pop_back();
  workFolder_ = absolute + std::string(kPathSeparator);
}

void Session::deliver(const Statement& s) {
  if (workFolder_.empty()) throw ScriptError("no working folder: set one with the folder directive first");
  Variant what = evaluator_.evaluate(*s.args[0].value);
  std::error_code ec;
  if (what.isNumeric()) {
    if (s.extra) throw ScriptError("deliver of an exercise takes no 'as'", s.text);
    int32_t question = what.toInt32();
    int copied = 0;
    for (const auto& entry : fs::directory_iterator(pathFromUtf8(options_.courseFolder), ec)) {
      std::string name = utf8FromPath(entry.path().filename());
      if (!entry.is_regular_file() || !isCourseFileOf(name, question)) continue;
      fs::copy_file(entry.path(), pathFromUtf8(workFolder_ + name), fs::copy_options::overwrite_existing, ec);
      if (ec) throw ScriptError("cannot deliver " + name + ": " + ec.message());
      ++copied;
    }
    if (copied == 0)
      throw ScriptError("no course files for exercise " + std::to_string(question) + " in " + options_.courseFolder,
                        s.args[0].value->text);
    return;
  }
  if (what.kind() != Variant::Kind::String || what.toString().empty())
    throw ScriptError("deliver takes an exercise number or a file name", s.args[0].value->text);
  fs::path source = pathFromUtf8(what.toString());
  if (source.is_relative()) source = pathFromUtf8(options_.courseFolder) / source;
  if (!fs::is_regular_file(source)) throw ScriptError("no such file to deliver", utf8FromPath(source));
  std::string destination = s.extra ? pathArgument(*s.extra) : utf8FromPath(source.filename());
  fs::path target = pathFromUtf8(resolveInWorkFolder(destination));
  fs::create_directories(target.parent_path(), ec);
  fs::copy_file(source, target, fs::copy_options::overwrite_existing, ec);
  if (ec) throw ScriptError("cannot deliver " + utf8FromPath(source) + ": " + ec.message());
}

// --- expectations ---

void Session::expectation(const Statement& s) {
  if (s.word == "error") expectError(s);
  else if (s.word == "file") expectFile(s);
  else expectValue(s);
}

void Session::expectError(const Statement& s) {
  auto args = evaluator_.arguments(s.args);
  if (!args[0].value.isNumeric()) throw ScriptError("expect error needs the error number first", s.text);
  int32_t number = args[0].value.toInt32();
  std::optional<std::string> source, description;
  size_t position = 0;
  for (size_t i = 1; i < args.size(); ++i) {
    std::string n = lowerText(args[i].name);
    if (n.empty()) n = ++position == 1 ? "source" : position == 2 ? "description" : "";
    if (n == "source") source = args[i].value.toString();
    else if (n == "description") description = args[i].value.toString();
    else throw ScriptError("expect error takes a number, a Source and a Description", s.text);
  }
  std::string expected = errorText(number, source ? &*source : nullptr, description ? &*description : nullptr);
  if (!pending_) throw ExpectationFailure{"the statement before did not fail", expected, "no error"};
  AutomationError e = *pending_;
  pending_.reset();
  bool holds = e.number() == number && (!source || e.source() == *source) &&
               (!description || e.description() == *description);
  if (!holds)
    throw ExpectationFailure{"another error", expected,
                             errorText(e.number(), source ? &e.source() : nullptr,
                                       description ? &e.description() : nullptr)};
}

void Session::expectFile(const Statement& s) {
  std::string path = resolveInWorkFolder(pathArgument(*s.args[0].value));
  bool exists = stage_.fileExists(path);
  bool wanted = s.trailing == "exists";
  if (exists != wanted)
    throw ExpectationFailure{"file " + path, wanted ? "exists" : "missing", exists ? "exists" : "missing"};
}

void Session::expectValue(const Statement& s) {
  const Expr& e = *s.args[0].value;
  if (e.kind == Expr::Kind::Compare) {
    Variant actual = evaluator_.evaluate(*e.object);
    Variant expected = evaluator_.evaluate(*e.right);
    bool equal = valuesEqual(actual, expected);
    if (equal == e.notEqual)
      throw ExpectationFailure{e.object->text, (e.notEqual ? "not " : "") + showValue(expected), showValue(actual)};
    return;
  }
  Variant actual = evaluator_.evaluate(e);
  bool holds = actual.isObject() ? !actual.isNothing() : actual.toBool();
  if (!holds) throw ExpectationFailure{e.text, "True", showValue(actual)};
}

}  // namespace k58627::player
