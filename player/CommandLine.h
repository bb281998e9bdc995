#pragma once
// CommandLine: the k58627 executable's commands, parsed with CLI11:
//   k58627 demo [--json]
//   k58627 run SCRIPT... [--json] [--verbose] [--trace]
//   k58627 play N [--workdir DIR]
//   k58627 convert IN OUT [--to ooxml|json]
//   k58627 grade N FILE... [--json] [--jobs J] [--password-file FILE] [--passwords FILE]
// with --lang fr|en, --course DIR and --course-format json|ooxml on every
// command, --help on each, and
// --version. Exit status: 0 success, 1 an expectation or a check failed,
// 2 a usage or input error.

#include <iosfwd>
#include <string>
#include <vector>

#include "player/Host.h"
#include "player/LineReader.h"

namespace k58627::player {

// Runs the command line (args without the program name). input: where play
// reads its lines; null: the terminal through readline when standard input is
// one, standard input otherwise.
int runCommandLine(const std::vector<std::string>& args, const HostSetup& setup, std::ostream& out, std::ostream& err,
                   LineReader* input = nullptr);

}  // namespace k58627::player
