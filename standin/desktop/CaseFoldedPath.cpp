#include "standin/desktop/CaseFoldedPath.h"

#include <dirent.h>

#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

#include "automation/Text.h"

namespace k58627::standin {

namespace fs = std::filesystem;

namespace {

bool exists(const std::string& path) {
  std::error_code error;
  return fs::exists(fs::symlink_status(path, error));
}

// Closes a folder listing when it goes out of scope.
struct Listing {
  DIR* folder;
  ~Listing() {
    if (folder) ::closedir(folder);
  }
};

// The entry of folder whose name equals name without regard to case (the
// first in byte order when several do). Read with readdir: a listing is made
// for every name that is not there as written, and the names are compared
// where they lie.
std::optional<std::string> entryIgnoringCase(const std::string& folder, const std::string& name) {
  std::optional<std::string> found;
  Listing listing{::opendir(folder.empty() ? "." : folder.c_str())};
  if (!listing.folder) return found;
  while (const dirent* entry = ::readdir(listing.folder)) {
    const std::string_view entryName(entry->d_name);
    if (entryName == "." || entryName == "..") continue;
    if (equalsIgnoringCase(entryName, name) && (!found || entryName < *found)) found = std::string(entryName);
  }
  return found;
}

// The length of the longest prefix of path, ending at a separator or at the
// end, that names an existing entry exactly (0 when none does). A prefix of an
// existing path exists too, so the search goes up from the end and usually
// stops after one or two steps.
size_t existingPrefix(const std::string& path) {
  size_t end = path.size();
  while (end > 0) {
    if (exists(path.substr(0, end))) return end;
    size_t separator = path.rfind(kPathSeparatorChar, end - 1);
    if (separator == std::string::npos) return 0;
    if (separator == 0) return exists(path.substr(0, 1)) ? 1 : 0;  // the root
    end = separator;
  }
  return 0;
}

}  // namespace

std::string resolveIgnoringCase(const std::string& path) {
  if (path.empty()) return path;
  size_t known = existingPrefix(path);
  if (known == path.size()) return path;
  std::string resolved = path.substr(0, known);
  bool missing = false;
  bool first = true;  // the first component after the prefix is known not to exist as written
  size_t start = known;
  while (start <= path.size()) {
    size_t end = path.find(kPathSeparatorChar, start);
    if (end == std::string::npos) end = path.size();
    std::string component = path.substr(start, end - start);
    if (!component.empty()) {
      std::string exact = resolved + component;
      if (missing || component == "." || component == ".." || (!first && exists(exact))) {
        resolved = exact;
      } else if (std::optional<std::string> entry = entryIgnoringCase(resolved, component)) {
        resolved += *entry;
      } else {
        resolved = exact;
        missing = true;
      }
      first = false;
    }
    if (end < path.size()) resolved += kPathSeparatorChar;
    start = end + 1;
  }
  return resolved;
}

}  // namespace k58627::standin
