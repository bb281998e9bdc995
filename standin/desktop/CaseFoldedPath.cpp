#include "standin/desktop/CaseFoldedPath.h"

#ifndef _WIN32
#include <sys/stat.h>

#include <cerrno>
#endif

#include <optional>
#include <system_error>
#include <utility>

#include "automation/Text.h"
#include "automation/Utf8Path.h"
#include "standin/desktop/FolderNames.h"

namespace k58627::standin {

namespace fs = std::filesystem;

namespace {

const fs::file_status kNotFound(fs::file_type::not_found);

#ifdef _WIN32
fs::file_status statusOf(const std::string& path) {
  std::error_code error;
  return fs::symlink_status(pathFromUtf8(path), error);
}
#else
fs::file_type typeOf(mode_t mode) {
  if (S_ISREG(mode)) return fs::file_type::regular;
  if (S_ISDIR(mode)) return fs::file_type::directory;
  if (S_ISLNK(mode)) return fs::file_type::symlink;
  if (S_ISFIFO(mode)) return fs::file_type::fifo;
  if (S_ISCHR(mode)) return fs::file_type::character;
  if (S_ISBLK(mode)) return fs::file_type::block;
  if (S_ISSOCK(mode)) return fs::file_type::socket;
  return fs::file_type::unknown;
}

// As std::filesystem::symlink_status, straight from lstat: the path needs no
// parsing into components first.
fs::file_status statusOf(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) {
    return errno == ENOENT || errno == ENOTDIR ? kNotFound : fs::file_status();
  }
  return fs::file_status(typeOf(info.st_mode), static_cast<fs::perms>(info.st_mode & 07777));
}
#endif

// The entry of folder whose name equals name without regard to case (the
// first in byte order when several do), in found. False when no folder is
// there.
bool entryIgnoringCase(const std::string& folder, const std::string& name, std::optional<std::string>& found) {
  found.reset();
  return visitFolderNames(folder, [&](const std::string& entry) {
    if (equalsIgnoringCase(entry, name) && (!found || entry < *found)) found = entry;
  });
}

// The components of a path not found as written, matched folder by folder.
class Resolution {
 public:
  explicit Resolution(const std::string& path) : path_(path) {}

  ResolvedPath run() {
    if (!startAtNearestFolder()) return {path_, kNotFound};
    for (size_t start = start_; start <= path_.size();) {
      size_t end = path_.find(kPathSeparatorChar, start);
      if (end == std::string::npos) end = path_.size();
      const std::string component = path_.substr(start, end - start);
      // The entry of the component right below that folder is known already.
      if (!component.empty()) matchComponent(component, start == start_);
      if (end < path_.size()) resolved_ += kPathSeparatorChar;
      start = end + 1;
    }
    // Below a name that matches nothing, nothing exists; separators after a
    // name found are the file system's to judge.
    if (missing_) return {resolved_, kNotFound};
    if (resolved_ != statusPath_) status_ = statusOf(resolved_);
    return {resolved_, status_};
  }

 private:
  // Goes up from the end to the nearest folder that is there and matches the
  // component below it. False when not even the top is there.
  bool startAtNearestFolder() {
    for (size_t end = path_.size();;) {
      const size_t separator = end == 0 ? std::string::npos : path_.rfind(kPathSeparatorChar, end - 1);
      const bool top = separator == std::string::npos || separator == 0;
      const std::string folder = separator == std::string::npos ? "." : path_.substr(0, separator == 0 ? 1 : separator);
      start_ = separator == std::string::npos ? 0 : separator + 1;
      size_t next = path_.find(kPathSeparatorChar, start_);
      if (next == std::string::npos) next = path_.size();
      if (entryIgnoringCase(folder, path_.substr(start_, next - start_), firstEntry_)) {
        resolved_ = path_.substr(0, start_);
        return true;
      }
      if (top) return false;
      end = separator;
    }
  }

  void matchComponent(const std::string& component, bool first) {
    std::string exact = resolved_ + component;
    std::optional<std::string> entry;
    if (missing_) {
      resolved_ = std::move(exact);
    } else if (first) {
      firstEntry_ ? found(resolved_ + *firstEntry_) : missing(std::move(exact));
    } else if (component == "." || component == ".." || fs::exists(statusOf(exact))) {
      found(std::move(exact));
    } else if (entryIgnoringCase(resolved_, component, entry) && entry) {
      found(resolved_ + *entry);
    } else {
      missing(std::move(exact));
    }
  }

  void found(std::string path) {
    resolved_ = std::move(path);
    status_ = statusOf(resolved_);
    statusPath_ = resolved_;
  }
  void missing(std::string path) {
    resolved_ = std::move(path);
    missing_ = true;
  }

  const std::string& path_;
  size_t start_ = 0;
  std::optional<std::string> firstEntry_;
  std::string resolved_;
  fs::file_status status_ = kNotFound;
  std::string statusPath_;
  bool missing_ = false;
};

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
  if (path.empty()) return {path, kNotFound};
  ResolvedPath exact{path, statusOf(path)};
  if (exact.exists()) return exact;
  return Resolution(path).run();
}

}  // namespace k58627::standin
