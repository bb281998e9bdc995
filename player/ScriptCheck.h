#pragma once
// ScriptCheck: what can be found wrong in a script before any of it runs.
//
// Every name a statement starts a chain with must mean something: a constant,
// a name of the player (WorkDir, HostApplication...), a variable assigned on
// an earlier line, or a member of the stand-in's object model (names compare
// without regard to case). A statement followed by `expect error 438` calls an
// unknown member on purpose and is let through. The host calls and `expect
// error` are checked for their number of arguments too.
//
// An unknown name is a ScriptError naming the word, with "did you mean ..."
// when one known name is close to it.

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "player/Syntax.h"

namespace k58627::player {

class ScriptCheck {
 public:
  ScriptCheck();

  // Checks one statement (ScriptError when it is at fault) and remembers the
  // variable it assigns. unknownMemberExpected: the next statement is `expect
  // error 438`, so its unknown names are meant.
  void check(const Statement& statement, bool unknownMemberExpected = false);

  // The known name closest to word, when one is close enough to be a typing
  // slip; "" otherwise.
  std::string closestName(std::string_view word) const;

 private:
  void checkExpression(const Expr& expr) const;
  void checkName(const std::string& name) const;
  bool known(const std::string& name) const;

  std::set<std::string> known_;                   // lowered: constants, the player's names, the object model's members
  std::map<std::string, std::string> variables_;  // the variables assigned so far, by lowered name
  // What a slip may be meant for, as spelt: the above and the directives and host calls.
  std::vector<std::string> suggestions_;
};

// Checks a script read whole; the ScriptError carries the file and line.
void checkScript(const Script& script);

// Whether the statement is `expect error 438` (an unknown member expected).
bool expectsUnknownMember(const Statement& statement);

}  // namespace k58627::player
