#pragma once
// Evaluator: gives statements of the session language their effect through the
// automation layer. A member in the middle of a chain is read (a property get,
// which automation lets a method without arguments answer too); the last
// member of a call statement is called as a method; the last member of an
// assignment's target is assigned (its index arguments first, the value last).
// A bare name goes to the Scope: a script variable, a value the player
// provides, or a member of the implicit application object.
//
// Failures of the automation calls are AutomationErrors and pass through
// untouched; faults of the script are ScriptErrors.

#include <string>
#include <vector>

#include "automation/Dispatch.h"
#include "automation/Variant.h"
#include "player/Syntax.h"

namespace k58627::player {

class Scope {
 public:
  virtual ~Scope();
  // A bare name with the arguments written after it; kind is Put when it is
  // assigned (the value is then the last argument), Method when it is called
  // as a statement, Get otherwise.
  virtual Variant name(const std::string& name, std::vector<Arg>& args, bool hasParens, CallKind kind) = 0;
  // Assigns a script variable (a bare name without arguments on the left of =).
  virtual void assign(const std::string& name, Variant value) = 0;
};

class Evaluator {
 public:
  explicit Evaluator(Scope& scope) : scope_(scope) {}

  Variant evaluate(const Expr& expr);
  // Runs an assignment or a call statement.
  void execute(const Statement& statement);
  // The arguments as automation arguments (omitted ones as Missing).
  std::vector<Arg> arguments(const std::vector<Argument>& args);

 private:
  class Nesting;
  Variant member(const Expr& expr, CallKind kind, std::vector<Arg> extra);
  Variant arithmetic(const Expr& expr);
  Scope& scope_;
  int depth_ = 0;  // of the evaluation under way, bounded by kMaxNesting
};

// The constants every script may use: True, False, Nothing, Empty, Missing,
// vbCr, vbLf, vbCrLf, vbTab. Returns false for other names.
bool constantValue(const std::string& name, Variant& value);

// Equality as the expectations test it: numbers and Booleans by value (True is
// -1), strings exactly, objects by identity, an object against a plain value
// by its default member; Empty equals "" and 0.
bool valuesEqual(const Variant& a, const Variant& b);

// Whether left and right stand in that comparison: = and <> as valuesEqual;
// < <= > >= order numbers (and Booleans) by value and strings byte by byte.
// Throws ScriptError for values that have no order between them.
bool compareValues(Comparison comparison, const Variant& left, const Variant& right);

// The value as expectations and print show it: strings in quotes.
std::string showValue(const Variant& value);

}  // namespace k58627::player
