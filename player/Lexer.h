#pragma once
// Lexer: splits one statement line into tokens. A comment starts with # or '
// outside a string and runs to the end of the line. Names are letters (any
// non-ASCII UTF-8 letter included), digits and underscores, not starting with
// a digit. Strings are written between double quotes, "" standing for one.

#include <string_view>
#include <vector>

#include "player/Token.h"

namespace k58627::player {

// The tokens of the line, ending with an End token. Throws ScriptError for an
// unterminated string or a character that starts no token.
std::vector<Token> tokenize(std::string_view line);

// The line without its comment and surrounding blanks ("" for a blank line).
std::string_view stripComment(std::string_view line);

}  // namespace k58627::player
