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

// One argument of a call: positional (empty name), named (Name:=value) or
// omitted (no value: the comma of GetObject(, "class")).
struct Argument {
  std::string name;
  ExprPtr value;
};

struct Expr {
  enum class Kind { Literal, Name, Member, Concat, Compare, Negate, Not };
  Kind kind = Kind::Literal;
  Variant literal;              // Literal
  std::string name;             // Name, Member: the name as written
  ExprPtr object;               // Member: the object; Concat, Compare: the left side; Negate, Not: the operand
  ExprPtr right;                // Concat, Compare: the right side
  std::vector<Argument> args;   // Name, Member: the arguments between parentheses
  bool hasParens = false;       // Name, Member: parentheses were written
  bool notEqual = false;        // Compare: <> rather than =
  std::string text;             // the expression as written
};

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
  std::string text;  // the statement as written, comment removed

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
