#pragma once
// The statements of the session language as the parser reads them. An
// expression is a tree of literals, names, member accesses (with the arguments
// of the call), concatenations, comparisons and negations; a statement is a
// directive of the player, a host call, an assignment or a call.

#include <memory>
#include <string>
#include <vector>

#include "automation/Variant.h"

namespace k58627::player {

struct Expr;
using ExprPtr = std::shared_ptr<const Expr>;

// The text of one statement, kept once: its expressions refer to it by position.
using SourceText = std::shared_ptr<const std::string>;

// How deeply expressions may nest: parentheses, operators, arguments and the
// members of one chain each count one level. Deeper input is refused with
// "nested too deeply" rather than exhausting the stack.
inline constexpr int kMaxNesting = 100;

// One argument of a call: positional (empty name), named (Name:=value) or
// omitted (no value: the comma of GetObject(, "class")).
struct Argument {
  std::string name;
  ExprPtr value;
};

enum class Comparison { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };
enum class ArithmeticOperator { Add, Subtract, Multiply, Divide };  // + - * \ (whole-number division)

struct Expr {
  enum class Kind { Literal, Name, Member, Concat, Arithmetic, Compare, Negate, Not };
  Kind kind = Kind::Literal;
  Variant literal;             // Literal
  std::string name;            // Name, Member: the name as written
  ExprPtr object;              // Member: the object; Compare: the left side; Negate, Not: the operand
  ExprPtr right;               // Compare: the right side
  std::vector<Argument> args;  // Name, Member: the arguments between parentheses
  // Concat, Arithmetic: the operands from left to right (a chain of one
  // operator level is one node, however long); Arithmetic: the operator
  // before each operand after the first.
  std::vector<ExprPtr> operands;
  std::vector<ArithmeticOperator> operators;
  bool hasParens = false;                     // Name, Member: parentheses were written
  Comparison comparison = Comparison::Equal;  // Compare
  SourceText source;                          // the statement's text
  size_t begin = 0, end = 0;                  // where the expression is written in it

  // The expression as written.
  std::string text() const { return source ? source->substr(begin, end - begin) : std::string(); }
};

// The operator as written: "=", "<>", "<", "<=", ">", ">=".
inline const char* comparisonSymbol(Comparison comparison) {
  switch (comparison) {
    case Comparison::Equal:
      return "=";
    case Comparison::NotEqual:
      return "<>";
    case Comparison::Less:
      return "<";
    case Comparison::LessOrEqual:
      return "<=";
    case Comparison::Greater:
      return ">";
    case Comparison::GreaterOrEqual:
      return ">=";
  }
  return "?";
}

struct Statement {
  enum class Kind {
    Directive,  // a player directive, written in lower case: folder, deliver, expect ...
    HostCall,   // InitQuestion, TestePoint, Fermer, Quitter
    Assign,     // target = value
    Call,       // a member called as a statement, arguments with or without parentheses
  };
  Kind kind = Kind::Call;
  std::string file;
  int line = 0;
  SourceText source;  // the statement as written, comment removed

  const std::string& text() const {
    static const std::string none;
    return source ? *source : none;
  }

  // Directive: the keyword, an optional sub-keyword ("error", "file", "excel"),
  // the arguments, and an optional trailing word ("exists", "hidden").
  std::string keyword;
  std::string word;
  std::vector<Argument> args;
  std::string trailing;
  ExprPtr extra;  // deliver ... as NAME; start excel with PATH

  // HostCall: keyword holds the member name as the host interface spells it; args.
  // Assign: target and value. Call: target is the chain, args the arguments
  // written without parentheses after it.
  ExprPtr target;
  ExprPtr value;
};

// A script read whole: its statements in order.
struct Script {
  std::string file;
  std::vector<Statement> statements;
};

}  // namespace k58627::player
