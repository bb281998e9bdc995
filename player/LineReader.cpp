#include "player/LineReader.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

// Windows has no readline: a console there reads plain lines, prompt shown.
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>

#include <cerrno>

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

// Reads one key for readline; an interruption ends the input, so that
// readline returns and the player can stop.
int readKey(FILE* stream) {
  unsigned char key = 0;
  while (!interrupted()) {
    ssize_t n = ::read(fileno(stream), &key, 1);
    if (n == 1) return key;
    if (n == 0 || errno != EINTR) return EOF;
  }
  return EOF;
}

}  // namespace

TerminalLineReader::TerminalLineReader() {
  // The player's own handlers see SIGINT and SIGTERM; readline only reads.
  rl_catch_signals = 0;
  rl_getc_function = readKey;
}

std::optional<std::string> TerminalLineReader::readLine(const std::string& prompt) {
  char* raw = readline(prompt.c_str());
  if (interrupted()) {
    std::free(raw);
    return std::nullopt;
  }
  if (!raw) return std::nullopt;
  std::string line(raw);
  std::free(raw);
  if (!line.empty()) add_history(line.c_str());
  return line;
}

std::unique_ptr<LineReader> standardInputReader() {
  if (isatty(STDIN_FILENO)) return std::make_unique<TerminalLineReader>();
  return std::make_unique<StreamLineReader>(std::cin);
}

#else

std::unique_ptr<LineReader> standardInputReader() {
  if (_isatty(_fileno(stdin))) return std::make_unique<StreamLineReader>(std::cin, &std::cout);
  return std::make_unique<StreamLineReader>(std::cin);
}

#endif

}  // namespace k58627::player
