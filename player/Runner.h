#pragma once
// Runner: the `run` command. Reads every script first (a script that cannot
// be read stops everything before anything runs), then runs each one in a
// session of its own: a fresh stage, a fresh module, a fresh temporary
// working folder. A script stops at its first failure.
//
// Exit status: 0 when every script ran through, 1 when an expectation or a
// call failed, 2 when a script is at fault (cannot be read, or a statement
// that makes no sense when it runs).

#include <ostream>
#include <string>
#include <vector>

#include "player/Host.h"

namespace k58627::player {

struct RunOptions {
  bool json = false;     // one JSON object per line: each verdict and each script's result
  bool verbose = false;  // print each verdict as the host reads it
  bool trace = false;    // print every automation call made on the stand-in
};

int runScripts(const std::vector<std::string>& paths, const HostSetup& setup, const RunOptions& options,
               std::ostream& out, std::ostream& err);

// A statement's outcome as the runner prints it: "file:line: message: text",
// then expected and actual values when there are; the player's words in the language.
std::string describeOutcome(const Outcome& outcome, Language language);

}  // namespace k58627::player
