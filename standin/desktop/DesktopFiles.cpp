// The desktop's file operations on the real file system, with the original
// platform's meanings: read-only is a file without write permission, names are
// found without regard to case, failures are the runtime's file errors.
#ifndef _WIN32
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cerrno>

#include <filesystem>
#include <system_error>

#include "automation/AutomationError.h"
#include "automation/FileFaults.h"
#include "automation/ScopeExit.h"
#include "automation/Text.h"
#include "automation/Utf8Path.h"
#include "standin/desktop/CaseFoldedPath.h"
#include "standin/desktop/Desktop.h"

namespace k58627::standin {

namespace fs = std::filesystem;

namespace {

constexpr int32_t kAttributeReadOnly = 1;
constexpr fs::perms kWriteBits = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;

[[noreturn]] void fail(int32_t number) { throw AutomationError::standard(number); }

bool readOnlyStatus(const fs::file_status& status) { return (status.permissions() & kWriteBits) == fs::perms::none; }

// The folder part of a path (up to and with its last separator) and its last name.
std::pair<std::string, std::string> splitLast(const std::string& path) {
  size_t at = path.rfind(kPathSeparatorChar);
  if (at == std::string::npos) return {{}, path};
  return {path.substr(0, at + 1), path.substr(at + 1)};
}

// Moves a file to another file system: copy, then remove the source.
void moveAcrossDevices(const std::string& from, const std::string& to) {
  std::error_code error;
  fs::copy(pathFromUtf8(from), pathFromUtf8(to), fs::copy_options::copy_symlinks | fs::copy_options::recursive, error);
  if (error) fail(errc::PathFileAccess);
  fs::remove_all(pathFromUtf8(from), error);
  if (error) fail(errc::PathFileAccess);
}

// A file's permissions replaced, a file (not a folder) removed, a file or
// folder renamed: on POSIX systems straight through the system's calls, the
// same ones std::filesystem makes, without parsing the path into components
// first. False when the system refused (or a test made it refuse:
// automation/FileFaults.h); a rename across file systems is told apart, as the
// caller moves such a file by copying it.
bool replacePermissions(const std::string& path, fs::perms wanted) {
  if (injectedFileFault(FileOperation::Chmod, path) != 0) return false;
#ifdef _WIN32
  std::error_code error;
  fs::permissions(pathFromUtf8(path), wanted, fs::perm_options::replace, error);
  return !error;
#else
  return ::chmod(path.c_str(), static_cast<mode_t>(wanted)) == 0;
#endif
}

bool removeFile(const std::string& path) {
  if (injectedFileFault(FileOperation::Unlink, path) != 0) return false;
#ifdef _WIN32
  std::error_code error;
  return fs::remove(pathFromUtf8(path), error) && !error;
#else
  return ::unlink(path.c_str()) == 0;
#endif
}

// A rename can fail for want of the destination's folder (none there, or a
// file in its place), which the caller reports as a path not found.
enum class Renamed { Done, AcrossDevices, NoFolder, Refused };

Renamed renameEntry(const std::string& from, const std::string& to) {
  if (const int error = injectedFileFault(FileOperation::Rename, from)) {
    return error == ENOENT || error == ENOTDIR ? Renamed::NoFolder : Renamed::Refused;
  }
#ifdef _WIN32
  std::error_code error;
  fs::rename(pathFromUtf8(from), pathFromUtf8(to), error);
  if (!error) return Renamed::Done;
  if (error == std::errc::cross_device_link) return Renamed::AcrossDevices;
  if (error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory) return Renamed::NoFolder;
  return Renamed::Refused;
#else
  if (::rename(from.c_str(), to.c_str()) == 0) return Renamed::Done;
  if (errno == EXDEV) return Renamed::AcrossDevices;
  return errno == ENOENT || errno == ENOTDIR ? Renamed::NoFolder : Renamed::Refused;
#endif
}

// Whether the path is absolute and has nothing that normalising would change
// (no empty, "." or ".." component). Only on POSIX systems: normalising also
// changes the separators on Windows.
bool alreadyNormal(const std::string& path) {
#ifdef _WIN32
  (void)path;
  return false;
#else
  if (path.empty() || path[0] != kPathSeparatorChar) return false;
  for (size_t start = 1; start < path.size();) {
    size_t end = path.find(kPathSeparatorChar, start);
    if (end == std::string::npos) end = path.size();
    const std::string_view component(path.data() + start, end - start);
    if (component.empty() || component == "." || component == "..") return false;
    start = end + 1;
  }
  return true;
#endif
}

}  // namespace

std::string Desktop::resolvePath(const std::string& path) const { return resolveIgnoringCase(path).path; }

ResolvedPath Desktop::resolveEntry(const std::string& path) const { return resolveIgnoringCase(path); }

bool Desktop::pathExists(const std::string& path) const { return resolveIgnoringCase(path).exists(); }

bool Desktop::isReadOnly(const std::string& path) const { return readOnlyStatus(resolveIgnoringCase(path).status); }

// Holds are kept by the lowered absolute path. A path resolved without regard
// to case lowers to the same key as the path asked for, so the key needs no
// look at the file system.
std::string Desktop::holdKey(const std::string& path) const {
  if (alreadyNormal(path)) return lowerText(path);
  std::error_code error;
  fs::path absolute = fs::absolute(pathFromUtf8(path), error);
  return lowerText(error ? path : utf8FromPath(absolute.lexically_normal()));
}

void Desktop::holdFile(const std::string& path) {
  HeldFile& held = heldFiles_[holdKey(path)];
  if (held.holds++ == 0) held.handle = std::make_unique<OpenFileHandle>(path);
}

void Desktop::releaseFile(const std::string& path) {
  auto it = heldFiles_.find(holdKey(path));
  if (it != heldFiles_.end() && --it->second.holds <= 0) heldFiles_.erase(it);
}

void Desktop::rewriteHeldFile(const std::string& path, const std::function<void()>& rewrite) {
  auto it = heldFiles_.find(holdKey(path));
  if (it == heldFiles_.end()) return rewrite();
  OpenFileHandle& handle = *it->second.handle;
  handle.letGo();
  const ScopeExit holdAgain([&handle] { handle.takeAgain(); });
  rewrite();
}

// Without holds there is no key to make (a lowered copy of the path).
bool Desktop::fileHeld(const std::string& path) const {
  return !heldFiles_.empty() && heldFiles_.contains(holdKey(path));
}

// Normal (0) makes the file writable by its owner; the read-only bit takes
// every write permission away. Other attribute bits have no meaning here.
int32_t Desktop::setAttributes(const std::string& path, int32_t attributes) {
  const ResolvedPath file = resolveIgnoringCase(path);
  if (!file.exists()) return errc::FileNotFound;
  // A symbolic link has no permissions of its own here: changing them would
  // change its target's, wherever that lies. Refused as a file that cannot
  // be accessed.
  if (fs::is_symlink(file.status)) return errc::PathFileAccess;
  const fs::perms now = file.status.permissions();
  const fs::perms wanted = (attributes & kAttributeReadOnly) != 0 ? now & ~kWriteBits : now | fs::perms::owner_write;
  return replacePermissions(file.path, wanted) ? 0 : errc::PathFileAccess;
}

// Deletes one file (no wildcards). A folder is not a file (53); a read-only
// file or one held open cannot be deleted (75), as on the original platform.
int32_t Desktop::deleteFile(const std::string& path) {
  const ResolvedPath file = resolveIgnoringCase(path);
  if (!file.exists() || fs::is_directory(file.status)) return errc::FileNotFound;
  if (readOnlyStatus(file.status) || fileHeld(file.path)) return errc::PathFileAccess;
  if (!removeFile(file.path)) return errc::PathFileAccess;
  record(DesktopEvent::Kind::FileDeleted, 0, file.path);
  return 0;
}

// Renames or moves a file or folder. The destination keeps the name as
// written; a destination that differs from the source only in case renames it.
// The destination is resolved whole, its folder with it: a destination found
// lies in a folder, and for one not found the rename itself tells whether its
// folder is there (the source was just found), so the folder gets no look of
// its own, except to tell a missing folder (76) from a held source (75).
void Desktop::Name(const std::string& from, const std::string& to) {
  const ResolvedPath source = resolveIgnoringCase(from);
  if (!source.exists()) fail(errc::FileNotFound);
  const ResolvedPath existing = resolveIgnoringCase(to);
  std::error_code error;
  if (existing.exists() && !fs::equivalent(pathFromUtf8(source.path), pathFromUtf8(existing.path), error))
    fail(errc::FileAlreadyExists);
  const std::string folder = splitLast(existing.path).first, name = splitLast(to).second;
  if (name.empty()) fail(errc::PathNotFound);
  if (fileHeld(source.path)) {
    if (!folder.empty() && !existing.exists() && !resolveIgnoringCase(folder).isFolder()) fail(errc::PathNotFound);
    fail(errc::PathFileAccess);
  }
  const std::string target = folder + name;
  if (source.path == target) return;
  switch (renameEntry(source.path, target)) {
    case Renamed::Done:
      break;
    case Renamed::AcrossDevices:
      moveAcrossDevices(source.path, target);
      break;
    case Renamed::NoFolder:
      fail(errc::PathNotFound);
    case Renamed::Refused:
      fail(errc::PathFileAccess);
  }
  record(DesktopEvent::Kind::FileRenamed, 0, source.path + " -> " + target);
}

// Everything up to the last separator is a folder to create; the rest (a file
// name, or nothing after a trailing separator) is left alone. Returns 1 on
// success, 0 when a folder cannot be made (a file is in the way, no permission).
int32_t Desktop::MakeSureDirectoryPathExists(const std::string& path) {
  std::string folder = splitLast(path).first;
  if (folder.empty()) return 1;
  const ResolvedPath existing = resolveIgnoringCase(folder);
  if (existing.isFolder()) return 1;
  const std::string& resolved = existing.path;
  std::error_code error;
  fs::create_directories(pathFromUtf8(resolved), error);
  if (error) return 0;
  return fs::is_directory(pathFromUtf8(resolved), error) ? 1 : 0;
}

}  // namespace k58627::standin
