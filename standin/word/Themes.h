#pragma once
// The catalogue of themes a document or frame can be given. A theme has a
// short name (what ApplyTheme takes and ActiveTheme reports) and a display
// name (what ActiveThemeDisplayName reports and the document file keeps).

#include <optional>
#include <string>
#include <string_view>

namespace k58627::standin::word {

struct Theme {
  const char* name;         // "coin"
  const char* displayName;  // "Coin"
};

// The display name reported for a document without a theme.
inline constexpr const char* kNoThemeDisplayName = "(No Theme)";

// The theme named by a short or a display name, ignoring case; a trailing
// option group (" 011", the vivid colours, graphics and background flags) is
// allowed and ignored. Nothing when the catalogue has no such theme.
std::optional<Theme> findTheme(std::string_view name);
// The theme with that display name exactly, as a file keeps it.
std::optional<Theme> themeByDisplayName(std::string_view displayName);

}  // namespace k58627::standin::word
