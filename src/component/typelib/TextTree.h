#pragma once
// The generic shape of the type library's text form: entries of a keyword and
// arguments, each possibly holding entries of its own.

#include <string>
#include <string_view>
#include <vector>

namespace k58627::typelib {

struct Entry {
  std::string keyword;
  std::vector<std::string> args;
  std::vector<Entry> children;
  int line = 0;
};

// The top-level entries of the text. Failure: AutomationError 321 naming the
// origin and the line (an unclosed quote, an unmatched brace).
std::vector<Entry> parseEntries(std::string_view text, std::string_view origin);

// AutomationError 321: "<origin>: line <n>: <problem>".
[[noreturn]] void formatError(std::string_view origin, int line, std::string_view problem);

}  // namespace k58627::typelib
