#pragma once
// Long inputs for tests of limits: a piece written many times over.

#include <string>

namespace k58627::testing {

inline std::string repeated(const std::string& piece, int times) {
  std::string out;
  out.reserve(piece.size() * static_cast<size_t>(times > 0 ? times : 0));
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

}  // namespace k58627::testing
