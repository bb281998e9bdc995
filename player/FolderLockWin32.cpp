// The Windows lock: a named mutex per working folder; FolderLock.cpp has the POSIX one.
#include "player/FolderLock.h"

#ifdef _WIN32

#include <windows.h>

#include <cwctype>
#include <string>
#include <system_error>

#include "automation/Utf8Path.h"
#include "player/ScriptError.h"

namespace k58627::player {
namespace {

// The mutex's name: the folder's full path without regard to case (as Windows
// names files), hashed, since a kernel object's name may not hold separators.
std::wstring mutexNameFor(const std::string& folder) {
  std::error_code ec;
  std::wstring path = std::filesystem::absolute(pathFromUtf8(folder), ec).lexically_normal().wstring();
  uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (wchar_t c : path) {
    hash ^= static_cast<uint64_t>(std::towlower(c));
    hash *= 1099511628211ull;
  }
  return L"Local\\k58627-working-folder-" + std::to_wstring(hash);
}

std::string systemReason(DWORD error) { return std::system_category().message(static_cast<int>(error)); }

}  // namespace

FolderLock::FolderLock(const std::string& folder) : folder_(folder) {
  HANDLE mutex = CreateMutexW(nullptr, FALSE, mutexNameFor(folder).c_str());
  if (!mutex) throw ScriptError("cannot lock the working folder: " + systemReason(GetLastError()), folder);
  if (GetLastError() == ERROR_ALREADY_EXISTS) {
    CloseHandle(mutex);
    throw ScriptError("the working folder is in use by another player", folder);
  }
  mutex_ = mutex;
}

FolderLock::~FolderLock() {
  if (mutex_) CloseHandle(static_cast<HANDLE>(mutex_));
}

}  // namespace k58627::player

#endif
