#pragma once
// File faults: failures of file-system operations injected by tests, as the
// call monitor injects failures of automation calls. The stand-in's file
// layers (the documents' and workbooks' file access, the desktop's files
// behind Kill, SetAttr and Name) ask injectedFileFault() before each
// operation; with no plan installed (always, outside tests) the answer is 0 at
// the cost of one atomic load. A plan installed with ScopedFileFaults sees
// every operation in order and may fail any of them with an errno value, which
// the layer then treats as the system's own answer.

#include <atomic>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace k58627 {

enum class FileOperation { Open, Read, Write, Flush, Rename, Unlink, Chmod };

// "open", "read", ... for messages.
const char* fileOperationName(FileOperation operation);

class FileFaultPlan {
 public:
  virtual ~FileFaultPlan() = default;
  // 0 to let the operation run, or the errno value it fails with.
  virtual int failure(FileOperation operation, std::string_view path) = 0;
};

// 0, or the errno value the operation on path must fail with.
int injectedFileFault(FileOperation operation, std::string_view path);

// Installs a plan while it lives (one at a time, not thread-safe: for tests).
class ScopedFileFaults {
 public:
  explicit ScopedFileFaults(FileFaultPlan& plan);
  ~ScopedFileFaults();
  ScopedFileFaults(const ScopedFileFaults&) = delete;
  ScopedFileFaults& operator=(const ScopedFileFaults&) = delete;

 private:
  FileFaultPlan* previous_;
};

// Counts the operations and fails the one numbered `failing` (from 1; 0 fails
// none) with `error`. Keeps a record of every operation it saw.
class NthFileOperationFails : public FileFaultPlan {
 public:
  struct Seen {
    FileOperation operation;
    std::string path;
  };

  explicit NthFileOperationFails(std::size_t failing = 0, int error = 0) : failing_(failing), error_(error) {}
  int failure(FileOperation operation, std::string_view path) override;

  std::size_t count() const { return seen_.size(); }
  const std::vector<Seen>& seen() const { return seen_; }
  bool fired() const { return failing_ != 0 && seen_.size() >= failing_; }

 private:
  std::size_t failing_;
  int error_;
  std::vector<Seen> seen_;
};

}  // namespace k58627
