// The POSIX form: nothing to hold (OpenFileHandle.h); OpenFileHandleWin32.cpp has the Windows one.
#include "standin/desktop/OpenFileHandle.h"

#ifndef _WIN32

namespace k58627::standin {

OpenFileHandle::OpenFileHandle(const std::string& path) : path_(path) {}
OpenFileHandle::~OpenFileHandle() = default;
void OpenFileHandle::letGo() {}
void OpenFileHandle::takeAgain() {}

}  // namespace k58627::standin

#endif
