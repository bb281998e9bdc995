#pragma once
// A folder as the file system writes it, the form in which the platform
// reports a current folder.

#include <string>
#include <string_view>

namespace k58627::standin {

// The folder with the platform's own separators ("/" written on Windows
// becomes "\"), "." and ".." resolved by its text alone, and no separator at
// its end except at a root ("C:\", "/"). An empty text stays empty.
std::string folderInSystemForm(std::string_view folder);

}  // namespace k58627::standin
