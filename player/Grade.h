#pragma once
// Grade: the learner's files of one exercise, graded by the chapter's own
// rules whatever word processor made them:
//   k58627 grade N FILE... [--json] [--jobs J] [--password-file FILE] [--passwords FILE]
// Each file is graded on a fresh set-up of exercise N (see Grader), a copy of
// it in place of the working file it stands for; a folder stands for the
// files in it. One line per file, in the order given: the file, "right" or the
// letter (after "general error" for one of the module's own checks), and the
// host's message; or "not graded" and why. --json: one object per line.
//
// Exit status: 0 when every file was graded (right or not), 1 when a file
// could not be graded (the others are graded all the same), 2 for a usage
// error or an exercise whose check reads no file (705, 714), refused before
// any file is read.

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "player/Grader.h"
#include "player/Host.h"

namespace k58627::player {

struct GradeOptions {
  int32_t question = 0;
  std::vector<std::string> files;  // files and folders, as given
  bool json = false;
  unsigned jobs = 0;          // files graded at once; 0: one per core
  std::string passwordFile;   // one password for every file ("-": standard input)
  std::string passwordsFile;  // NAME<TAB>PASSWORD lines
};

// The files to grade: each file as given, each folder as the files in it
// (not hidden, by name), in the order given.
std::vector<std::string> filesToGrade(const std::vector<std::string>& given);

// The line (text, or JSON without its end) that reports a result; the text in
// the language, the JSON untranslated.
std::string gradeLine(int32_t question, const GradeResult& result, bool json, Language language);

// input: standard input, for --password-file -.
int runGrade(const HostSetup& setup, const GradeOptions& options, std::istream& input, std::ostream& out,
             std::ostream& err);

}  // namespace k58627::player
