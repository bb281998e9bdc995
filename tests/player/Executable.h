#pragma once
// Runs the built k58627 executable as a user runs it, from a shell, and keeps
// script files for it in a scratch folder.

#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <thread>
#include <fstream>
#include <string>
#include <vector>

namespace k58627::testing {

struct Result {
  int status = -1;  // the exit status; -1 when killed by a signal
  std::string out;  // standard output and error together
};

// environment: assignments put before the command ("TMPDIR=/x").
inline Result runK58627(const std::string& arguments, const std::string& input = "",
                        const std::string& environment = "") {
  std::string command = environment + " " + std::string(K58627_EXECUTABLE) + " " + arguments + " 2>&1";
  if (!input.empty()) command = "printf '%s' '" + input + "' | " + command;
  Result r;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return r;
  std::array<char, 4096> buffer{};
  size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) r.out.append(buffer.data(), n);
  int raw = pclose(pipe);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
}

// A scratch folder with script files, removed afterwards.
class Scripts {
 public:
  Scripts() {
    std::string pattern = (std::filesystem::temp_directory_path() / "k58627-scripts-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~Scripts() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  Scripts(const Scripts&) = delete;
  Scripts& operator=(const Scripts&) = delete;

  std::string write(const std::string& name, const std::string& text) {
    std::ofstream(path_ + "/" + name, std::ios::binary) << text;
    return path_ + "/" + name;
  }
  // A sub-folder, made when missing.
  std::string folder(const std::string& name) {
    std::filesystem::create_directories(path_ + "/" + name);
    return path_ + "/" + name;
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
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
    std::string command =
        "exec env " + environment + " " + std::string(K58627_EXECUTABLE) + " " + arguments + " >" + outputFile + " 2>&1";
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
