#include "TreeSnapshot.h"

#include <fstream>
#include <iterator>

namespace k58627::testing {

namespace fs = std::filesystem;

namespace {
std::string contentOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return "file:" + std::string(std::istreambuf_iterator<char>(in), {});
}
}  // namespace

TreeSnapshot TreeSnapshot::take(const fs::path& root, const PathRule& leftOut) {
  TreeSnapshot snapshot;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    const std::string relative = it->path().lexically_relative(root).string();
    const bool folder = it->is_directory();
    if (folder && leftOut(relative)) {
      it.disable_recursion_pending();
      continue;
    }
    snapshot.entries_[relative] = folder ? "folder" : contentOf(it->path());
  }
  return snapshot;
}

std::vector<std::string> TreeSnapshot::differencesTo(const TreeSnapshot& later, const PathRule& mayCreate) const {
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
    if (!(content == "folder" && mayCreate(path))) differences.push_back("created " + path);
  }
  return differences;
}

}  // namespace k58627::testing
