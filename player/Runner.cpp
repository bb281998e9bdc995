#include "player/Runner.h"

#include <nlohmann/json.hpp>

#include "player/Interruption.h"
#include "player/JsonLine.h"
#include "player/Parser.h"
#include "player/ScriptError.h"
#include "player/Translation.h"

namespace k58627::player {

namespace {

enum class ScriptStatus { Passed, Failed, Error };

const char* statusName(ScriptStatus s) {
  return s == ScriptStatus::Passed ? "passed" : s == ScriptStatus::Failed ? "failed" : "error";
}

bool isExpectError(const Statement& s) {
  return s.kind == Statement::Kind::Directive && s.keyword == "expect" && s.word == "error";
}

nlohmann::ordered_json outcomeJson(const std::string& script, ScriptStatus status, const Outcome& o) {
  nlohmann::ordered_json j{{"script", script}, {"status", statusName(status)}};
  if (status != ScriptStatus::Passed) {
    j["line"] = o.line;
    j["statement"] = o.text;
    j["message"] = o.message;
    if (o.expected) j["expected"] = *o.expected;
    if (o.actual) j["actual"] = *o.actual;
  }
  return j;
}

// Runs one parsed script in a session of its own.
Outcome runOne(const Script& script, const HostSetup& setup, const RunOptions& options, std::ostream& out,
               std::ostream& err) {
  auto stage = setup.makeStage();
  SessionOptions so;
  so.courseFolder = setup.courseFolder;
  so.language = setup.language;
  so.out = options.json ? &err : &out;
  so.showVerdicts = options.verbose && !options.json;
  std::string currentCase;
  so.onCase = [&](const std::string& name, const Statement&) { currentCase = name; };
  if (options.json) {
    so.onVerdict = [&](const Verdict& v, const Statement& s) {
      nlohmann::ordered_json j{{"script", script.file}, {"line", s.line}};
      if (!currentCase.empty()) j["case"] = currentCase;
      j["question"] = v.question;
      j["CauseErreur"] = v.cause;
      j["ErreurGenerale"] = v.general;
      j["message"] = v.message;
      out << jsonLine(j) << "\n";
    };
  }
  Session session(*stage, setup.makeModule, so);
  Outcome outcome;
  try {
    session.useTemporaryFolder();
  } catch (const ScriptError& e) {
    outcome.status = Outcome::Status::ScriptFault;
    outcome.message = e.message();
    outcome.file = script.file;
    return outcome;
  }
  if (options.trace) {
    Statement traceOn;
    traceOn.kind = Statement::Kind::Directive;
    traceOn.keyword = "trace";
    traceOn.word = "on";
    session.run(traceOn);
  }
  const auto& statements = script.statements;
  for (size_t i = 0; i < statements.size() && outcome.ok() && !interrupted(); ++i) {
    bool errorMayFollow = i + 1 < statements.size() && isExpectError(statements[i + 1]);
    outcome = session.run(statements[i], errorMayFollow);
  }
  Outcome end = session.finish();
  if (end.file.empty()) end.file = script.file;
  // The host's leaving at the end belongs to no line: it is told after the script's last one.
  if (!end.ok() && end.line == 0 && !statements.empty()) {
    end.line = statements.back().line;
    end.text = statements.back().text();
    end.message += " (after the script's last line)";
  }
  if (outcome.ok()) outcome = end;
  return outcome;
}

}  // namespace

std::string describeOutcome(const Outcome& o, Language l) {
  std::string out =
      o.file + (o.line > 0 ? ":" + std::to_string(o.line) : "") + ": " + escapedControls(outcomeMessage(o, l));
  if (!o.text.empty()) out += "\n    " + shownText(o.text);
  if (o.expected) out += std::string("\n    ") + in(l, "attendu : ", "expected: ") + shownText(*o.expected);
  if (o.actual) out += std::string("\n    ") + in(l, "obtenu :  ", "actual:   ") + shownText(*o.actual);
  return out;
}

int runScripts(const std::vector<std::string>& paths, const HostSetup& setup, const RunOptions& options,
               std::ostream& out, std::ostream& err) {
  std::vector<Script> scripts;
  for (const auto& path : paths) {
    try {
      scripts.push_back(parseScriptFile(path));
    } catch (const ScriptError& e) {
      if (options.json) {
        nlohmann::ordered_json j{{"script", path},
                                 {"status", "error"},
                                 {"line", e.line()},
                                 {"message", e.message()},
                                 {"statement", e.offending()}};
        out << jsonLine(j) << "\n";
      }
      err << "k58627: " << describedFault(e, setup.language) << "\n";
      return 2;
    }
  }
  int status = 0;
  for (const auto& script : scripts) {
    if (interrupted()) break;
    Outcome o = runOne(script, setup, options, out, err);
    if (interrupted()) break;
    ScriptStatus s = o.ok()                                     ? ScriptStatus::Passed
                     : o.status == Outcome::Status::ScriptFault ? ScriptStatus::Error
                                                                : ScriptStatus::Failed;
    if (options.json) {
      out << jsonLine(outcomeJson(script.file, s, o)) << "\n";
    } else if (s == ScriptStatus::Passed) {
      out << in(setup.language, "RÉUSSI ", "PASS ") << script.file << "\n";
    } else {
      out << (s == ScriptStatus::Failed ? in(setup.language, "ÉCHEC ", "FAIL ")
                                        : in(setup.language, "ERREUR ", "ERROR "))
          << describeOutcome(o, setup.language) << "\n";
    }
    status = std::max(status, s == ScriptStatus::Passed ? 0 : s == ScriptStatus::Failed ? 1 : 2);
  }
  if (interrupted()) {
    err << "k58627: " << failureText(interruptionMessage(), setup.language) << "\n";
    return interruptedExitStatus();
  }
  return status;
}

}  // namespace k58627::player
