#pragma once
// TreeSnapshot: what a folder tree holds (every folder, and every file with its
// content), leaving out chosen sub-trees, so that two snapshots taken before
// and after a session show what the session created, changed or deleted.

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace k58627::testing {

class TreeSnapshot {
 public:
  // A test on a path relative to the root ("bureau/Word 1/Templates").
  using PathRule = std::function<bool(const std::string& relative)>;

  // Everything under root except the folders `leftOut` names and what they hold.
  static TreeSnapshot take(const std::filesystem::path& root, const PathRule& leftOut);

  // "created <path>", "changed <path>", "deleted <path>", paths relative to the root.
  // A new folder that `mayCreate` names is not a difference.
  std::vector<std::string> differencesTo(const TreeSnapshot& later, const PathRule& mayCreate) const;

 private:
  std::map<std::string, std::string> entries_;  // relative path -> "folder" or the file's content
};

}  // namespace k58627::testing
