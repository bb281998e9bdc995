#pragma once
// Paths held as UTF-8 text, turned into file-system paths and back. A
// std::filesystem::path made from a plain std::string reads it in the system's
// narrow encoding, which on Windows is the ANSI code page, not UTF-8: every path
// built from a string goes through pathFromUtf8, and every path turned back into
// a string through utf8FromPath, so that names with accents survive on both
// systems.

#include <filesystem>
#include <string>
#include <string_view>

namespace k58627 {

inline std::filesystem::path pathFromUtf8(std::string_view text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

inline std::string utf8FromPath(const std::filesystem::path& path) {
  std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace k58627

namespace k58627 {

// The last name of a UTF-8 path ("C:/a/b.doc" -> "b.doc") and the folder that
// holds it, without a trailing separator ("C:/a").
inline std::string fileNameOf(std::string_view path) { return utf8FromPath(pathFromUtf8(path).filename()); }
inline std::string parentFolderOf(std::string_view path) { return utf8FromPath(pathFromUtf8(path).parent_path()); }

}  // namespace k58627
