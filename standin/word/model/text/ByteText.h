#pragma once
// Bytes written as text: lower-case hex (the JSON files' hashes) and base64 (the
// hash attributes of WordprocessingML).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace k58627::standin::word {

std::string toHex(const std::vector<unsigned char>& bytes);
// Nothing when hex has an odd length or a character that is not a hex digit.
std::optional<std::vector<unsigned char>> fromHex(std::string_view hex);

// Base64 (Base64.cpp) exists in the Linux build only, with the package formats.
std::string toBase64(const std::vector<unsigned char>& bytes);
// Nothing when text is not base64 (padding included).
std::optional<std::vector<unsigned char>> fromBase64(std::string_view text);

}  // namespace k58627::standin::word
