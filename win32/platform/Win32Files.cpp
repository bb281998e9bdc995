// Win32Platform: file operations (kernel32, imagehlp).

// The project's headers come before the system's: these name some constants as Windows macros do.
#include "win32/platform/Win32Platform.h"

#include <windows.h>
#include <imagehlp.h>

#include "automation/AutomationError.h"
#include "win32/automation/Utf16.h"

namespace k58627::win32 {

namespace {

// The automation runtime's number for the system's last error of a file operation.
int32_t fileErrorNumber() {
  switch (GetLastError()) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
      return errc::FileNotFound;
    case ERROR_ALREADY_EXISTS:
    case ERROR_FILE_EXISTS:
      return errc::FileAlreadyExists;
    default:
      return errc::PathFileAccess;
  }
}

[[noreturn]] void fileFailure() { throw AutomationError::standard(fileErrorNumber()); }

}  // namespace

int32_t Win32Platform::setAttributes(const std::string& path, int32_t attributes) {
  const DWORD value = attributes == win::kAttributeNormal ? FILE_ATTRIBUTE_NORMAL : static_cast<DWORD>(attributes);
  return SetFileAttributesW(toUtf16(path).c_str(), value) ? 0 : fileErrorNumber();
}

int32_t Win32Platform::deleteFile(const std::string& path) {
  return DeleteFileW(toUtf16(path).c_str()) ? 0 : fileErrorNumber();
}

void Win32Platform::Name(const std::string& from, const std::string& to) {
  const std::wstring source = toUtf16(from);
  if (GetFileAttributesW(source.c_str()) == INVALID_FILE_ATTRIBUTES) fileFailure();
  if (!MoveFileW(source.c_str(), toUtf16(to).c_str())) fileFailure();
}

int32_t Win32Platform::MakeSureDirectoryPathExists(const std::string& path) {
  // imagehlp takes the path in the ANSI code page: a path that has no form there fails.
  const std::wstring wide = toUtf16(path);
  BOOL lossy = FALSE;
  const int size = WideCharToMultiByte(CP_ACP, 0, wide.c_str(), -1, nullptr, 0, nullptr, &lossy);
  if (size <= 0 || lossy) return 0;
  std::string ansi(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_ACP, 0, wide.c_str(), -1, ansi.data(), size, nullptr, nullptr);
  return ::MakeSureDirectoryPathExists(ansi.c_str()) ? 1 : 0;
}

}  // namespace k58627::win32
