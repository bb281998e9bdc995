#include "player/LineReader.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

// Windows has no readline: a console there reads plain lines, prompt shown.
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>

#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>

#include <readline/history.h>
#include <readline/readline.h>

#include "player/Interruption.h"
#endif

namespace k58627::player {

LineReader::~LineReader() = default;

// At most kLongestInputLine + 1 bytes of a line are read: the one past the
// limit shows that the line is longer (or that the stream has no ends of line).
std::optional<std::string> StreamLineReader::readLine(const std::string& prompt) {
  if (echo_) *echo_ << prompt << std::flush;
  std::string line;
  std::istream::sentry ok(in_, true);
  if (!ok) return std::nullopt;
  for (int c = in_.rdbuf()->sbumpc();; c = in_.rdbuf()->sbumpc()) {
    if (c == std::char_traits<char>::eof()) {
      in_.setstate(std::ios::eofbit);
      if (line.empty()) return std::nullopt;
      break;
    }
    if (c == '\n') break;
    line += static_cast<char>(c);
    if (line.size() > kLongestInputLine) throw InputLineTooLong();
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

#ifndef _WIN32

namespace {

// Set by readKey when a SIGINT cancelled the line being typed.
std::atomic<bool> lineCancelled{false};

// Reads one key for readline. A SIGINT cancels the line: readline is handed
// the end of the line, and the signal is forgotten (its handler set again, as
// it lasts for one signal) so that practice goes on. Any other interruption
// ends the input, so that readline returns and the player can stop.
int readKey(FILE* stream) {
  unsigned char key = 0;
  while (!interrupted()) {
    ssize_t n = ::read(fileno(stream), &key, 1);
    if (n == 1) return key;
    if (n == 0 || errno != EINTR) return EOF;
  }
  if (interruptionSignal() == SIGINT) {
    clearInterruption();
    watchForInterruption();
    lineCancelled = true;
    return '\n';
  }
  return EOF;
}

// Makes the history file's folder and the file (readable by the user only) when missing.
bool prepareHistoryFile(const std::string& file) {
  std::error_code ec;
  std::filesystem::path path(file);
  std::filesystem::create_directories(path.parent_path(), ec);
  if (ec) return false;
  if (std::filesystem::exists(path, ec)) return true;
  mode_t previous = ::umask(077);
  bool made = static_cast<bool>(std::ofstream(path, std::ios::app));
  ::umask(previous);
  return made;
}

// How many lines the history keeps.
constexpr int kHistoryLines = 1000;

}  // namespace

TerminalLineReader::TerminalLineReader(std::string historyFile, HistoryFilter filter)
    : historyFile_(std::move(historyFile)), filter_(std::move(filter)) {
  // The player's own handlers see SIGINT and SIGTERM; readline only reads.
  rl_catch_signals = 0;
  rl_getc_function = readKey;
  stifle_history(kHistoryLines);
  if (!historyFile_.empty() && prepareHistoryFile(historyFile_)) read_history(historyFile_.c_str());
  else
    historyFile_.clear();
}

std::optional<std::string> TerminalLineReader::readLine(const std::string& prompt) {
  lineCancelled = false;
  char* raw = readline(prompt.c_str());
  cancelled_ = lineCancelled;
  if (interrupted()) {
    std::free(raw);
    return std::nullopt;
  }
  if (!raw) return std::nullopt;
  std::string line(raw);
  std::free(raw);
  if (cancelled_ || line.find_first_not_of(" \t") == std::string::npos) return line;
  std::optional<std::string> kept = filter_ ? filter_(line) : std::optional<std::string>(line);
  if (kept) {
    add_history(kept->c_str());
    if (!historyFile_.empty() && append_history(1, historyFile_.c_str()) == 0)
      history_truncate_file(historyFile_.c_str(), kHistoryLines);
  }
  return line;
}

std::string defaultHistoryFile() {
  const char* data = std::getenv("XDG_DATA_HOME");
  std::string folder;
  if (data && data[0] == '/') {
    folder = data;
  } else if (const char* home = std::getenv("HOME"); home && home[0] == '/') {
    folder = std::string(home) + "/.local/share";
  } else {
    return {};
  }
  return folder + "/k58627/history";
}

std::unique_ptr<LineReader> standardInputReader(const std::string& historyFile, HistoryFilter filter) {
  if (isatty(STDIN_FILENO)) return std::make_unique<TerminalLineReader>(historyFile, std::move(filter));
  return std::make_unique<StreamLineReader>(std::cin);
}

#else

std::string defaultHistoryFile() { return {}; }

std::unique_ptr<LineReader> standardInputReader(const std::string&, HistoryFilter) {
  if (_isatty(_fileno(stdin))) return std::make_unique<StreamLineReader>(std::cin, &std::cout);
  return std::make_unique<StreamLineReader>(std::cin);
}

#endif

}  // namespace k58627::player
