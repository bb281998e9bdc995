#pragma once
// Finding files without regard to case on a case-sensitive file system, the
// way the original platform finds them.

#include <filesystem>
#include <string>

namespace k58627::standin {

// A path as resolveIgnoringCase found it, with the status the file system
// gave it on the way (that of the entry itself: a final symbolic link is not
// followed), so that an operation on the path needs no second look.
struct ResolvedPath {
  std::string path;
  std::filesystem::file_status status;

  bool exists() const { return std::filesystem::exists(status); }
  // Whether the path is a folder, or a symbolic link to one.
  bool isFolder() const;
  // Whether the path is a regular file, or a symbolic link to one.
  bool isRegularFile() const;
};

// The path itself when it names an existing file or folder; otherwise, folder
// by folder, the existing entry whose name equals the component once both are
// lowered (the first in name order when several do). From the first component
// that matches nothing on, the rest is kept as written.
ResolvedPath resolveIgnoringCase(const std::string& path);

}  // namespace k58627::standin
