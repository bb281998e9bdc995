#include "component/typelib/TextTree.h"

#include "automation/AutomationError.h"
#include "component/typelib/TypeLibraryText.h"

namespace k58627::typelib {

namespace {

struct Token {
  std::string text;
  bool quoted = false;
};

// The tokens of one line, comment dropped.
std::vector<Token> tokenize(std::string_view line, std::string_view origin, int number) {
  std::vector<Token> tokens;
  size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '#') {
      break;
    } else if (c == '"') {
      Token token{{}, true};
      ++i;
      while (true) {
        if (i >= line.size()) formatError(origin, number, "unclosed quoted text");
        if (line[i] == '"') break;
        if (line[i] == '\\' && i + 1 < line.size()) ++i;
        token.text += line[i++];
      }
      ++i;
      tokens.push_back(std::move(token));
    } else {
      size_t end = i;
      while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r' && line[end] != '"' &&
             line[end] != '#') {
        ++end;
      }
      tokens.push_back(Token{std::string(line.substr(i, end - i)), false});
      i = end;
    }
  }
  return tokens;
}

bool isBrace(const Token& token, const char* brace) { return !token.quoted && token.text == brace; }

}  // namespace

void formatError(std::string_view origin, int line, std::string_view problem) {
  std::string description(origin);
  if (line > 0) description += ": line " + std::to_string(line);
  description += ": ";
  description += problem;
  throw AutomationError(kInvalidFileFormat, "K58627", description);
}

std::vector<Entry> parseEntries(std::string_view text, std::string_view origin) {
  std::vector<Entry> top;
  std::vector<Entry*> open;  // the entries whose blocks are open, innermost last
  int number = 0;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::vector<Token> tokens = tokenize(text.substr(start, end - start), origin, ++number);
    start = end + 1;
    if (tokens.empty()) continue;
    if (tokens.size() == 1 && isBrace(tokens[0], "}")) {
      if (open.empty()) formatError(origin, number, "\"}\" without an open block");
      open.pop_back();
      continue;
    }
    if (tokens[0].quoted) formatError(origin, number, "an entry starts with a keyword");
    bool opensBlock = isBrace(tokens.back(), "{");
    if (opensBlock) tokens.pop_back();
    Entry entry{tokens[0].text, {}, {}, number};
    for (size_t i = 1; i < tokens.size(); ++i) {
      if (isBrace(tokens[i], "{") || isBrace(tokens[i], "}")) formatError(origin, number, "misplaced brace");
      entry.args.push_back(tokens[i].text);
    }
    std::vector<Entry>& siblings = open.empty() ? top : open.back()->children;
    siblings.push_back(std::move(entry));
    if (opensBlock) open.push_back(&siblings.back());
  }
  if (!open.empty()) formatError(origin, open.back()->line, "block not closed");
  return top;
}

}  // namespace k58627::typelib
