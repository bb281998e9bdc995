#pragma once
// FreshGrading: a learner's file graded by the chapter's own check on a
// set-up of its own, as the host would grade it had the learner saved it from
// another program: a fresh stage and module, the course files delivered, the
// exercise set up (InitQuestion), the working document the file stands for
// closed in the word processor, the file put in its place and opened, then
// the host's check (TestePoint). A question keeps a failed letter until it is
// set up anew, so no two files are ever graded on one set-up.

#include <cstdint>
#include <optional>
#include <string>

#include "player/Host.h"
#include "player/Session.h"

namespace k58627::player {

struct FreshGrade {
  std::optional<Verdict> verdict;  // none when the file could not be graded
  std::string problem;             // why not
};

// Grades file as the working document standsFor ("Bénévoles.doc"; a template
// of the models folder for a .dot name) of exercise question.
FreshGrade gradeOnFreshSetUp(const HostSetup& setup, int32_t question, const std::string& file,
                             const std::string& standsFor);

}  // namespace k58627::player
