#pragma once
// The type library text the library carries in its own section ".typelib",
// as the running library sees it in memory.

#include <string_view>

namespace k58627::component {

std::string_view embeddedTypeLibraryText();

}  // namespace k58627::component
