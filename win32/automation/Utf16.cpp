#include "win32/automation/Utf16.h"

#include <windows.h>

#include <algorithm>
#include <climits>

namespace k58627::win32 {

namespace {

// Text of ASCII characters only converts unit for unit, without a system
// call: member names and most values of the calls are such text.
template <class Char>
bool isAscii(std::basic_string_view<Char> text) {
  return std::all_of(text.begin(), text.end(), [](Char c) { return static_cast<unsigned>(c) < 0x80; });
}

constexpr size_t kOtherText = ~size_t(0);

// UTF-8 of ASCII characters and two-byte sequences (the accented Latin
// letters of the system's French texts) converts without a system call. The
// UTF-16 units of such text, written into target when Write (which must have
// room for them); kOtherText for text holding any other sequence, which the
// system converts.
template <bool Write>
size_t latinUnits(std::string_view text, wchar_t* target) {
  const auto* in = reinterpret_cast<const unsigned char*>(text.data());
  const auto* const end = in + text.size();
  size_t units = 0;
  while (in != end) {
    const unsigned lead = *in;
    if (lead < 0x80) {
      if constexpr (Write) target[units] = static_cast<wchar_t>(lead);
      ++in;
    } else if (lead >= 0xC2 && lead <= 0xDF && end - in > 1 && (in[1] & 0xC0) == 0x80) {
      if constexpr (Write) target[units] = static_cast<wchar_t>(((lead & 0x1F) << 6) | (in[1] & 0x3F));
      in += 2;
    } else {
      return kOtherText;
    }
    ++units;
  }
  return units;
}

// The units written into target (counted only when target is null), 0 when
// they do not fit, kOtherText as above.
size_t latinToUtf16(std::string_view text, wchar_t* target, size_t capacity) {
  if (!target) return latinUnits<false>(text, nullptr);
  // Every unit takes at least one byte: text no longer than capacity fits
  // whatever it holds, so only longer text is measured first.
  if (text.size() > capacity) {
    const size_t units = latinUnits<false>(text, nullptr);
    if (units == kOtherText) return kOtherText;
    if (units > capacity) return 0;
  }
  return latinUnits<true>(text, target);
}

}  // namespace

size_t utf16Length(std::string_view text) {
  if (text.empty() || text.size() > INT_MAX) return 0;
  if (const size_t units = latinToUtf16(text, nullptr, 0); units != kOtherText) return units;
  return static_cast<size_t>(MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0));
}

size_t toUtf16Into(std::string_view text, wchar_t* target, size_t capacity) {
  if (text.empty() || text.size() > INT_MAX || capacity > INT_MAX) return 0;
  if (const size_t units = latinToUtf16(text, target, capacity); units != kOtherText) return units;
  return static_cast<size_t>(
      MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), target, static_cast<int>(capacity)));
}

size_t toUtf8Into(std::wstring_view text, char* target, size_t capacity) {
  if (text.empty() || text.size() > INT_MAX || capacity > INT_MAX) return 0;
  if (isAscii(text)) {
    if (text.size() > capacity) return 0;
    std::transform(text.begin(), text.end(), target, [](wchar_t c) { return static_cast<char>(c); });
    return text.size();
  }
  return static_cast<size_t>(WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), target,
                                                 static_cast<int>(capacity), nullptr, nullptr));
}

ShortUtf8::ShortUtf8(const wchar_t* text) {
  // ASCII text is copied unit for unit in the pass that finds its end.
  size_t length = 0;
  if (text) {
    while (length < sizeof buffer_ && text[length] != 0 && static_cast<unsigned>(text[length]) < 0x80) {
      buffer_[length] = static_cast<char>(text[length]);
      ++length;
    }
  }
  if (!text || text[length] == 0) {
    view_ = std::string_view(buffer_, length);
    return;
  }
  const std::wstring_view whole(text);
  const size_t written = toUtf8Into(whole, buffer_, sizeof buffer_);
  if (written > 0) {
    view_ = std::string_view(buffer_, written);
  } else {
    spilled_ = toUtf8(whole);
    view_ = spilled_;
  }
}

std::wstring toUtf16(std::string_view text) {
  std::wstring result(utf16Length(text), L'\0');
  result.resize(toUtf16Into(text, result.data(), result.size()));
  return result;
}

std::string toUtf8(std::wstring_view text) {
  if (text.empty() || text.size() > INT_MAX) return {};
  if (isAscii(text)) return std::string(text.begin(), text.end());
  const int size = static_cast<int>(text.size());
  const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  std::string result(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), size, result.data(), length, nullptr, nullptr);
  return result;
}

}  // namespace k58627::win32
