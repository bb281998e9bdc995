#include "player/InstallLayout.h"

#include <filesystem>
#include <system_error>

namespace k58627::player {

namespace fs = std::filesystem;

std::string executableFolder() {
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  return error ? std::string() : self.parent_path().string();
}

InstallLayout findInstallLayout(const std::string& folder) {
  if (!folder.empty()) {
    // The relative places are those of the install rules (GNUInstallDirs).
    const fs::path base(folder);
    InstallLayout installed{(base / K58627_INSTALLED_LIBRARY).lexically_normal().string(),
                            (base / K58627_INSTALLED_COURSE).lexically_normal().string(),
                            (base / K58627_INSTALLED_EXAMPLES).lexically_normal().string(),
                            (base / K58627_INSTALLED_DOCUMENTATION).lexically_normal().string()};
    // The build tree keeps the component library where an installed player
    // has it too (so that both find it through one run path); only an
    // installed tree has the course beside it.
    std::error_code error;
    if (fs::is_regular_file(installed.libraryFile, error) && fs::is_directory(installed.courseFolder, error))
      return installed;
  }
  return {K58627_LIBRARY_FILE, K58627_COURSE_DIR, K58627_EXAMPLES_DIR, K58627_DOCUMENTATION_DIR};
}

}  // namespace k58627::player
