#include "TreeSnapshot.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace k58627::testing {

namespace fs = std::filesystem;

namespace {
bool isUnder(const fs::path& path, const fs::path& folder) {
  auto [end, ignored] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
  return end == folder.end();
}

std::string contentOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return "file:" + std::string(std::istreambuf_iterator<char>(in), {});
}
}  // namespace

TreeSnapshot TreeSnapshot::take(const fs::path& root, const std::vector<fs::path>& excluded) {
  std::vector<fs::path> skipped;
  for (const fs::path& folder : excluded) skipped.push_back(folder.lexically_normal());
  TreeSnapshot snapshot;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    const fs::path path = it->path().lexically_normal();
    if (std::any_of(skipped.begin(), skipped.end(), [&](const fs::path& folder) { return isUnder(path, folder); })) {
      if (it->is_directory()) it.disable_recursion_pending();
      continue;
    }
    const std::string relative = path.lexically_relative(root).string();
    snapshot.entries_[relative] = it->is_directory() ? "folder" : contentOf(path);
  }
  return snapshot;
}

std::vector<std::string> TreeSnapshot::differencesTo(const TreeSnapshot& later,
                                                     const std::vector<std::string>& allowedFolders) const {
  std::vector<std::string> differences;
  for (const auto& [path, content] : entries_) {
    auto found = later.entries_.find(path);
    if (found == later.entries_.end()) {
      differences.push_back("deleted " + path);
    } else if (found->second != content) {
      differences.push_back("changed " + path);
    }
  }
  for (const auto& [path, content] : later.entries_) {
    if (entries_.count(path)) continue;
    const bool allowed = content == "folder" &&
                         std::find(allowedFolders.begin(), allowedFolders.end(), path) != allowedFolders.end();
    if (!allowed) differences.push_back("created " + path);
  }
  return differences;
}

}  // namespace k58627::testing
