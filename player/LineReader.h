#pragma once
// LineReader: where interactive practice reads the learner's lines: the
// terminal with line editing and history (readline), or any stream.

#include <istream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace k58627::player {

// The longest line a stream reader reads.
inline constexpr std::size_t kLongestInputLine = std::size_t{1} << 20;

// A line of the input longer than kLongestInputLine.
class InputLineTooLong : public std::runtime_error {
 public:
  InputLineTooLong() : std::runtime_error("a line of the input is longer than 1 MiB, the most the player reads") {}
};

class LineReader {
 public:
  virtual ~LineReader();
  // The next line without its end of line; nullopt at the end of the input.
  // InputLineTooLong for a line the reader will not read whole.
  virtual std::optional<std::string> readLine(const std::string& prompt) = 0;
};

// Reads lines from a stream; the prompt is written to echo when given.
class StreamLineReader : public LineReader {
 public:
  explicit StreamLineReader(std::istream& in, std::ostream* echo = nullptr) : in_(in), echo_(echo) {}
  std::optional<std::string> readLine(const std::string& prompt) override;

 private:
  std::istream& in_;
  std::ostream* echo_;
};

#ifndef _WIN32
// Reads lines from the terminal with readline (editing, history). An
// interruption (see Interruption.h) ends the input.
class TerminalLineReader : public LineReader {
 public:
  TerminalLineReader();
  std::optional<std::string> readLine(const std::string& prompt) override;
};
#endif

// The terminal reader when standard input is a terminal, else a stream reader on it.
std::unique_ptr<LineReader> standardInputReader();

}  // namespace k58627::player
