#pragma once
// Token: one lexical unit of a session statement.

#include <cstddef>
#include <string>

namespace k58627::player {

enum class TokenKind {
  Name,          // Documents, FormFields, WorkDir, expect
  Number,        // 12, -1 is a minus then a number, 0.5
  String,        // "Réponses.doc" ("" inside stands for one quote)
  Dot,           // .
  LeftParen,     // (
  RightParen,    // )
  Comma,         // ,
  NamedArrow,    // :=
  Equal,         // =
  NotEqual,      // <>
  Ampersand,     // &
  Minus,         // -
  Plus,          // +
  Star,          // *
  Backslash,     // \ (whole-number division)
  Less,          // <
  LessEqual,     // <=
  Greater,       // >
  GreaterEqual,  // >=
  End,           // end of the line
};

struct Token {
  TokenKind kind = TokenKind::End;
  std::string text;           // the token as written (a string's value for String)
  size_t column = 0;          // 0-based byte offset in the line
  size_t end = 0;             // the offset just after the token
  bool numberIsWhole = true;  // for Number: no decimal point
};

const char* tokenKindName(TokenKind kind);

}  // namespace k58627::player
