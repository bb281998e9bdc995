#pragma once
// A broken invariant inside a fuzz entry point: thrown so that libFuzzer (as an
// uncaught exception) and the replay test (as a failure) both report it.

#include <stdexcept>
#include <string>

namespace k58627::fuzz {

class InvariantBroken : public std::logic_error {
 public:
  explicit InvariantBroken(const std::string& what) : std::logic_error(what) {}
};

inline void require(bool condition, const char* what) {
  if (!condition) throw InvariantBroken(what);
}

}  // namespace k58627::fuzz
