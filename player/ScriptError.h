#pragma once
// ScriptError: a fault in a session script itself (a statement that cannot be
// read, a directive given the wrong kind of value, a name that means nothing),
// as opposed to a failure of the module or of the stand-in applications.
// It carries where it is (file and line, once known) and the text at fault.

#include <stdexcept>
#include <string>
#include <string_view>

#include "automation/Text.h"

namespace k58627::player {

// The longest text of a script that a message echoes whole.
inline constexpr size_t kLongestEchoedText = 400;

using k58627::abbreviated;
using k58627::escapedControls;

// The text cut to about 40 bytes (see abbreviated): a statement echoed in part.
inline std::string abbreviated(std::string_view text) { return k58627::abbreviated(text, 40); }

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

}  // namespace k58627::player
