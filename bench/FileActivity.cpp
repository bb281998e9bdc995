#include "FileActivity.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

namespace k58627::bench {

namespace {
// IN_CLOSE_NOWRITE is watched, though not reported, because inotify merges an
// event with an identical one just before it: without the close between them,
// a file opened twice in a row would show as opened once.
constexpr uint32_t kWatched =
    IN_OPEN | IN_CLOSE_WRITE | IN_CLOSE_NOWRITE | IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ATTRIB;
constexpr uint32_t kReported = kWatched & ~IN_CLOSE_NOWRITE;
}  // namespace

FileActivity::FileActivity(const std::string& root) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
  if (fd_ < 0) throw std::runtime_error("inotify is not available");
  watchTree(root);
}

FileActivity::~FileActivity() { close(fd_); }

void FileActivity::watchTree(const std::string& folder) {
  const int wd = inotify_add_watch(fd_, folder.c_str(), kWatched);
  if (wd >= 0) folders_[wd] = folder;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
    if (entry.is_directory()) watchTree(entry.path().string());
  }
}

FileCounts FileActivity::take() {
  FileCounts counts;
  events_.clear();
  alignas(inotify_event) char buffer[64 * 1024];
  for (;;) {
    const ssize_t length = read(fd_, buffer, sizeof buffer);
    if (length <= 0) break;
    for (char* p = buffer; p < buffer + length;) {
      const auto* event = reinterpret_cast<const inotify_event*>(p);
      p += sizeof(inotify_event) + event->len;
      const bool folder = event->mask & IN_ISDIR;
      if ((event->mask & IN_CREATE) && folder && folders_.count(event->wd)) {
        watchTree(folders_[event->wd] + "/" + event->name);
      }
      if (folder && !(event->mask & (IN_CREATE | IN_DELETE | IN_MOVED_TO | IN_MOVED_FROM))) continue;  // a listing
      if (!(event->mask & kReported)) continue;
      events_.push_back({event->mask, folders_[event->wd] + "/" + event->name, event->cookie});
      if (event->mask & IN_OPEN) ++counts.opened;
      if (event->mask & IN_CLOSE_WRITE) ++counts.written;
      if (event->mask & IN_CREATE) ++counts.created;
      if (event->mask & IN_DELETE) ++counts.deleted;
      if (event->mask & IN_MOVED_TO) ++counts.renamed;
      if (event->mask & IN_ATTRIB) ++counts.attributes;
    }
  }
  return counts;
}

}  // namespace k58627::bench
