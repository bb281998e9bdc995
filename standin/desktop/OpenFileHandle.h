#pragma once
// A file held open the way a word processor holds an open document's file. On
// Windows a real handle that shares reading and writing but not deletion, so
// that deleting or renaming the file fails in every process, as it does while
// the real application has it open (OpenFileHandleWin32.cpp). POSIX systems let
// an open file be deleted, so there the hold is the desktop's own bookkeeping
// and this object holds nothing (OpenFileHandle.cpp).

#include <string>

namespace k58627::standin {

class OpenFileHandle {
 public:
  // Opens path (UTF-8) when it names an existing file; holds nothing otherwise.
  explicit OpenFileHandle(const std::string& path);
  ~OpenFileHandle();
  OpenFileHandle(const OpenFileHandle&) = delete;
  OpenFileHandle& operator=(const OpenFileHandle&) = delete;

  // Lets the file go for a while (the application rewrites it) and takes it
  // again, opened anew.
  void letGo();
  void takeAgain();

 private:
  std::string path_;
  void* handle_ = nullptr;
};

}  // namespace k58627::standin
