#pragma once
// Positions in the stand-in's documents count code points; their texts are UTF-8.

#include <cstdint>
#include <string_view>

namespace k58627::testing {

// The number of code points in a UTF-8 text.
inline int32_t codePoints(std::string_view utf8) {
  int32_t count = 0;
  for (unsigned char c : utf8) count += (c & 0xC0) != 0x80;
  return count;
}

}  // namespace k58627::testing
