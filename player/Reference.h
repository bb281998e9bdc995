#pragma once
// Reference: what a course author looks up, printed from the code's own
// tables so that it cannot go stale.
//
//   k58627 exercises [N] [--json]   each exercise: what the learner is asked,
//       the course files and their working names (the question's table), the
//       documents its set-up opens and the bookmarks and form fields its check
//       reads (both seen by playing the exercise's right case from examples/
//       on a stand-in desktop), each letter with the host's message, and what
//       grade takes (Grader's table: the working file a learner's file stands
//       for, or why the exercise is refused);
//   k58627 members [CLASS] [--json]  the stand-in's classes with their members
//       (the member tables): kind, arguments.
//
// The text form is Markdown: docs/exercises.md and docs/object-model.md are
// that output. Labels are English; the course's texts and the host's messages
// are in the language asked for (French, the course's, by default).

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "player/Host.h"

namespace k58627::player {

// 0 on success, 2 for a number outside 701-716 or an exercise that cannot be played.
int runExercises(const HostSetup& setup, std::optional<int32_t> question, bool json, std::ostream& out,
                 std::ostream& err);

// 0 on success, 2 for a class the stand-in does not have.
int runMembers(const std::string& className, bool json, std::ostream& out, std::ostream& err);

}  // namespace k58627::player
