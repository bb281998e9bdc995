#include "standin/desktop/FolderForm.h"

#include <filesystem>

#include "automation/Text.h"
#include "automation/Utf8Path.h"

namespace k58627::standin {

std::string folderInSystemForm(std::string_view folder) {
  if (folder.empty()) return {};
  std::filesystem::path path = pathFromUtf8(folder).lexically_normal();
  path.make_preferred();
  std::string text = utf8FromPath(path);
  // lexically_normal keeps a final separator (an empty last name); the root keeps its own.
  const std::size_t root = utf8FromPath(path.root_path()).size();
  while (text.size() > root && text.back() == kPathSeparatorChar) text.pop_back();
  return text;
}

}  // namespace k58627::standin
