#pragma once
// Running a command as a user would, through the shell.

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace k58627::testing {

struct CommandResult {
  int status = -1;  // the exit status; -1 when the command did not end normally
  std::string out;  // what it wrote on its standard output
};

inline CommandResult runCommand(const std::string& command) {
  CommandResult result;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  std::array<char, 4096> buffer{};
  size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) result.out.append(buffer.data(), n);
  const int raw = pclose(pipe);
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return result;
}

}  // namespace k58627::testing
