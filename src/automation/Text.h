#pragma once
// Text helpers shared by every layer: case folding of names, the path separator,
// and outside text made safe to show in a message.

#include <string>
#include <string_view>

namespace k58627 {

// The platform's path separator, written wherever a folder ends or is joined:
// "\" on Windows, "/" elsewhere. A folder and a file name are still joined by
// plain concatenation.
#ifdef _WIN32
inline constexpr std::string_view kPathSeparator = "\\";
inline constexpr char kPathSeparatorChar = '\\';
#else
inline constexpr std::string_view kPathSeparator = "/";
inline constexpr char kPathSeparatorChar = '/';
#endif

// UTF-8 text lowered code point by code point: ASCII, Latin-1 Supplement and
// Latin Extended-A ("RÉPONSES.DOC" -> "réponses.doc"). Other code points and
// malformed bytes are kept as they are.
std::string lowerText(std::string_view text);

// Equal once both sides are lowered with lowerText.
bool equalsIgnoringCase(std::string_view a, std::string_view b);

// Control bytes (below 0x20, and 0x7F) as \xHH, so that text from outside shown
// in a message never moves the cursor or changes the terminal. Every other
// byte, a backslash included, stays as it is.
std::string escapedControls(std::string_view text);

// The text cut to about `limit` bytes (never inside a UTF-8 character) and
// marked with "…" when it was longer.
std::string abbreviated(std::string_view text, std::size_t limit);

}  // namespace k58627
