#pragma once
// FileActivity: counts the file-system operations done under a folder tree
// (files opened, written, created, deleted, renamed, their attributes set), as
// the kernel reports them through inotify. Folders created later are watched
// as soon as their creation is seen. Linux only, like the benchmarks.

#include <map>
#include <string>

namespace k58627::bench {

struct FileCounts {
  long opened = 0;
  long written = 0;   // closed after being opened for writing
  long created = 0;
  long deleted = 0;
  long renamed = 0;
  long attributes = 0;
  long total() const { return opened + created + deleted + renamed + attributes; }
};

class FileActivity {
 public:
  explicit FileActivity(const std::string& root);
  ~FileActivity();
  FileActivity(const FileActivity&) = delete;
  FileActivity& operator=(const FileActivity&) = delete;

  // The operations seen since the last take (or since the watch began).
  FileCounts take();

 private:
  void watchTree(const std::string& folder);

  int fd_;
  std::map<int, std::string> folders_;  // watch descriptor -> folder
};

}  // namespace k58627::bench
