#include <string_view>

#include "FuzzTargets.h"
#include "player/Parser.h"
#include "player/ScriptError.h"

namespace k58627::fuzz {

int parseSessionInput(const uint8_t* data, size_t size) {
  try {
    player::parseScript({reinterpret_cast<const char*>(data), size}, "entrée.session");
  } catch (const player::ScriptError&) {
    // refused with a located script error: the expected outcome for bad input
  }
  return 0;
}

}  // namespace k58627::fuzz
