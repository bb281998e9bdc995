// The Windows form: a real handle without delete sharing; OpenFileHandle.cpp has the POSIX one.
#include "standin/desktop/OpenFileHandle.h"

#ifdef _WIN32

#include <windows.h>

#include "automation/Utf8Path.h"

namespace k58627::standin {

OpenFileHandle::OpenFileHandle(const std::string& path) : path_(path) { takeAgain(); }

OpenFileHandle::~OpenFileHandle() { letGo(); }

void OpenFileHandle::letGo() {
  if (handle_) CloseHandle(static_cast<HANDLE>(handle_));
  handle_ = nullptr;
}

void OpenFileHandle::takeAgain() {
  letGo();
  HANDLE file = CreateFileW(pathFromUtf8(path_).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file != INVALID_HANDLE_VALUE) handle_ = file;
}

}  // namespace k58627::standin

#endif
