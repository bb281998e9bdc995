#include "automation/FileFaults.h"

namespace k58627 {
namespace {

std::atomic<FileFaultPlan*> installed{nullptr};

}  // namespace

const char* fileOperationName(FileOperation operation) {
  switch (operation) {
    case FileOperation::Open:
      return "open";
    case FileOperation::Read:
      return "read";
    case FileOperation::Write:
      return "write";
    case FileOperation::Flush:
      return "flush";
    case FileOperation::Rename:
      return "rename";
    case FileOperation::Unlink:
      return "unlink";
    case FileOperation::Chmod:
      return "chmod";
  }
  return "?";
}

int injectedFileFault(FileOperation operation, std::string_view path) {
  FileFaultPlan* plan = installed.load(std::memory_order_acquire);
  return plan ? plan->failure(operation, path) : 0;
}

ScopedFileFaults::ScopedFileFaults(FileFaultPlan& plan) : previous_(installed.exchange(&plan)) {}

ScopedFileFaults::~ScopedFileFaults() { installed.store(previous_); }

int NthFileOperationFails::failure(FileOperation operation, std::string_view path) {
  seen_.push_back({operation, std::string(path)});
  return seen_.size() == failing_ ? error_ : 0;
}

}  // namespace k58627
