#include "player/Lexer.h"

#include <string>

#include "player/ScriptError.h"

namespace k58627::player {

const char* tokenKindName(TokenKind kind) {
  switch (kind) {
    case TokenKind::Name:
      return "name";
    case TokenKind::Number:
      return "number";
    case TokenKind::String:
      return "string";
    case TokenKind::Dot:
      return "'.'";
    case TokenKind::LeftParen:
      return "'('";
    case TokenKind::RightParen:
      return "')'";
    case TokenKind::Comma:
      return "','";
    case TokenKind::NamedArrow:
      return "':='";
    case TokenKind::Equal:
      return "'='";
    case TokenKind::NotEqual:
      return "'<>'";
    case TokenKind::Ampersand:
      return "'&'";
    case TokenKind::Minus:
      return "'-'";
    case TokenKind::Plus:
      return "'+'";
    case TokenKind::Star:
      return "'*'";
    case TokenKind::Backslash:
      return "'\\'";
    case TokenKind::Less:
      return "'<'";
    case TokenKind::LessEqual:
      return "'<='";
    case TokenKind::Greater:
      return "'>'";
    case TokenKind::GreaterEqual:
      return "'>='";
    case TokenKind::End:
      return "end of line";
  }
  return "?";
}

namespace {

bool isNameStart(unsigned char c) { return c == '_' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0x80; }
bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool isNamePart(unsigned char c) { return isNameStart(c) || isDigit(c); }
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The end of the string token starting at the opening quote `start`.
size_t scanString(std::string_view line, size_t start, std::string& value) {
  size_t i = start + 1;
  while (i < line.size()) {
    if (line[i] == '"') {
      if (i + 1 < line.size() && line[i + 1] == '"') {
        value += '"';
        i += 2;
        continue;
      }
      return i + 1;
    }
    value += line[i++];
  }
  throw ScriptError("unterminated string", std::string(line.substr(start)));
}

}  // namespace

std::string_view stripComment(std::string_view line) {
  bool inString = false;
  size_t end = line.size();
  for (size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (c == '"') inString = !inString;
    if (!inString && (c == '#' || c == '\'')) {
      end = i;
      break;
    }
  }
  std::string_view kept = line.substr(0, end);
  while (!kept.empty() && (isBlank(kept.back()) || kept.back() == '\n')) kept.remove_suffix(1);
  while (!kept.empty() && isBlank(kept.front())) kept.remove_prefix(1);
  return kept;
}

std::vector<Token> tokenize(std::string_view line) {
  std::vector<Token> tokens;
  size_t i = 0;
  auto push = [&](TokenKind kind, size_t start, size_t length) {
    tokens.push_back(Token{kind, std::string(line.substr(start, length)), start, start + length, true});
    i = start + length;
  };
  while (i < line.size()) {
    unsigned char c = static_cast<unsigned char>(line[i]);
    if (isBlank(static_cast<char>(c)) || c == '\n') {
      ++i;
    } else if (c == '#' || c == '\'') {
      break;
    } else if (isNameStart(c)) {
      size_t start = i;
      while (i < line.size() && isNamePart(static_cast<unsigned char>(line[i]))) ++i;
      push(TokenKind::Name, start, i - start);
    } else if (isDigit(c)) {
      size_t start = i;
      while (i < line.size() && isDigit(static_cast<unsigned char>(line[i]))) ++i;
      bool whole = true;
      if (i + 1 < line.size() && line[i] == '.' && isDigit(static_cast<unsigned char>(line[i + 1]))) {
        whole = false;
        ++i;
        while (i < line.size() && isDigit(static_cast<unsigned char>(line[i]))) ++i;
      }
      if (i < line.size() && isNameStart(static_cast<unsigned char>(line[i])))
        throw ScriptError("malformed number", std::string(line.substr(start, i + 1 - start)));
      push(TokenKind::Number, start, i - start);
      tokens.back().numberIsWhole = whole;
    } else if (c == '"') {
      Token token{TokenKind::String, {}, i, 0, true};
      i = scanString(line, i, token.text);
      token.end = i;
      tokens.push_back(std::move(token));
    } else if (c == ':' && i + 1 < line.size() && line[i + 1] == '=') {
      push(TokenKind::NamedArrow, i, 2);
    } else if (c == '<' && i + 1 < line.size() && line[i + 1] == '>') {
      push(TokenKind::NotEqual, i, 2);
    } else if (c == '<' && i + 1 < line.size() && line[i + 1] == '=') {
      push(TokenKind::LessEqual, i, 2);
    } else if (c == '>' && i + 1 < line.size() && line[i + 1] == '=') {
      push(TokenKind::GreaterEqual, i, 2);
    } else if (c == '<') {
      push(TokenKind::Less, i, 1);
    } else if (c == '>') {
      push(TokenKind::Greater, i, 1);
    } else if (c == '+') {
      push(TokenKind::Plus, i, 1);
    } else if (c == '*') {
      push(TokenKind::Star, i, 1);
    } else if (c == '\\') {
      push(TokenKind::Backslash, i, 1);
    } else if (c == '.') {
      push(TokenKind::Dot, i, 1);
    } else if (c == '(') {
      push(TokenKind::LeftParen, i, 1);
    } else if (c == ')') {
      push(TokenKind::RightParen, i, 1);
    } else if (c == ',') {
      push(TokenKind::Comma, i, 1);
    } else if (c == '=') {
      push(TokenKind::Equal, i, 1);
    } else if (c == '&') {
      push(TokenKind::Ampersand, i, 1);
    } else if (c == '-') {
      push(TokenKind::Minus, i, 1);
    } else {
      throw ScriptError("unexpected character", std::string(line.substr(i, 1)));
    }
  }
  tokens.push_back(Token{TokenKind::End, {}, line.size(), line.size(), true});
  return tokens;
}

}  // namespace k58627::player
