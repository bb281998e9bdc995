#pragma once
// TreeSnapshot: what a folder tree holds (every folder, and every file with its
// content), leaving out chosen sub-trees, so that two snapshots taken before
// and after a session show what the session created, changed or deleted.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace k58627::testing {

class TreeSnapshot {
 public:
  // Everything under root except the excluded folders and what they hold.
  static TreeSnapshot take(const std::filesystem::path& root, const std::vector<std::filesystem::path>& excluded);

  // "created <path>", "changed <path>", "deleted <path>", paths relative to the root.
  // A folder in allowedFolders may have been created.
  std::vector<std::string> differencesTo(const TreeSnapshot& later,
                                         const std::vector<std::string>& allowedFolders = {}) const;

 private:
  std::map<std::string, std::string> entries_;  // relative path -> "folder" or the file's content
};

}  // namespace k58627::testing
