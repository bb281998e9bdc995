#include "standin/word/model/text/Utf8.h"

#include <optional>

#include "automation/Text.h"
#include "standin/word/model/ModelError.h"

namespace k58627::standin::word {
namespace {

// Decodes the code point at text[i], advancing i; nothing when malformed.
std::optional<char32_t> decodeOne(std::string_view text, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  if (lead < 0x80) {
    ++i;
    return lead;
  }
  std::size_t extra = 0;
  char32_t value = 0;
  char32_t minimum = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1, value = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, value = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, value = lead & 0x07, minimum = 0x10000;
  } else {
    return std::nullopt;
  }
  if (i + extra >= text.size()) return std::nullopt;  // truncated sequence
  for (std::size_t k = 1; k <= extra; ++k) {
    const unsigned char next = byte(i + k);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    value = (value << 6) | (next & 0x3F);
  }
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return std::nullopt;
  i += extra + 1;
  return value;
}

// Written without branches, so that the compiler can sum a whole story at once.
std::size_t encodedLength(char32_t c) {
  return 1 + std::size_t(c >= 0x80) + std::size_t(c >= 0x800) + std::size_t(c >= 0x10000);
}

// Writes the UTF-8 bytes of c at out; returns the end of what it wrote.
char* writeUtf8(char* out, char32_t c) {
  if (c < 0x80) {
    *out++ = static_cast<char>(c);
  } else if (c < 0x800) {
    *out++ = static_cast<char>(0xC0 | (c >> 6));
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    *out++ = static_cast<char>(0xE0 | (c >> 12));
    *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
  } else {
    *out++ = static_cast<char>(0xF0 | (c >> 18));
    *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

}  // namespace

std::u32string decodeUtf8(std::string_view text) {
  std::u32string result;
  result.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t at = i;
    const auto codePoint = decodeOne(text, i);
    if (!codePoint) throw ModelError("the text is not valid UTF-8 (at byte " + std::to_string(at) + ")");
    result.push_back(*codePoint);
  }
  return result;
}

bool isValidUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    if (!decodeOne(text, i)) return false;
  }
  return true;
}

void appendUtf8(std::string& out, char32_t c) {
  char bytes[4];
  out.append(bytes, writeUtf8(bytes, c));
}

// Sized first, then written in place: a document's whole story is encoded at
// every read of its text.
std::string encodeUtf8(std::u32string_view text) {
  std::size_t length = 0;
  for (const char32_t c : text) length += encodedLength(c);
  std::string result(length, '\0');
  char* out = result.data();
  for (const char32_t c : text) out = writeUtf8(out, c);
  return result;
}

std::string echoedToken(std::string_view token) { return escapedControls(abbreviated(token, 40)); }

}  // namespace k58627::standin::word
