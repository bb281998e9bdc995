#include "win32/standin/ServerClasses.h"

namespace k58627::win32 {

const ServerClass* serverClassOfKind(const std::wstring& kind) {
  for (const ServerClass* c : kServerClasses)
    if (CompareStringOrdinal(kind.c_str(), -1, c->kind, -1, TRUE) == CSTR_EQUAL) return c;
  return nullptr;
}

}  // namespace k58627::win32
