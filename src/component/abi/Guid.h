#pragma once
// Guid: the 16-byte identifier of classes, interfaces, records and type
// libraries, laid out as the platform's component model lays it out
// (a 32-bit, two 16-bit and eight 8-bit parts), so that it can cross the
// library's C entry points as it is.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace k58627::com {

struct Guid {
  uint32_t Data1 = 0;
  uint16_t Data2 = 0;
  uint16_t Data3 = 0;
  uint8_t Data4[8] = {};

  friend bool operator==(const Guid&, const Guid&) = default;
};
static_assert(sizeof(Guid) == 16);

// "{0BCBDFAC-5711-4E20-9F90-3BF9DBEB718B}" (braces optional, hex digits of
// either case); nullopt for any other text.
std::optional<Guid> parseGuid(std::string_view text);

// The registry form: braces, upper-case hex digits.
std::string formatGuid(const Guid& guid);

namespace detail {
consteval uint32_t hexValue(char c) {
  if (c >= '0' && c <= '9') return static_cast<uint32_t>(c - '0');
  if (c >= 'A' && c <= 'F') return static_cast<uint32_t>(c - 'A' + 10);
  if (c >= 'a' && c <= 'f') return static_cast<uint32_t>(c - 'a' + 10);
  throw "not a hex digit";
}
consteval uint32_t hexField(const char* text, int position, int digits) {
  uint32_t value = 0;
  for (int i = 0; i < digits; ++i) value = value * 16 + hexValue(text[position + i]);
  return value;
}
}  // namespace detail

// A guid written in source code, "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX" without
// braces; a malformed literal fails to compile.
consteval Guid guid(const char* text) {
  Guid g;
  g.Data1 = detail::hexField(text, 0, 8);
  g.Data2 = static_cast<uint16_t>(detail::hexField(text, 9, 4));
  g.Data3 = static_cast<uint16_t>(detail::hexField(text, 14, 4));
  g.Data4[0] = static_cast<uint8_t>(detail::hexField(text, 19, 2));
  g.Data4[1] = static_cast<uint8_t>(detail::hexField(text, 21, 2));
  for (int i = 0; i < 6; ++i) g.Data4[2 + i] = static_cast<uint8_t>(detail::hexField(text, 24 + 2 * i, 2));
  return g;
}

}  // namespace k58627::com
