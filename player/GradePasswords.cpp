#include "player/GradePasswords.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "automation/Utf8Path.h"

namespace k58627::player {

namespace {

// A line without its end, CR LF or LF.
std::string withoutLineEnd(std::string line) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

std::ifstream openFor(const std::string& path, const char* what) {
  std::ifstream in(pathFromUtf8(path), std::ios::binary);
  if (!in) throw std::runtime_error(path + ": cannot read the " + what);
  return in;
}

}  // namespace

void GradePasswords::readCommon(const std::string& path, std::istream& standardInput) {
  std::string line;
  if (path == "-") {
    if (!std::getline(standardInput, line)) throw std::runtime_error("no password on standard input");
  } else {
    std::ifstream in = openFor(path, "password file");
    if (!std::getline(in, line)) throw std::runtime_error(path + ": the password file is empty");
  }
  common_ = withoutLineEnd(line);
}

void GradePasswords::readPerFile(const std::string& path) {
  std::ifstream in = openFor(path, "file of passwords");
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    line = withoutLineEnd(line);
    if (line.empty()) continue;
    const size_t tab = line.find('\t');
    if (tab == std::string::npos || tab == 0)
      throw std::runtime_error(path + ":" + std::to_string(number) + ": not a line NAME<TAB>PASSWORD");
    perFile_[line.substr(0, tab)] = line.substr(tab + 1);
  }
}

std::optional<std::string> GradePasswords::forFile(const std::string& file) const {
  if (auto found = perFile_.find(file); found != perFile_.end()) return found->second;
  const std::string name = utf8FromPath(pathFromUtf8(file).filename());
  if (auto found = perFile_.find(name); found != perFile_.end()) return found->second;
  return common_;
}

}  // namespace k58627::player
