#pragma once
// OfficePlay: practice of one exercise in a real word processor (LibreOffice).
// The exercise is set up as for play; the working documents, as the set-up
// left them, are copied as Office Open XML into a folder of the learner's
// (never the module's working folder, whose files the set-up and close-down
// delete and rename) and opened in LibreOffice, which runs with a profile of
// its own: WordprocessingML as the default format, no question about keeping
// it, templates opened for editing. The folder is watched: each save of the
// document the exercise's check reads (LibreOffice saves through a temporary
// file and a rename) is graded as grade grades a file (Grader: a fresh set-up,
// the file in place of the working document it stands for), and the verdict
// and the host's message are printed. `test` grades on demand; `quit`, the end of the input or closing
// LibreOffice ends. The learner's files stay in their folder.
//
// For tests, LibreOffice can be started headless, listening on a named pipe
// for a UNO client that plays the learner, with nothing opened.

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>

#include "player/Host.h"

namespace k58627::player {

struct OfficeOptions {
  int32_t question = 0;
  std::string program = "soffice";  // LibreOffice's launcher
  std::string learnerFolder;        // "": a new folder k58627-N in the current folder
  std::string pipe;                 // tests: headless, listening on this pipe
};

// 0 after quit, 2 for an exercise no file of which holds what its check reads,
// no LibreOffice, no display or a LibreOffice without a user interface, 1 when
// the exercise cannot be set up.
int runOfficePlay(const HostSetup& setup, const OfficeOptions& options, std::ostream& out, std::ostream& err);

}  // namespace k58627::player
