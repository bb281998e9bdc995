#pragma once
// Grader: grades one learner's file for one exercise on the stand-in, as the
// host grades the work done live. The exercise is set up afresh for every file
// (the course files delivered, InitQuestion), the word processor closes the
// working document the file stands for, a copy of the file takes its place and
// is opened, as when the learner saved it from another program, and the host's
// check runs (TestePoint, then Fermer). A frames page (706, 707) is opened
// beside the page the set-up opened, which stays open as the check wants. A question keeps a failed letter, so
// no two files are ever graded on one set-up; the desktop and the module are
// kept from one file to the next unless a file left them in doubt.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "player/Host.h"

namespace k58627::player {

class Session;

// What grading one file came to: a verdict, or why there is none.
struct GradeResult {
  std::string file;                // as given
  std::optional<Verdict> verdict;  // when the file was graded
  std::string problem;             // why it could not be graded
  bool graded() const { return verdict.has_value(); }
};

// The working file a learner's file stands for in that exercise ("Association.doc",
// "Formulaire.dot", ...; for 706 and 707 the page whose frames page it is);
// nullopt for an exercise whose check reads no file.
std::optional<std::string> gradedFileName(int32_t question);

// Why an exercise cannot be graded from a file (705, 714); nullopt when it can.
std::optional<std::string> refusalReason(int32_t question);

class Grader {
 public:
  explicit Grader(const HostSetup& setup);
  ~Grader();
  Grader(const Grader&) = delete;
  Grader& operator=(const Grader&) = delete;

  // Grades file for question (one that gradedFileName knows); password: the
  // file's password to open, when one was given. Never throws for a bad file:
  // the result says what went wrong. The file itself is only read.
  GradeResult grade(int32_t question, const std::string& file, const std::optional<std::string>& password);

  // Makes the grader's desktop the process's current platform again, for a
  // host that keeps another desktop in the same process (a benchmark's demo).
  void makeCurrent();

 private:
  struct Desk;
  std::optional<std::string> setUp(int32_t question);
  std::optional<std::string> placeFile(int32_t question, const std::string& name, const std::string& file,
                                       const std::optional<std::string>& password);
  // Closes every document unsaved; false when the word processor refuses.
  bool closeEverything();
  // A fresh desktop and module for the next file.
  void discardDesk();

  const HostSetup& setup_;
  std::unique_ptr<Desk> desk_;
};

}  // namespace k58627::player
