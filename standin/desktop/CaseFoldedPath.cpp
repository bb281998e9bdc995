#include "standin/desktop/CaseFoldedPath.h"

#include <optional>
#include <system_error>
#include <utility>

#include "automation/Text.h"
#include "automation/Utf8Path.h"
#include "standin/desktop/FolderNames.h"

namespace k58627::standin {

namespace fs = std::filesystem;

namespace {

fs::file_status statusOf(const std::string& path) {
  std::error_code error;
  return fs::symlink_status(pathFromUtf8(path), error);
}

// The entry of folder whose name equals name without regard to case (the
// first in byte order when several do).
std::optional<std::string> entryIgnoringCase(const std::string& folder, const std::string& name) {
  std::optional<std::string> found;
  for (const std::string& entry : folderNames(folder.empty() ? "." : folder)) {
    if (equalsIgnoringCase(entry, name) && (!found || entry < *found)) found = entry;
  }
  return found;
}

// The longest prefix of path, ending at a separator or at the end, that names
// an existing entry exactly (empty when none does), with its status. A prefix
// of an existing path exists too, so the search goes up from the end and
// usually stops after one or two steps.
ResolvedPath existingPrefix(const std::string& path) {
  size_t end = path.size();
  while (end > 0) {
    ResolvedPath prefix{path.substr(0, end), statusOf(path.substr(0, end))};
    if (prefix.exists()) return prefix;
    size_t separator = path.rfind(kPathSeparatorChar, end - 1);
    if (separator == std::string::npos) return {};
    if (separator == 0) {  // the root
      ResolvedPath root{path.substr(0, 1), statusOf(path.substr(0, 1))};
      return root.exists() ? root : ResolvedPath{};
    }
    end = separator;
  }
  return {};
}

}  // namespace

bool ResolvedPath::isFolder() const {
  if (!fs::is_symlink(status)) return fs::is_directory(status);
  std::error_code error;
  return fs::is_directory(pathFromUtf8(path), error);
}

bool ResolvedPath::isRegularFile() const {
  if (!fs::is_symlink(status)) return fs::is_regular_file(status);
  std::error_code error;
  return fs::is_regular_file(pathFromUtf8(path), error);
}

ResolvedPath resolveIgnoringCase(const std::string& path) {
  if (path.empty()) return {path, fs::file_status(fs::file_type::not_found)};
  ResolvedPath resolved = existingPrefix(path);
  if (resolved.path.size() == path.size()) return resolved;
  bool missing = false;
  bool first = true;  // the first component after the prefix is known not to exist as written
  size_t start = resolved.path.size();
  while (start <= path.size()) {
    size_t end = path.find(kPathSeparatorChar, start);
    if (end == std::string::npos) end = path.size();
    std::string component = path.substr(start, end - start);
    if (!component.empty()) {
      std::string exact = resolved.path + component;
      if (missing) {
        resolved.path = exact;
      } else if (component == "." || component == "..") {
        resolved = {exact, statusOf(exact)};
      } else if (!first && (resolved.status = statusOf(exact), fs::exists(resolved.status))) {
        resolved.path = exact;
      } else if (std::optional<std::string> entry = entryIgnoringCase(resolved.path, component)) {
        resolved.path += *entry;
        resolved.status = statusOf(resolved.path);
      } else {
        resolved.path = exact;
        missing = true;
      }
      first = false;
    }
    if (end < path.size()) resolved.path += kPathSeparatorChar;
    start = end + 1;
  }
  // Below a name that matches nothing, nothing exists.
  if (missing) resolved.status = fs::file_status(fs::file_type::not_found);
  return resolved;
}

}  // namespace k58627::standin
