#pragma once
// FolderLock: an exclusive hold on a working folder for as long as a session
// uses it, so that two players given the same folder do not deliver over each
// other's saved answers or remove each other's working files. The hold is an
// advisory lock on the folder itself on POSIX systems, a named mutex for the
// folder's path on Windows (FolderLockWin32.cpp); nothing is written into the
// folder, and the hold ends with the object, or with the process however it ends.

#include <string>

namespace k58627::player {

class FolderLock {
 public:
  // Takes the lock on an existing folder. Throws ScriptError naming the folder
  // when another player (another process, or another session of this one)
  // holds it, or when the folder cannot be opened.
  explicit FolderLock(const std::string& folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  const std::string& folder() const { return folder_; }

 private:
  std::string folder_;
#ifdef _WIN32
  void* mutex_ = nullptr;
#else
  int descriptor_ = -1;
#endif
};

}  // namespace k58627::player
