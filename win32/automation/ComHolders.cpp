#include "win32/automation/ComHolders.h"

#include <new>

#include "win32/automation/Utf16.h"

namespace k58627::win32 {

Bstr::Bstr(std::string_view utf8) {
  const std::wstring wide = toUtf16(utf8);
  bstr_ = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
  if (!bstr_) throw std::bad_alloc();
}

Bstr& Bstr::operator=(Bstr&& other) noexcept {
  if (this != &other) {
    SysFreeString(bstr_);
    bstr_ = std::exchange(other.bstr_, nullptr);
  }
  return *this;
}

std::string utf8Of(BSTR text) {
  if (!text) return {};
  return toUtf8(std::wstring_view(text, SysStringLen(text)));
}

}  // namespace k58627::win32
