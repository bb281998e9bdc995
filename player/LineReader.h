#pragma once
// LineReader: where interactive practice reads the learner's lines: the
// terminal with line editing and history (readline), or any stream.

#include <functional>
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
  // Whether the last line was cancelled (Ctrl-C while typing it): readLine
  // then gave what was typed so far, which is not to be run.
  virtual bool cancelled() const { return false; }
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

// What of a line goes into the history; nullopt: the line is not kept.
using HistoryFilter = std::function<std::optional<std::string>(const std::string& line)>;

#ifndef _WIN32
// Reads lines from the terminal with readline (editing, history). SIGINT
// (Ctrl-C) while a line is typed cancels that line, as shells do; SIGTERM
// ends the input. The history is read from historyFile at the start and each
// line is added to it as filter gives it; a history file that cannot be read
// or written is left alone, never an error.
class TerminalLineReader : public LineReader {
 public:
  explicit TerminalLineReader(std::string historyFile = {}, HistoryFilter filter = {});
  std::optional<std::string> readLine(const std::string& prompt) override;
  bool cancelled() const override { return cancelled_; }

 private:
  std::string historyFile_;
  HistoryFilter filter_;
  bool cancelled_ = false;
};
#endif

// Where practice keeps its history between runs: "$XDG_DATA_HOME/k58627/history"
// ("~/.local/share/k58627/history" when XDG_DATA_HOME is unset or not an
// absolute path); "" when neither gives a folder.
std::string defaultHistoryFile();

// The terminal reader when standard input is a terminal (with that history),
// else a stream reader on it.
std::unique_ptr<LineReader> standardInputReader(const std::string& historyFile = {}, HistoryFilter filter = {});

}  // namespace k58627::player
