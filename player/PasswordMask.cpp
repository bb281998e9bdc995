#include "player/PasswordMask.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "automation/Text.h"
#include "player/Lexer.h"
#include "player/Parser.h"
#include "player/ScriptError.h"
#include "standin/ObjectModel.h"

namespace k58627::player {

namespace {

bool namesPassword(const std::string& name) { return lowerText(name).find("password") != std::string::npos; }

// The parameter names of the member of that name in the object model (the
// first class that has it).
std::vector<std::string> parametersOf(const std::string& member) {
  for (const auto& objectClass : standin::objectModel())
    for (const auto& m : objectClass.members().members())
      if (equalsIgnoringCase(m.name, member)) return m.params;
  return {};
}

using Spans = std::vector<std::pair<size_t, size_t>>;

void collect(const Expr& e, Spans& spans);

// The arguments of a call of member: those bound to a password, masked; the others looked into.
void collectArguments(const std::string& member, const std::vector<Argument>& args, Spans& spans) {
  const std::vector<std::string> params = parametersOf(member);
  for (size_t i = 0; i < args.size(); ++i) {
    if (!args[i].value) continue;
    const std::string& bound = !args[i].name.empty() ? args[i].name : i < params.size() ? params[i] : std::string();
    if (namesPassword(bound)) spans.emplace_back(args[i].value->begin, args[i].value->end);
    else
      collect(*args[i].value, spans);
  }
}

void collect(const Expr& e, Spans& spans) {
  if (e.kind == Expr::Kind::Name || e.kind == Expr::Kind::Member) collectArguments(e.name, e.args, spans);
  if (e.object) collect(*e.object, spans);
  if (e.right) collect(*e.right, spans);
  for (const auto& operand : e.operands) collect(*operand, spans);
}

}  // namespace

std::optional<std::string> maskPasswords(const std::string& line) {
  const std::string_view text = stripComment(line);
  if (text.empty()) return line;
  Statement s;
  try {
    s = parseStatement(text);
  } catch (const ScriptError&) {
    if (namesPassword(std::string(text))) return std::nullopt;
    return line;
  }
  Spans spans;
  if (s.target) {
    collect(*s.target, spans);
    const bool assignsPassword = s.kind == Statement::Kind::Assign && namesPassword(s.target->name);
    if (s.value && assignsPassword) spans.emplace_back(s.value->begin, s.value->end);
    else if (s.value)
      collect(*s.value, spans);
    if (s.kind == Statement::Kind::Call) collectArguments(s.target->name, s.args, spans);
  } else {
    for (const auto& a : s.args)
      if (a.value) collect(*a.value, spans);
    if (s.extra) collect(*s.extra, spans);
  }
  // From the last span back, so that earlier offsets stay right.
  std::sort(spans.begin(), spans.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::string masked = line;
  const size_t offset = static_cast<size_t>(text.data() - line.data());
  size_t limit = std::string::npos;
  for (const auto& [begin, end] : spans) {
    if (end > limit || end <= begin) continue;  // inside a span already masked
    masked.replace(offset + begin, end - begin, "\"***\"");
    limit = begin;
  }
  return masked;
}

}  // namespace k58627::player
