#pragma once
// Demo: grades the whole chapter. On one fresh stand-in desktop with one
// module and a temporary working folder, runs for every exercise 701 to 716
// the session examples/exercise-NNN.session, whose cases "untouched",
// "right" and "wrong" each deliver the course files afresh and make their own
// host calls; the host leaves (Quitter) at the end. Prints a table of the
// verdicts with the host's messages, or one JSON object per verdict.
//
// Expected: untouched "A" (705: "C", 716: "B"), right "", wrong a letter of
// the exercise (the one the case's own expectation names), never a general
// error. Returns 0 when every verdict is the expected one, 1 otherwise.

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "player/Host.h"

namespace k58627::player {

struct DemoOptions {
  bool json = false;
};

// The verdict of one case of one exercise, and whether it is the expected one.
struct DemoCase {
  int32_t question = 0;
  std::string name;                // untouched, right, wrong
  std::optional<Verdict> verdict;  // the last verdict read in the case
  std::string expected;            // the code expected
  std::string failure;             // what went wrong when the case could not be graded (in English)
  std::string failureShown;        // the same in the run's language
  bool asExpected = false;
};

// The three cases of every exercise, in order.
std::vector<DemoCase> gradeChapter(const HostSetup& setup);

int runDemo(const HostSetup& setup, const DemoOptions& options, std::ostream& out, std::ostream& err);

// The code an untouched exercise gets.
std::string untouchedVerdict(int32_t question);

}  // namespace k58627::player
