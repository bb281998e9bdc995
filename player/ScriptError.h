#pragma once
// ScriptError: a fault in a session script itself (a statement that cannot be
// read, a directive given the wrong kind of value, a name that means nothing),
// as opposed to a failure of the module or of the stand-in applications.
// It carries where it is (file and line, once known) and the text at fault.

#include <stdexcept>
#include <string>
#include <string_view>

namespace k58627::player {

// The longest text of a script that a message echoes whole.
inline constexpr size_t kLongestEchoedText = 400;

std::string abbreviated(std::string_view text, size_t limit = 40);
std::string escapedControls(std::string_view text);

// Text from outside (a statement, a token, a value) as a message shows it:
// control bytes escaped, cut after kLongestEchoedText bytes.
inline std::string shownText(std::string_view text) {
  return escapedControls(text.size() > kLongestEchoedText ? abbreviated(text, kLongestEchoedText) : text);
}

class ScriptError : public std::runtime_error {
 public:
  // offending: the part of the statement at fault (the whole statement when
  // empty), shown as shownText shows it.
  explicit ScriptError(std::string message, std::string offending = {})
      : std::runtime_error(message), message_(std::move(message)), offending_(shownText(offending)) {}

  const std::string& message() const { return message_; }
  const std::string& offending() const { return offending_; }
  const std::string& file() const { return file_; }
  int line() const { return line_; }

  // The same fault placed at a line of a file; the statement stands in for
  // the offending text when none was given.
  ScriptError at(std::string file, int line, const std::string& statement) const {
    ScriptError located(message_);
    located.offending_ = offending_.empty() ? shownText(statement) : offending_;
    located.file_ = std::move(file);
    located.line_ = line;
    return located;
  }

  // "file:line: message: offending" (without the location while it is unknown).
  std::string describe() const {
    std::string out;
    if (!file_.empty()) out += file_ + ":" + std::to_string(line_) + ": ";
    out += message_;
    if (!offending_.empty()) out += ": " + offending_;
    return out;
  }

 private:
  std::string message_;
  std::string offending_;
  std::string file_;
  int line_ = 0;
};

// The text cut to about `limit` bytes (never inside a UTF-8 character) and
// marked with "…" when it was longer: an offending text that may be a whole
// very long line.
inline std::string abbreviated(std::string_view text, size_t limit) {
  if (text.size() <= limit) return std::string(text);
  size_t cut = limit;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return std::string(text.substr(0, cut)) + "…";
}

// Control bytes (below 0x20, and 0x7F) as \xHH, so that a message never
// moves the cursor or changes the terminal; a backslash stays as it is.
inline std::string escapedControls(std::string_view text) {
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

}  // namespace k58627::player
