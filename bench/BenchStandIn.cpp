#include "BenchStandIn.h"

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <stdexcept>

#include "standin/StandIn.h"

namespace k58627::bench {

namespace fs = std::filesystem;

std::string courseFolder() { return std::string(K58627_SOURCE_DIR) + "/course/"; }

CourseFiles courseFilesOf(int numero) {
  const std::regex name("[01]5862" + std::to_string(numero) + "\\..+");
  CourseFiles files;
  for (const auto& entry : fs::directory_iterator(courseFolder())) {
    const std::string file = entry.path().filename().string();
    if (!std::regex_match(file, name)) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    files[file] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  return files;
}

BenchStandIn::BenchStandIn()
    : workingFolder_(root_.path() + "Travail/"), desktop(standin::makeStandIn(root_.path() + "bureau")), host(desktop) {
  fs::create_directories(workingFolder_);
}

void BenchStandIn::deliver(const CourseFiles& files) const {
  for (const auto& [name, content] : files) {
    std::ofstream(workingFolder_ + name, std::ios::binary | std::ios::trunc) << content;
  }
}

int64_t residentKilobytes() {
  std::ifstream statm("/proc/self/statm");
  int64_t size = 0, resident = 0;
  statm >> size >> resident;
  return resident * sysconf(_SC_PAGESIZE) / 1024;
}

}  // namespace k58627::bench
