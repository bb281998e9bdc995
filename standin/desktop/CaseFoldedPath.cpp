#include "standin/desktop/CaseFoldedPath.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "automation/Text.h"
#include "automation/Utf8Path.h"

namespace k58627::standin {

namespace fs = std::filesystem;

namespace {

bool exists(const std::string& path) {
  std::error_code error;
  return fs::exists(fs::symlink_status(pathFromUtf8(path), error));
}

// The entry of folder whose name equals name without regard to case.
std::optional<std::string> entryIgnoringCase(const std::string& folder, const std::string& name) {
  std::string wanted = lowerText(name);
  std::optional<std::string> found;
  std::error_code error;
  for (fs::directory_iterator it(pathFromUtf8(folder.empty() ? "." : folder), error), end; !error && it != end;
       it.increment(error)) {
    std::string entry = utf8FromPath(it->path().filename());
    if (lowerText(entry) == wanted && (!found || entry < *found)) found = entry;
  }
  return found;
}

}  // namespace

std::string resolveIgnoringCase(const std::string& path) {
  if (path.empty() || exists(path)) return path;
  std::string resolved;
  bool missing = false;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find(kPathSeparatorChar, start);
    if (end == std::string::npos) end = path.size();
    std::string component = path.substr(start, end - start);
    if (!component.empty()) {
      std::string exact = resolved + component;
      if (missing || component == "." || component == ".." || exists(exact)) {
        resolved = exact;
      } else if (std::optional<std::string> entry = entryIgnoringCase(resolved, component)) {
        resolved += *entry;
      } else {
        resolved = exact;
        missing = true;
      }
    }
    if (end < path.size()) resolved += kPathSeparatorChar;
    start = end + 1;
  }
  return resolved;
}

}  // namespace k58627::standin
