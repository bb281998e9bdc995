// The POSIX lock; FolderLockWin32.cpp has the Windows one.
#include "player/FolderLock.h"

#ifndef _WIN32

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "player/ScriptError.h"

namespace k58627::player {

FolderLock::FolderLock(const std::string& folder) : folder_(folder) {
  descriptor_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor_ < 0)
    throw ScriptError(std::string("cannot open the working folder: ") + std::strerror(errno), folder);
  if (::flock(descriptor_, LOCK_EX | LOCK_NB) != 0) {
    int error = errno;
    ::close(descriptor_);
    descriptor_ = -1;
    if (error == EWOULDBLOCK) throw ScriptError("the working folder is in use by another player", folder);
    throw ScriptError(std::string("cannot lock the working folder: ") + std::strerror(error), folder);
  }
}

FolderLock::~FolderLock() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

}  // namespace k58627::player

#endif
