#include "win32/standin/ServerClasses.h"

namespace k58627::win32 {

const ServerClass* serverClassOfKind(const std::wstring& kind) {
  for (const ServerClass* c : kServerClasses)
    if (CompareStringOrdinal(kind.c_str(), -1, c->kind, -1, TRUE) == CSTR_EQUAL) return c;
  return nullptr;
}

std::wstring thisExecutable() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

}  // namespace k58627::win32
