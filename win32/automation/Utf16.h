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

// The UTF-16 length of the text; and the text converted into target, which
// holds capacity units, giving the units written (0 when they do not fit):
// for strings written where they are kept (a BSTR) or on the stack.
size_t utf16Length(std::string_view text);
size_t toUtf16Into(std::string_view text, wchar_t* target, size_t capacity);
// The other way: the UTF-8 units written into target (0 when they do not fit).
size_t toUtf8Into(std::wstring_view text, char* target, size_t capacity);

// The UTF-8 form of a text that is usually short (a member's name, looked up
// on every call by name): held on the stack when it fits, else in a string.
class ShortUtf8 {
 public:
  // text ends with a null character (null: the empty text).
  explicit ShortUtf8(const wchar_t* text);
  ShortUtf8(const ShortUtf8&) = delete;
  ShortUtf8& operator=(const ShortUtf8&) = delete;

  std::string_view view() const { return view_; }

 private:
  char buffer_[64];
  std::string spilled_;
  std::string_view view_;
};

}  // namespace k58627::win32
