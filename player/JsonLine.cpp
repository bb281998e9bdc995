#include "player/JsonLine.h"

namespace k58627::player {

namespace {

constexpr int kInvalidUtf8 = 316;  // nlohmann::json's type_error for a string that is not UTF-8
constexpr const char* kReplacedNote = "(text that is not UTF-8 replaced by U+FFFD)";

}  // namespace

std::string jsonLine(nlohmann::ordered_json object) {
  try {
    return object.dump();
  } catch (const nlohmann::json::type_error& e) {
    if (e.id != kInvalidUtf8) throw;
  }
  std::string message = object.contains("message") && object["message"].is_string()
                            ? object["message"].get<std::string>()
                            : std::string();
  object["message"] = message.empty() ? kReplacedNote : message + " " + kReplacedNote;
  return object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace k58627::player
