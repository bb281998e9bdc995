#include "win32/automation/ComHolders.h"

#include <iterator>
#include <new>

#include "win32/automation/Utf16.h"

namespace k58627::win32 {

Bstr::Bstr(std::string_view utf8) {
  // Short text is converted once, on the stack, then copied into the string;
  // longer text straight into the string's own storage.
  wchar_t buffer[256];
  const size_t converted = utf8.size() <= std::size(buffer) ? toUtf16Into(utf8, buffer, std::size(buffer)) : 0;
  if (converted > 0 || utf8.empty()) {
    bstr_ = SysAllocStringLen(buffer, static_cast<UINT>(converted));
  } else {
    const size_t length = utf16Length(utf8);
    bstr_ = SysAllocStringLen(nullptr, static_cast<UINT>(length));
    if (bstr_) toUtf16Into(utf8, bstr_, length);
  }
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

std::string Bstr::utf8() const { return utf8Of(bstr_); }

}  // namespace k58627::win32
