#pragma once
// ProcessGroup: a program started in a process group of its own, so that it
// and whatever it starts can be ended together by the group's id (LibreOffice's
// launcher starts soffice.bin, which may outlive it). Not on Windows.

#include <sys/types.h>

#include <string>
#include <vector>

namespace k58627::player {

// Starts args[0] (a path, or a name found on PATH) with args, standard input
// from /dev/null and standard output and error into the file log; the
// environment is the process's own with each "NAME=value" of variables set over
// it. The child's id, which is also its group's; -1 when it could not start.
pid_t startInOwnGroup(const std::vector<std::string>& args, const std::string& log,
                      const std::vector<std::string>& variables = {});

}  // namespace k58627::player
