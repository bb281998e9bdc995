#pragma once
// Runs the built k58627 executable as a user runs it, from a shell, and keeps
// script files for it in a scratch folder.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "support/Command.h"
#include "support/TempFolder.h"

namespace k58627::testing {

// The exit status (-1 when killed by a signal) and standard output and error together.
using Result = CommandResult;

// environment: assignments put before the command ("TMPDIR=/x").
inline Result runK58627(const std::string& arguments, const std::string& input = "",
                        const std::string& environment = "") {
  std::string command = environment + " " + std::string(K58627_EXECUTABLE) + " " + arguments + " 2>&1";
  if (!input.empty()) command = "printf '%s' '" + input + "' | " + command;
  return runCommand(command);
}

// A scratch folder with script files, removed afterwards.
class Scripts : public TempFolder {
 public:
  Scripts() : TempFolder("k58627-scripts") {}
  // A sub-folder, made when missing.
  std::string folder(const std::string& name) const {
    std::filesystem::create_directories(file(name));
    return file(name);
  }
};

// The names in a folder (empty when it is missing).
inline std::vector<std::string> entriesOf(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) names.push_back(entry.path().filename());
  return names;
}

// A k58627 started in the background with its standard input held open (so
// that `play` waits for lines) and its output going to a file.
class Background {
 public:
  Background(const std::string& arguments, const std::string& environment, const std::string& outputFile) {
    int input[2];
    if (pipe(input) != 0) return;
    std::string command = "exec env " + environment + " " + std::string(K58627_EXECUTABLE) + " " + arguments + " >" +
                          outputFile + " 2>&1";
    pid_ = fork();
    if (pid_ == 0) {
      dup2(input[0], STDIN_FILENO);
      close(input[0]);
      close(input[1]);
      execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(input[0]);
    input_ = input[1];
  }
  ~Background() {
    if (input_ >= 0) close(input_);
    if (pid_ > 0 && !waited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  Background(const Background&) = delete;
  Background& operator=(const Background&) = delete;

  void signal(int number) const { kill(pid_, number); }
  // Types a line (or any text) on its standard input.
  void type(const std::string& text) const { (void)!write(input_, text.data(), text.size()); }
  pid_t pid() const { return pid_; }
  // Ends the input, as the end of a file or Ctrl-D does.
  void closeInput() {
    close(input_);
    input_ = -1;
  }
  // The exit status; -1 when the process was killed by a signal.
  int wait() {
    int raw = 0;
    waitpid(pid_, &raw, 0);
    waited_ = true;
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }

 private:
  pid_t pid_ = -1;
  int input_ = -1;
  bool waited_ = false;
};

// Waits (up to ten seconds) until the condition holds; returns whether it did.
inline bool eventually(const std::function<bool()>& condition) {
  for (int i = 0; i < 1000; ++i) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

}  // namespace k58627::testing
