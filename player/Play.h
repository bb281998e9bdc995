#pragma once
// Play: interactive practice of one exercise. Sets the exercise up as the host
// does (course files delivered to the working folder, InitQuestion), then
// reads the learner's statements, the same language as session scripts, and
// the commands test (a check, with the verdict and the host's message), show
// (the active document as the learner would see it), help and quit (closes the
// exercise and hands the word processor back). Failures are told in one or
// two lines; nothing ends the practice but quit or the end of the input.

#include <cstdint>
#include <ostream>
#include <string>

#include "player/Host.h"
#include "player/LineReader.h"

namespace k58627::player {

struct PlayOptions {
  int32_t question = 0;
  std::string workFolder;  // empty: a temporary folder, removed at the end
};

// 0 after quit or the end of the input, 1 when the exercise cannot be set up,
// 2 for a number outside 701-716.
int runPlay(const HostSetup& setup, const PlayOptions& options, LineReader& input, std::ostream& out,
            std::ostream& err);

}  // namespace k58627::player
