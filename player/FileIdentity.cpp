// The POSIX file identity (device and inode); FileIdentityWin32.cpp has the Windows one.
#include "player/Session.h"

#ifndef _WIN32

#include <sys/stat.h>

namespace k58627::player {

std::optional<FileIdentity> fileIdentity(const std::filesystem::path& file) {
  struct stat status {};
  if (::stat(file.c_str(), &status) != 0 || status.st_ino == 0) return std::nullopt;
  return FileIdentity{static_cast<uint64_t>(status.st_dev), static_cast<uint64_t>(status.st_ino)};
}

}  // namespace k58627::player

#endif
