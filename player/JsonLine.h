#pragma once
// JsonLine: one JSON object of the --json output, on one line. Text from
// course files and scripts need not be valid UTF-8; JSON must be. Bytes that
// are not UTF-8 are replaced by U+FFFD, and the object's "message" says so,
// so that a line is never lost to a byte.

#include <nlohmann/json.hpp>
#include <string>

namespace k58627::player {

// The object as one line of JSON (without the line end).
std::string jsonLine(nlohmann::ordered_json object);

}  // namespace k58627::player
