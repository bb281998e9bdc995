#include "standin/desktop/CaseFoldedPath.h"

#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

#include "automation/Text.h"
#include "automation/Utf8Path.h"

namespace k58627::standin {

namespace fs = std::filesystem;

namespace {

bool exists(const std::string& path) {
  std::error_code error;
  return fs::exists(fs::symlink_status(pathFromUtf8(path), error));
}

// The entry of folder whose name equals name without regard to case (the
// first in byte order when several do). A listing is made for every name that
// is not there as written; the names are compared without lowered copies.
std::optional<std::string> entryIgnoringCase(const std::string& folder, const std::string& name) {
  std::optional<std::string> found;
  std::error_code error;
  for (fs::directory_iterator it(pathFromUtf8(folder.empty() ? "." : folder), error), end; !error && it != end;
       it.increment(error)) {
    std::string entry = utf8FromPath(it->path().filename());
    if (equalsIgnoringCase(entry, name) && (!found || entry < *found)) found = std::move(entry);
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
