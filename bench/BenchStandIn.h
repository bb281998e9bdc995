#pragma once
// BenchStandIn: the host's side of a benchmark: a stand-in desktop in a fresh
// temporary folder, a working folder, the course files held in memory so that
// delivering them again costs one write per file, and a Module driven through
// the host's interface.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "standin/desktop/Desktop.h"
#include "support/HostCalls.h"
#include "support/TempFolder.h"

namespace k58627::bench {

// A fresh temporary folder, removed with everything in it.
class TempRoot {
 public:
  const std::string& path() const { return path_; }  // with a trailing separator

 private:
  testing::TempFolder folder_{"k58627-bench"};
  std::string path_ = folder_.path() + "/";
};

// The course files of one exercise: delivered name -> content.
using CourseFiles = std::map<std::string, std::string>;
CourseFiles courseFilesOf(int numero);
std::string courseFolder();

class BenchStandIn {
 public:
  BenchStandIn();

  // Writes the files into the working folder under their delivered names.
  void deliver(const CourseFiles& files) const;

  const std::string& workingFolder() const { return workingFolder_; }
  const std::string& root() const { return root_.path(); }
  CallMonitor& monitor() const { return *desktop->monitor(); }

 private:
  TempRoot root_;
  std::string workingFolder_;

 public:
  const std::shared_ptr<standin::Desktop> desktop;
  testing::HostCalls host;
};

// The resident memory of the process, in kilobytes.
int64_t residentKilobytes();

}  // namespace k58627::bench
