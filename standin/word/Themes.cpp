#include "standin/word/Themes.h"

#include <array>

#include "automation/Text.h"

namespace k58627::standin::word {

namespace {

constexpr std::array<Theme, 8> kThemes{{
    {"blends", "Blends"},
    {"blueprnt", "Blueprint"},
    {"capsules", "Capsules"},
    {"coin", "Coin"},
    {"network", "Network Blitz"},
    {"ricepapr", "Rice Paper"},
    {"sumipntg", "Sumi Painting"},
    {"water", "Watermark"},
}};

// "coin 011" -> "coin": the option flags after the name are not part of it.
std::string_view withoutOptions(std::string_view name) {
  size_t blank = name.rfind(' ');
  if (blank == std::string_view::npos || blank + 4 != name.size()) return name;
  for (size_t i = blank + 1; i < name.size(); ++i) {
    if (name[i] != '0' && name[i] != '1') return name;
  }
  return name.substr(0, blank);
}

}  // namespace

std::optional<Theme> findTheme(std::string_view name) {
  for (std::string_view candidate : {name, withoutOptions(name)}) {
    for (const Theme& theme : kThemes) {
      if (equalsIgnoringCase(theme.name, candidate) || equalsIgnoringCase(theme.displayName, candidate)) {
        return theme;
      }
    }
  }
  return std::nullopt;
}

std::optional<Theme> themeByDisplayName(std::string_view displayName) {
  for (const Theme& theme : kThemes) {
    if (displayName == theme.displayName) return theme;
  }
  return std::nullopt;
}

}  // namespace k58627::standin::word
