#include "LibreOffice.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace k58627::testing {
namespace {

// A conversion of a few files takes seconds; a stuck one is stopped after this.
constexpr auto kTimeAllowed = std::chrono::minutes(4);

}  // namespace

LibreOffice::LibreOffice(std::string folder) : folder_(std::move(folder)) {}

LibreOffice::~LibreOffice() { stop(); }

void LibreOffice::stop() {
  if (pid_ <= 0) return;
  ::kill(-pid_, SIGKILL);  // its process group: soffice and what it started
  int status = 0;
  ::waitpid(pid_, &status, 0);
  pid_ = -1;
}

bool LibreOffice::convert(const std::vector<std::string>& files, const std::string& filter,
                          const std::string& outFolder) {
  std::vector<std::string> args = {"soffice",
                                   "--headless",
                                   "--norestore",
                                   "--nologo",
                                   "-env:UserInstallation=file://" + folder_ + "/libreoffice-profile",
                                   "--convert-to",
                                   filter,
                                   "--outdir",
                                   outFolder};
  args.insert(args.end(), files.begin(), files.end());
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  const std::string output = outputFile();
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  const int spawned = posix_spawnp(&pid_, "soffice", &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (spawned != 0) {
    pid_ = -1;
    return false;
  }
  const auto deadline = std::chrono::steady_clock::now() + kTimeAllowed;
  int status = 0;
  while (std::chrono::steady_clock::now() < deadline) {
    const pid_t ended = ::waitpid(pid_, &status, WNOHANG);
    if (ended == pid_) {
      ::kill(-pid_, SIGKILL);  // anything it left behind in its group
      pid_ = -1;
      return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  stop();
  return false;
}

std::string LibreOffice::outputFile() const { return folder_ + "/soffice-output.txt"; }

std::string LibreOffice::output() const {
  std::ifstream in(outputFile());
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace k58627::testing
