/*
 * Lists a folder's entry names through one function with two bodies chosen at compile time:
 * Windows walks the directory on each call, other systems ask the process-wide FolderNameCache.
 */
#include "standin/desktop/FolderNames.h"

#ifdef _WIN32

#include <filesystem>
#include <system_error>

#include "automation/Utf8Path.h"

namespace k58627::standin {

bool visitFolderNames(const std::string& folder, const std::function<void(const std::string&)>& visit) {
  std::error_code error;
  const std::filesystem::path path = pathFromUtf8(folder);
  if (!std::filesystem::exists(path, error)) return false;
  // A file or an unlistable folder sets error as the iterator is made, so the loop makes no call
  // and the result stays true.
  for (std::filesystem::directory_iterator it(path, error), end; !error && it != end; it.increment(error)) {
    visit(utf8FromPath(it->path().filename()));
  }
  return true;
}

}  // namespace k58627::standin

#else

#include "standin/desktop/FolderNameCache.h"

namespace k58627::standin {

bool visitFolderNames(const std::string& folder, const std::function<void(const std::string&)>& visit) {
  return FolderNameCache::shared().visit(folder, visit);
}

}  // namespace k58627::standin

#endif
