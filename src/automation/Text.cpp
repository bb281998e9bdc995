#include "automation/Text.h"

#include <cstdint>

namespace k58627 {

namespace {

char32_t lowerCodePoint(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 32;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;  // Latin-1: À..Þ except ×
  if (c >= 0x100 && c <= 0x17F) {                          // Latin Extended-A
    if (c == 0x130) return U'i';                           // İ
    if (c == 0x178) return 0xFF;                           // Ÿ -> ÿ
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c % 2 == 1) ? c + 1 : c;
    if (c == 0x138 || c == 0x149 || c == 0x17F) return c;  // ĸ, ŉ, ſ have no capital pair here
    return (c % 2 == 0) ? c + 1 : c;
  }
  return c;
}

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Appends the lowered form of the character at text[i] to out and moves i
// past it. Two-byte sequences cover every code point that lowers here; any
// other byte is kept as it is.
void lowerNext(std::string_view text, size_t& i, std::string& out) {
  auto byte = static_cast<unsigned char>(text[i]);
  if ((byte & 0xE0) == 0xC0 && i + 1 < text.size() && (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) {
    char32_t c = ((byte & 0x1F) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3F);
    appendUtf8(out, lowerCodePoint(c));
    i += 2;
    return;
  }
  out += static_cast<char>(byte >= 'A' && byte <= 'Z' ? byte + 32 : byte);
  ++i;
}

}  // namespace

// The ASCII characters up to the first other byte are lowered in place in a
// copy (most names and paths are ASCII throughout); the rest one character at
// a time.
std::string lowerText(std::string_view text) {
  std::string out(text);
  size_t i = 0;
  for (; i < out.size(); ++i) {
    const auto byte = static_cast<unsigned char>(out[i]);
    if (byte >= 0x80) break;
    if (byte >= 'A' && byte <= 'Z') out[i] = static_cast<char>(byte + 32);
  }
  if (i == out.size()) return out;
  out.resize(i);
  while (i < text.size()) lowerNext(text, i, out);
  return out;
}

namespace {

// The bytes of lowerText(text), one at a time, without building the string.
class LoweredBytes {
 public:
  explicit LoweredBytes(std::string_view text) : text_(text) {}

  bool done() const { return pendingAt_ == pending_.size() && at_ == text_.size(); }
  char next() {
    if (pendingAt_ == pending_.size()) refill();
    return pending_[pendingAt_++];
  }

 private:
  // Lowers the next character of the text into pending_, as lowerText does.
  void refill() {
    pending_.clear();
    pendingAt_ = 0;
    lowerNext(text_, at_, pending_);
  }

  std::string_view text_;
  size_t at_ = 0;
  std::string pending_;  // at most two bytes: never allocates
  size_t pendingAt_ = 0;
};

}  // namespace

// The characters of the ASCII range, one byte each, are compared as they
// come; from the first other character on, the rest is compared as lowerText
// lowers it (the lowered ASCII prefixes have the same length on both sides).
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  const auto lowerAscii = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
  size_t i = 0;
  for (; i < a.size() && i < b.size(); ++i) {
    const auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x >= 0x80 || y >= 0x80) break;
    if (lowerAscii(x) != lowerAscii(y)) return false;
  }
  if (i == a.size() || i == b.size()) return i == a.size() && i == b.size();
  LoweredBytes left(a.substr(i)), right(b.substr(i));
  while (!left.done() && !right.done()) {
    if (left.next() != right.next()) return false;
  }
  return left.done() && right.done();
}

std::string escapedControls(std::string_view text) {
  constexpr const char* kHex = "0123456789ABCDEF";
  std::string shown;
  shown.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      shown += "\\x";
      shown += kHex[byte >> 4];
      shown += kHex[byte & 0xF];
    } else {
      shown += c;
    }
  }
  return shown;
}

std::string abbreviated(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return std::string(text);
  std::size_t cut = limit;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return std::string(text.substr(0, cut)) + "…";
}

}  // namespace k58627
