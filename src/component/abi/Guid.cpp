#include "component/abi/Guid.h"

#include <cstdio>

namespace k58627::com {

namespace {

std::optional<uint32_t> hexDigit(char c) {
  if (c >= '0' && c <= '9') return static_cast<uint32_t>(c - '0');
  if (c >= 'A' && c <= 'F') return static_cast<uint32_t>(c - 'A' + 10);
  if (c >= 'a' && c <= 'f') return static_cast<uint32_t>(c - 'a' + 10);
  return std::nullopt;
}

std::optional<uint32_t> hexField(std::string_view text, size_t position, size_t digits) {
  uint32_t value = 0;
  for (size_t i = 0; i < digits; ++i) {
    std::optional<uint32_t> digit = hexDigit(text[position + i]);
    if (!digit) return std::nullopt;
    value = value * 16 + *digit;
  }
  return value;
}

}  // namespace

std::optional<Guid> parseGuid(std::string_view text) {
  if (text.size() == 38 && text.front() == '{' && text.back() == '}') text = text.substr(1, 36);
  if (text.size() != 36 || text[8] != '-' || text[13] != '-' || text[18] != '-' || text[23] != '-') {
    return std::nullopt;
  }
  // Offsets and widths of the hex fields: Data1, Data2, Data3, then the eight bytes of Data4.
  static constexpr size_t kOffsets[] = {0, 9, 14, 19, 21, 24, 26, 28, 30, 32, 34};
  static constexpr size_t kWidths[] = {8, 4, 4, 2, 2, 2, 2, 2, 2, 2, 2};
  uint32_t fields[11];
  for (size_t i = 0; i < 11; ++i) {
    std::optional<uint32_t> value = hexField(text, kOffsets[i], kWidths[i]);
    if (!value) return std::nullopt;
    fields[i] = *value;
  }
  Guid g;
  g.Data1 = fields[0];
  g.Data2 = static_cast<uint16_t>(fields[1]);
  g.Data3 = static_cast<uint16_t>(fields[2]);
  for (size_t i = 0; i < 8; ++i) g.Data4[i] = static_cast<uint8_t>(fields[3 + i]);
  return g;
}

std::string formatGuid(const Guid& g) {
  char text[39];
  std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", g.Data1, g.Data2, g.Data3,
                g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6], g.Data4[7]);
  return text;
}

}  // namespace k58627::com
