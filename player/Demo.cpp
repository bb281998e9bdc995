#include "player/Demo.h"

#include <array>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "automation/Utf8Path.h"
#include "player/Interruption.h"
#include "player/JsonLine.h"
#include "player/Parser.h"
#include "player/Runner.h"
#include "player/ScriptError.h"
#include "player/Translation.h"
#include "standin/word/model/io/ScratchWrites.h"

namespace k58627::player {

namespace {

constexpr std::array<const char*, 3> kCases = {"untouched", "right", "wrong"};

bool isExpectError(const Statement& s) {
  return s.kind == Statement::Kind::Directive && s.keyword == "expect" && s.word == "error";
}
bool isCase(const Statement& s) { return s.kind == Statement::Kind::Directive && s.keyword == "case"; }

// The letter a case's own expectation names: expect CauseErreur = "X".
std::optional<std::string> statedCause(const std::vector<Statement>& statements, size_t from) {
  for (size_t i = from; i < statements.size() && !(i > from && isCase(statements[i])); ++i) {
    const Statement& s = statements[i];
    if (s.kind != Statement::Kind::Directive || s.keyword != "expect" || !s.word.empty()) continue;
    const Expr& e = *s.args[0].value;
    if (e.kind == Expr::Kind::Compare && e.comparison == Comparison::Equal && e.object->kind == Expr::Kind::Name &&
        e.object->name == "CauseErreur" && e.right->kind == Expr::Kind::Literal)
      return e.right->literal.toString();
  }
  return std::nullopt;
}

DemoCase* caseNamed(std::vector<DemoCase>& cases, int32_t question, const std::string& name) {
  for (auto& c : cases)
    if (c.question == question && c.name == name) return &c;
  return nullptr;
}

void runExercise(int32_t question, const HostSetup& setup, Session& session, std::vector<DemoCase>& cases,
                 DemoCase*& current) {
  std::string path = setup.examplesFolder + "/exercise-" + std::to_string(question) + ".session";
  auto failAll = [&](const std::string& why, const std::string& shown) {
    for (auto& c : cases)
      if (c.question == question) c.failure = why, c.failureShown = shown;
  };
  if (!std::filesystem::exists(pathFromUtf8(path)))
    return failAll("no session " + path, in(setup.language, "aucune séance ", "no session ") + path);
  Script script;
  try {
    script = parseScriptFile(path);
  } catch (const ScriptError& e) {
    return failAll(e.describe(), describedFault(e, setup.language));
  }
  bool skipping = false;
  const auto& st = script.statements;
  for (size_t i = 0; i < st.size() && !interrupted(); ++i) {
    if (isCase(st[i])) {
      current = caseNamed(cases, question, st[i].word);
      skipping = current == nullptr;
      if (current) {
        current->verdict.reset();
        if (current->name == "wrong") current->expected = statedCause(st, i).value_or("?");
      }
      continue;
    }
    if (skipping || !current) continue;
    Outcome o = session.run(st[i], i + 1 < st.size() && isExpectError(st[i + 1]));
    if (!o.ok()) {
      current->failure = describeOutcome(o, Language::English);
      current->failureShown = describeOutcome(o, setup.language);
      skipping = true;
    }
  }
  current = nullptr;
}

}  // namespace

std::string untouchedVerdict(int32_t question) { return question == 705 ? "C" : question == 716 ? "B" : "A"; }

std::vector<DemoCase> gradeChapter(const HostSetup& setup) {
  std::vector<DemoCase> cases;
  for (int32_t q = 701; q <= 716; ++q)
    for (const char* name : kCases) {
      DemoCase c;
      c.question = q;
      c.name = name;
      c.expected = c.name == "untouched" ? untouchedVerdict(q) : "";
      cases.push_back(c);
    }
  // Every file the demo writes lives in its stage's and its session's temporary
  // folders, removed before it returns: scratch, not a learner's work, so its
  // saves need not wait for the disk.
  const standin::word::ScratchWrites scratch;
  auto stage = setup.makeStage();
  DemoCase* current = nullptr;
  SessionOptions so;
  so.courseFolder = setup.courseFolder;
  so.language = setup.language;
  so.onVerdict = [&](const Verdict& v, const Statement&) {
    if (current) current->verdict = v;
  };
  Session session(*stage, setup.makeModule, so);
  session.useTemporaryFolder();
  for (int32_t q = 701; q <= 716 && !interrupted(); ++q) runExercise(q, setup, session, cases, current);
  Outcome end = session.finish();
  for (auto& c : cases) {
    if (c.failure.empty() && !c.verdict) {
      c.failure = "the case made no check";
      c.failureShown = in(setup.language, "le cas n'a fait aucune vérification", c.failure.c_str());
    }
    if (c.name == "wrong" && c.failure.empty() && c.expected == "?") {
      c.failure = "the case states no expected code";
      c.failureShown = in(setup.language, "le cas ne donne pas le code attendu", c.failure.c_str());
    }
    c.asExpected = c.failure.empty() && c.verdict && !c.verdict->general && c.verdict->cause == c.expected &&
                   (c.name != "wrong" || !c.expected.empty());
  }
  if (!end.ok() && !cases.empty()) {
    cases.back().failure = describeOutcome(end, Language::English);
    cases.back().failureShown = describeOutcome(end, setup.language);
    cases.back().asExpected = false;
  }
  return cases;
}

namespace {

const char* caseLabel(const std::string& name, Language language) {
  if (language == Language::English) return name.c_str();
  return name == "untouched" ? "intact" : name == "right" ? "juste" : "faux";
}

void printTable(const std::vector<DemoCase>& cases, Language language, std::ostream& out) {
  bool fr = language == Language::French;
  int32_t lastQuestion = 0;
  for (const auto& c : cases) {
    if (c.question != lastQuestion) {
      out << "\n" << c.question << "  " << exerciseSubject(c.question, language) << "\n";
      lastQuestion = c.question;
    }
    std::string label = caseLabel(c.name, language);
    label.resize(10, ' ');
    std::string code = c.verdict ? (c.verdict->cause.empty() ? "—" : c.verdict->cause) : "?";
    std::string padded = code + std::string(code == "—" ? 3 : code.size() < 4 ? 4 - code.size() : 1, ' ');
    out << "     " << label << padded << (c.asExpected ? "ok    " : fr ? "ÉCART " : "FAIL  ");
    if (c.verdict) out << c.verdict->message;
    out << "\n";
    if (!c.asExpected) {
      out << "         " << (fr ? "attendu : " : "expected: ") << (c.expected.empty() ? "—" : c.expected) << "\n";
      if (!c.failureShown.empty()) out << "         " << c.failureShown << "\n";
    }
  }
}

}  // namespace

int runDemo(const HostSetup& setup, const DemoOptions& options, std::ostream& out, std::ostream& err) {
  std::vector<DemoCase> cases;
  try {
    cases = gradeChapter(setup);
  } catch (const ScriptError& e) {
    err << "k58627: " << describedFault(e, setup.language) << "\n";
    return 2;
  }
  if (interrupted()) {
    err << "k58627: " << failureText(interruptionMessage(), setup.language) << "\n";
    return interruptedExitStatus();
  }
  size_t good = 0;
  for (const auto& c : cases) good += c.asExpected ? 1 : 0;
  if (options.json) {
    for (const auto& c : cases) {
      nlohmann::ordered_json j{{"question", c.question}, {"case", c.name}};
      j["CauseErreur"] = c.verdict ? nlohmann::ordered_json(c.verdict->cause) : nlohmann::ordered_json(nullptr);
      j["ErreurGenerale"] = c.verdict ? nlohmann::ordered_json(c.verdict->general) : nlohmann::ordered_json(nullptr);
      j["message"] = c.verdict ? c.verdict->message : "";
      j["expected"] = c.expected;
      j["asExpected"] = c.asExpected;
      if (!c.failure.empty()) j["error"] = c.failure;
      out << jsonLine(j) << "\n";
    }
  } else {
    bool fr = setup.language == Language::French;
    out << (fr ? "Chapitre 7 : chaque exercice intact, juste et faux"
               : "Chapter 7: each exercise untouched, right and wrong")
        << "\n";
    printTable(cases, setup.language, out);
    out << "\n" << good << "/" << cases.size() << (fr ? " verdicts conformes" : " verdicts as expected") << "\n";
  }
  return good == cases.size() ? 0 : 1;
}

}  // namespace k58627::player
