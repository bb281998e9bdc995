#pragma once
// FileActivity: counts the file-system operations done under a folder tree
// (files opened, written, created, deleted, renamed, their attributes set), as
// the kernel reports them through inotify. Folders created later are watched
// as soon as their creation is seen. Linux only, like the benchmarks.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace k58627::bench {

struct FileCounts {
  long opened = 0;
  long written = 0;  // closed after being opened for writing
  long created = 0;
  long deleted = 0;
  long renamed = 0;
  long attributes = 0;
  long total() const { return opened + created + deleted + renamed + attributes; }
};

// One operation as inotify reported it: its mask, the file's path, and the
// cookie that pairs the two halves of a rename.
struct FileEvent {
  uint32_t mask = 0;
  std::string path;
  uint32_t cookie = 0;
};

class FileActivity {
 public:
  explicit FileActivity(const std::string& root);
  ~FileActivity();
  FileActivity(const FileActivity&) = delete;
  FileActivity& operator=(const FileActivity&) = delete;

  // The operations seen since the last take (or since the watch began).
  FileCounts take();
  // The operations on files (not folder listings) of the last take, in order.
  const std::vector<FileEvent>& lastEvents() const { return events_; }

 private:
  void watchTree(const std::string& folder);

  int fd_;
  std::map<int, std::string> folders_;  // watch descriptor -> folder
  std::vector<FileEvent> events_;
};

}  // namespace k58627::bench
