#pragma once
// GradePasswords: the passwords to open the learner's files with, never taken
// from the command line (where other users and the shell's history see them):
// one password for every file from a file of its own (its first line; "-" for
// standard input), and one per file from a file of NAME<TAB>PASSWORD lines,
// NAME being the file as given or its file name. A password per file wins over
// the one for every file. The passwords are kept in memory only.

#include <istream>
#include <map>
#include <optional>
#include <string>

namespace k58627::player {

class GradePasswords {
 public:
  // Throws std::runtime_error naming the file (and the line, never its text)
  // when a file cannot be read or a line holds no tab.
  void readCommon(const std::string& path, std::istream& standardInput);
  void readPerFile(const std::string& path);

  // The password for the file as given on the command line; nullopt when none was given.
  std::optional<std::string> forFile(const std::string& file) const;

 private:
  std::optional<std::string> common_;
  std::map<std::string, std::string> perFile_;  // by name as written in the file
};

}  // namespace k58627::player
