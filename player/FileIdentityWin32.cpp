// The Windows file identity (volume serial number and file index); FileIdentity.cpp has the POSIX one.
#include "player/Session.h"

#ifdef _WIN32

#include <windows.h>

namespace k58627::player {

std::optional<FileIdentity> fileIdentity(const std::filesystem::path& file) {
  HANDLE handle = CreateFileW(file.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION information{};
  const bool known = GetFileInformationByHandle(handle, &information) != 0;
  CloseHandle(handle);
  const uint64_t number = (uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow;
  if (!known || number == 0) return std::nullopt;
  return FileIdentity{information.dwVolumeSerialNumber, number};
}

}  // namespace k58627::player

#endif
