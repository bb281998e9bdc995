#pragma once
// Text helpers shared by every layer: case folding of names and the path separator.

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

}  // namespace k58627
