#pragma once
// Runs the built k58627 executable as a user runs it, from a shell, and keeps
// script files for it in a scratch folder.

#include <stdlib.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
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

}  // namespace k58627::testing
