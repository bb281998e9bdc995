#include "player/ScriptCheck.h"

#include <algorithm>
#include <array>

#include "automation/Text.h"
#include "player/ScriptError.h"
#include "standin/ObjectModel.h"

namespace k58627::player {

namespace {

// The names the player gives a value to (see Session::name), and the constants.
constexpr std::array<std::string_view, 21> kPlayerNames = {
    "WorkDir",    "ModelsDir", "HostApplication", "HostHandle",   "CauseErreur", "ErreurGenerale", "BravoNuance",
    "Complement", "Word",      "Excel",           "CreateObject", "GetObject",   "True",           "False",
    "Nothing",    "Empty",     "Missing",         "vbCr",         "vbLf",        "vbCrLf",         "vbTab"};
constexpr std::array<std::string_view, 15> kDirectiveWords = {"folder",   "deliver", "expect", "case",   "print",
                                                              "trace",    "kill",    "hide",   "dialog", "balloon",
                                                              "readonly", "start",   "prompt", "escape", "close"};
constexpr std::array<std::string_view, 4> kHostCallNames = {"InitQuestion", "TestePoint", "Fermer", "Quitter"};

// Edits (insertions, deletions, substitutions, swaps of two neighbours)
// between two lowered names.
size_t editDistance(std::string_view a, std::string_view b) {
  std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
  for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    for (size_t j = 1; j <= b.size(); ++j) {
      size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  }
  return d[a.size()][b.size()];
}

void requireCount(const Statement& s, size_t min, size_t max) {
  const size_t count = s.args.size();
  if (count < min || count > max)
    throw ScriptError(s.keyword + " takes " +
                      (min == max ? std::to_string(min) : std::to_string(min) + " to " + std::to_string(max)) +
                      " argument(s), not " + std::to_string(count));
  for (const auto& a : s.args)
    if (!a.name.empty()) throw ScriptError(s.keyword + " takes positional arguments only", a.name);
}

void checkArgumentCounts(const Statement& s) {
  if (s.kind == Statement::Kind::HostCall) {
    if (s.keyword == "InitQuestion") requireCount(s, 1, 3);
    else
      requireCount(s, 0, 0);
  } else if (s.kind == Statement::Kind::Directive && s.keyword == "expect" && s.word == "error" && s.args.size() > 3) {
    throw ScriptError("expect error takes a number, a Source and a Description", s.text());
  }
}

}  // namespace

ScriptCheck::ScriptCheck() {
  auto add = [&](std::string_view name, bool valid) {
    if (valid) known_.insert(lowerText(name));
    suggestions_.emplace_back(name);
  };
  for (auto name : kPlayerNames) add(name, true);
  for (const auto& objectClass : standin::objectModel())
    for (const auto& member : objectClass.members().members()) add(member.name, true);
  for (auto word : kDirectiveWords) add(word, false);
  for (auto call : kHostCallNames) add(call, false);
}

bool ScriptCheck::known(const std::string& name) const {
  const std::string key = lowerText(name);
  return known_.count(key) > 0 || variables_.count(key) > 0;
}

std::string ScriptCheck::closestName(std::string_view word) const {
  const std::string lowered = lowerText(word);
  // A slip: one edit in a short name, two in a name of more than six letters.
  const size_t allowed = lowered.size() > 6 ? 2 : 1;
  std::string best, bestLowered;
  size_t bestDistance = allowed + 1;
  bool tie = false;
  auto consider = [&](const std::string& name) {
    const std::string candidate = lowerText(name);
    if (candidate == bestLowered) return;
    const size_t distance = editDistance(lowered, candidate);
    if (distance < bestDistance) {
      best = name;
      bestLowered = candidate;
      bestDistance = distance;
      tie = false;
    } else if (distance == bestDistance) {
      tie = true;
    }
  };
  for (const auto& name : suggestions_) consider(name);
  for (const auto& [key, name] : variables_) consider(name);
  return bestDistance <= allowed && !tie ? best : std::string();
}

void ScriptCheck::checkName(const std::string& name) const {
  if (known(name)) return;
  std::string message = "unknown name '" + name + "'";
  if (std::string close = closestName(name); !close.empty()) message += " (did you mean " + close + "?)";
  throw ScriptError(message);
}

void ScriptCheck::checkExpression(const Expr& e) const {
  if (e.kind == Expr::Kind::Name) checkName(e.name);
  if (e.object) checkExpression(*e.object);
  if (e.right) checkExpression(*e.right);
  for (const auto& operand : e.operands) checkExpression(*operand);
  for (const auto& a : e.args)
    if (a.value) checkExpression(*a.value);
}

void ScriptCheck::check(const Statement& s, bool unknownMemberExpected) {
  checkArgumentCounts(s);
  const bool assignsVariable =
      s.kind == Statement::Kind::Assign && s.target && s.target->kind == Expr::Kind::Name && !s.target->hasParens;
  if (!unknownMemberExpected) {
    if (s.target && !assignsVariable) checkExpression(*s.target);
    if (s.value) checkExpression(*s.value);
    if (s.extra) checkExpression(*s.extra);
    for (const auto& a : s.args)
      if (a.value) checkExpression(*a.value);
  }
  if (assignsVariable) variables_.emplace(lowerText(s.target->name), s.target->name);
}

bool expectsUnknownMember(const Statement& s) {
  return s.kind == Statement::Kind::Directive && s.keyword == "expect" && s.word == "error" && !s.args.empty() &&
         s.args.front().value && s.args.front().value->kind == Expr::Kind::Literal &&
         s.args.front().value->literal.isNumeric() && s.args.front().value->literal.toInt32() == 438;
}

void checkScript(const Script& script) {
  ScriptCheck check;
  const auto& statements = script.statements;
  for (size_t i = 0; i < statements.size(); ++i) {
    const bool meant = i + 1 < statements.size() && expectsUnknownMember(statements[i + 1]);
    try {
      check.check(statements[i], meant);
    } catch (const ScriptError& e) {
      throw e.at(script.file, statements[i].line, statements[i].text());
    }
  }
}

}  // namespace k58627::player
