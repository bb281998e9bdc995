#include "player/LineReader.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include <readline/history.h>
#include <readline/readline.h>

namespace k58627::player {

LineReader::~LineReader() = default;

std::optional<std::string> StreamLineReader::readLine(const std::string& prompt) {
  if (echo_) *echo_ << prompt << std::flush;
  std::string line;
  if (!std::getline(in_, line)) return std::nullopt;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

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

}  // namespace k58627::player
