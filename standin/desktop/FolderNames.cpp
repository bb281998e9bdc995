#include "standin/desktop/FolderNames.h"

#ifdef _WIN32

#include <filesystem>
#include <system_error>

#include "automation/Utf8Path.h"

namespace k58627::standin {

std::vector<std::string> folderNames(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (std::filesystem::directory_iterator it(pathFromUtf8(folder), error), end; !error && it != end;
       it.increment(error)) {
    names.push_back(utf8FromPath(it->path().filename()));
  }
  return names;
}

}  // namespace k58627::standin

#else

#include <dirent.h>

#include <string_view>

namespace k58627::standin {

// Listed with the C library's own folder reading: an open, the reads of the
// entries and a close, without the status checks of a directory_iterator.
std::vector<std::string> folderNames(const std::string& folder) {
  std::vector<std::string> names;
  DIR* listing = ::opendir(folder.c_str());
  if (!listing) return names;
  while (const dirent* entry = ::readdir(listing)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  ::closedir(listing);
  return names;
}

}  // namespace k58627::standin

#endif
