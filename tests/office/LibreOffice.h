#pragma once
// LibreOffice run headless for one test: its own profile folder under the
// test's temporary folder, each run a conversion of files into a folder, and
// the process (with what it started, in a process group of its own) stopped
// by its id if it is still there at the end.

#include <sys/types.h>

#include <string>
#include <vector>

namespace k58627::testing {

class LibreOffice {
 public:
  // folder: the test's temporary folder; the profile goes under it.
  explicit LibreOffice(std::string folder);
  ~LibreOffice();
  LibreOffice(const LibreOffice&) = delete;
  LibreOffice& operator=(const LibreOffice&) = delete;

  // soffice --convert-to filter --outdir outFolder files...; true when it ended
  // by itself with status 0 within the time allowed.
  bool convert(const std::vector<std::string>& files, const std::string& filter, const std::string& outFolder);

  // What soffice wrote on its standard output and error during the last conversion, to show when it failed.
  std::string output() const;

 private:
  std::string folder_;
  pid_t pid_ = -1;

  std::string outputFile() const;

  void stop();
};

}  // namespace k58627::testing
