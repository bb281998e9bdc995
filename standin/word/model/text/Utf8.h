#pragma once
// UTF-8 <-> code points for the model's story, which is indexed by code point.

#include <string>
#include <string_view>

namespace k58627::standin::word {

// Decodes UTF-8; throws ModelError on malformed input (overlong forms, surrogates
// and values beyond U+10FFFF included).
std::u32string decodeUtf8(std::string_view text);

// True when text is well-formed UTF-8.
bool isValidUtf8(std::string_view text);

std::string encodeUtf8(std::u32string_view text);
// Appends one code point's UTF-8 to out.
void appendUtf8(std::string& out, char32_t c);

// A token from a file as a message echoes it: control bytes as \xHH, and cut
// after about 40 bytes (never inside a UTF-8 character) with "…" when longer.
std::string echoedToken(std::string_view token);

}  // namespace k58627::standin::word
