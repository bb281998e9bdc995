#include "player/Evaluator.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "automation/AutomationError.h"
#include "automation/Text.h"
#include "player/ScriptError.h"

namespace k58627::player {

Scope::~Scope() = default;

bool constantValue(const std::string& name, Variant& value) {
  std::string n = lowerText(name);
  if (n == "true") value = Variant(true);
  else if (n == "false")
    value = Variant(false);
  else if (n == "nothing")
    value = Variant::nothing();
  else if (n == "empty")
    value = Variant();
  else if (n == "missing")
    value = Variant::missing();
  else if (n == "vbcr")
    value = Variant("\r");
  else if (n == "vblf")
    value = Variant("\n");
  else if (n == "vbcrlf")
    value = Variant("\r\n");
  else if (n == "vbtab")
    value = Variant("\t");
  else
    return false;
  return true;
}

namespace {

bool isNumberLike(const Variant& v) { return v.isNumeric() || v.kind() == Variant::Kind::Boolean; }

// An object compared with a plain value stands for its default member.
Variant plain(const Variant& v) {
  if (v.isObject() && !v.isNothing()) {
    std::vector<Arg> none;
    return v.toObject()->invokeById(kDispIdValue, CallKind::Get, none);
  }
  return v;
}

}  // namespace

bool valuesEqual(const Variant& left, const Variant& right) {
  if (left.isObject() && right.isObject()) return sameValue(left, right);
  if (left.isObject() && left.isNothing()) return false;
  if (right.isObject() && right.isNothing()) return false;
  Variant a = plain(left), b = plain(right);
  if (a.isEmpty() && b.isEmpty()) return true;
  if (a.isMissing() || b.isMissing()) return a.isMissing() && b.isMissing();
  if (a.isEmpty())
    return b.kind() == Variant::Kind::String ? b.toString().empty() : isNumberLike(b) && b.toDouble() == 0;
  if (b.isEmpty()) return valuesEqual(b, a);
  if (isNumberLike(a) && isNumberLike(b)) return a.toDouble() == b.toDouble();
  if (a.kind() == Variant::Kind::String && b.kind() == Variant::Kind::String) return a.toString() == b.toString();
  if (a.kind() == Variant::Kind::Record || b.kind() == Variant::Kind::Record) return false;
  // A number against a string: as text, the way the value would be shown.
  return a.toString() == b.toString();
}

std::string showValue(const Variant& value) {
  if (value.kind() != Variant::Kind::String) return value.debugString();
  // A string as it would be written in a script: quotes doubled, line ends as constants.
  std::vector<std::string> parts;
  std::string literal;
  auto flush = [&] {
    if (!literal.empty()) parts.push_back("\"" + literal + "\"");
    literal.clear();
  };
  for (char c : value.toString()) {
    if (c == '\n' || c == '\r') {
      flush();
      parts.push_back(c == '\n' ? "vbLf" : "vbCr");
    } else {
      literal += c == '"' ? std::string("\"\"") : std::string(1, c);
    }
  }
  flush();
  if (parts.empty()) return "\"\"";
  std::string out;
  for (const auto& p : parts) out += (out.empty() ? "" : " & ") + p;
  return out;
}

std::vector<Arg> Evaluator::arguments(const std::vector<Argument>& args) {
  std::vector<Arg> out;
  out.reserve(args.size());
  for (const auto& a : args) out.push_back(Arg{a.value ? evaluate(*a.value) : Variant::missing(), nullptr, a.name});
  return out;
}

namespace {

// A whole number for arithmetic: an integer, a Boolean or a double without a
// fractional part.
int64_t wholeNumber(const Variant& value, const Expr& operand) {
  Variant v = plain(value);
  if (v.kind() == Variant::Kind::Int16 || v.kind() == Variant::Kind::Int32 || v.kind() == Variant::Kind::Boolean)
    return v.toInt32();
  if (v.kind() == Variant::Kind::Double) {
    double d = v.toDouble();
    if (std::isfinite(d) && std::trunc(d) == d && std::fabs(d) < 1e18) return static_cast<int64_t>(d);
  }
  throw ScriptError("arithmetic takes whole numbers, not " + showValue(v), operand.text());
}

// The result, or nothing when it does not fit in 64 bits (the caller then
// finds it out of range).
std::optional<int64_t> applyOperator(ArithmeticOperator op, int64_t left, int64_t right, const Expr& expr) {
  int64_t result = 0;
  switch (op) {
    case ArithmeticOperator::Add:
      if (__builtin_add_overflow(left, right, &result)) return std::nullopt;
      return result;
    case ArithmeticOperator::Subtract:
      if (__builtin_sub_overflow(left, right, &result)) return std::nullopt;
      return result;
    case ArithmeticOperator::Multiply:
      if (__builtin_mul_overflow(left, right, &result)) return std::nullopt;
      return result;
    case ArithmeticOperator::Divide:
      if (right == 0) throw ScriptError("division by zero", expr.text());
      return left / right;
  }
  return std::nullopt;
}

}  // namespace

bool compareValues(Comparison comparison, const Variant& left, const Variant& right) {
  if (comparison == Comparison::Equal) return valuesEqual(left, right);
  if (comparison == Comparison::NotEqual) return !valuesEqual(left, right);
  Variant a = plain(left), b = plain(right);
  int order = 0;
  if (isNumberLike(a) && isNumberLike(b)) {
    order = a.toDouble() < b.toDouble() ? -1 : a.toDouble() > b.toDouble() ? 1 : 0;
  } else if (a.kind() == Variant::Kind::String && b.kind() == Variant::Kind::String) {
    order = a.toString().compare(b.toString());
  } else {
    throw ScriptError(std::string("cannot order ") + showValue(a) + " and " + showValue(b) + " with " +
                      comparisonSymbol(comparison));
  }
  switch (comparison) {
    case Comparison::Less:
      return order < 0;
    case Comparison::LessOrEqual:
      return order <= 0;
    case Comparison::Greater:
      return order > 0;
    default:
      return order >= 0;
  }
}

// Counts one level of evaluation for as long as it lives.
class Evaluator::Nesting {
 public:
  Nesting(int& depth, const Expr& expr) : depth_(depth) {
    if (++depth_ > kMaxNesting) {
      --depth_;
      throw ScriptError("nested too deeply", abbreviated(expr.text()));
    }
  }
  ~Nesting() { --depth_; }
  Nesting(const Nesting&) = delete;
  Nesting& operator=(const Nesting&) = delete;

 private:
  int& depth_;
};

Variant Evaluator::evaluate(const Expr& expr) {
  Nesting level(depth_, expr);
  switch (expr.kind) {
    case Expr::Kind::Literal:
      return expr.literal;
    case Expr::Kind::Name: {
      Variant constant;
      if (!expr.hasParens && constantValue(expr.name, constant)) return constant;
      auto args = arguments(expr.args);
      return scope_.name(expr.name, args, expr.hasParens, CallKind::Get);
    }
    case Expr::Kind::Member:
      return member(expr, CallKind::Get, {});
    case Expr::Kind::Concat: {
      std::string joined;
      for (const auto& operand : expr.operands) joined += plain(evaluate(*operand)).toString();
      return Variant(std::move(joined));
    }
    case Expr::Kind::Arithmetic:
      return arithmetic(expr);
    case Expr::Kind::Compare:
      return Variant(compareValues(expr.comparison, evaluate(*expr.object), evaluate(*expr.right)));
    case Expr::Kind::Negate: {
      Variant v = plain(evaluate(*expr.object));
      if (v.kind() == Variant::Kind::Int32 || v.kind() == Variant::Kind::Int16) {
        if (v.toInt32() == std::numeric_limits<int32_t>::min()) return Variant(-v.toDouble());
        return Variant(int32_t(-v.toInt32()));
      }
      return Variant(-v.toDouble());
    }
    case Expr::Kind::Not:
      return Variant(!plain(evaluate(*expr.object)).toBool());
  }
  return Variant();
}

Variant Evaluator::arithmetic(const Expr& expr) {
  int64_t result = wholeNumber(evaluate(*expr.operands.front()), *expr.operands.front());
  for (size_t i = 1; i < expr.operands.size(); ++i) {
    int64_t operand = wholeNumber(evaluate(*expr.operands[i]), *expr.operands[i]);
    auto next = applyOperator(expr.operators[i - 1], result, operand, expr);
    if (!next || *next < std::numeric_limits<int32_t>::min() || *next > std::numeric_limits<int32_t>::max())
      throw ScriptError("number out of range", expr.text());
    result = *next;
  }
  return Variant(static_cast<int32_t>(result));
}

Variant Evaluator::member(const Expr& expr, CallKind kind, std::vector<Arg> extra) {
  Variant object = evaluate(*expr.object);
  auto args = arguments(expr.args);
  for (auto& a : extra) args.push_back(std::move(a));
  if (!object.isObject()) throw ScriptError("not an object: " + showValue(object), expr.object->text());
  return invokeOn(object.toObject(), expr.name, kind, args);
}

void Evaluator::execute(const Statement& s) {
  const Expr& target = *s.target;
  if (s.kind == Statement::Kind::Assign) {
    Variant value = evaluate(*s.value);
    if (target.kind == Expr::Kind::Name && !target.hasParens) {
      Variant constant;
      if (constantValue(target.name, constant)) throw ScriptError("a constant cannot be assigned", target.text());
      scope_.assign(target.name, std::move(value));
    } else if (target.kind == Expr::Kind::Name) {
      auto args = arguments(target.args);
      args.push_back(Arg{std::move(value), nullptr, {}});
      scope_.name(target.name, args, true, CallKind::Put);
    } else if (target.kind == Expr::Kind::Member) {
      member(target, CallKind::Put, {Arg{std::move(value), nullptr, {}}});
    } else {
      throw ScriptError("cannot assign to this", target.text());
    }
    return;
  }
  if (!s.args.empty() && target.hasParens) throw ScriptError("arguments both inside and after parentheses", s.text());
  auto extra = arguments(s.args);
  if (target.kind == Expr::Kind::Member) {
    member(target, CallKind::Method, std::move(extra));
  } else {
    auto args = arguments(target.args);
    for (auto& a : extra) args.push_back(std::move(a));
    scope_.name(target.name, args, target.hasParens || !extra.empty(), CallKind::Method);
  }
}

}  // namespace k58627::player
