#include "player/ProcessGroup.h"

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

extern char** environ;

namespace k58627::player {

namespace {

// The process's environment with variables set over it.
std::vector<std::string> environmentWith(const std::vector<std::string>& variables) {
  std::vector<std::string> environment;
  for (char** v = environ; *v; ++v) {
    const std::string entry(*v);
    bool replaced = false;
    for (const auto& variable : variables) {
      const size_t equals = variable.find('=');
      replaced = replaced || entry.compare(0, equals + 1, variable, 0, equals + 1) == 0;
    }
    if (!replaced) environment.push_back(entry);
  }
  environment.insert(environment.end(), variables.begin(), variables.end());
  return environment;
}

std::vector<char*> pointersTo(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (auto& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

pid_t startInOwnGroup(const std::vector<std::string>& args, const std::string& log,
                      const std::vector<std::string>& variables) {
  if (args.empty()) return -1;
  std::vector<std::string> argStrings = args, environment = environmentWith(variables);
  std::vector<char*> argv = pointersTo(argStrings), envp = pointersTo(environment);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  return pid;
}

}  // namespace k58627::player
