#include "player/LineReader.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

// Windows has no readline: a console there reads plain lines, prompt shown.
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>

#include <readline/history.h>
#include <readline/readline.h>
#endif

namespace k58627::player {

LineReader::~LineReader() = default;

std::optional<std::string> StreamLineReader::readLine(const std::string& prompt) {
  if (echo_) *echo_ << prompt << std::flush;
  std::string line;
  if (!std::getline(in_, line)) return std::nullopt;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

#ifndef _WIN32

std::optional<std::string> TerminalLineReader::readLine(const std::string& prompt) {
  char* raw = readline(prompt.c_str());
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
