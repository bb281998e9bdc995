#pragma once
// UTF-8 (every string of the system) <-> UTF-16 (every string Windows takes),
// converted where a string crosses into a system call or a COM interface.

#include <string>
#include <string_view>

namespace k58627::win32 {

// Malformed UTF-8 sequences become U+FFFD.
std::wstring toUtf16(std::string_view text);
// Unpaired surrogates become U+FFFD.
std::string toUtf8(std::wstring_view text);

}  // namespace k58627::win32
