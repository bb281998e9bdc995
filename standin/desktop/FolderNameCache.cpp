// Linux only (FolderNames.cpp uses it there).
#ifndef _WIN32

#include "standin/desktop/FolderNameCache.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <pthread.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string_view>

namespace k58627::standin {

namespace {

constexpr uint32_t kWatched = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_ONLYDIR;
constexpr std::size_t kLargestEvent = sizeof(inotify_event) + NAME_MAX + 1;

// File systems whose every change goes through this kernel, which reports it.
bool notifiesEveryChange(int fd) {
  struct statfs system {};
  if (::fstatfs(fd, &system) != 0) return false;
  switch (static_cast<unsigned long>(system.f_type)) {
    case EXT4_SUPER_MAGIC:  // also ext2 and ext3
    case TMPFS_MAGIC:
    case XFS_SUPER_MAGIC:
    case BTRFS_SUPER_MAGIC:
      return true;
    default:
      return false;
  }
}

// The names of the folder open as fd, read with getdents64 (the descriptor is
// read to its end, not closed).
std::vector<std::string> namesOf(int fd) {
  std::vector<std::string> names;
  alignas(dirent64) char buffer[32 * 1024];
  for (;;) {
    const ssize_t got = ::getdents64(fd, buffer, sizeof buffer);
    if (got <= 0) break;
    for (ssize_t at = 0; at < got;) {
      const auto* entry = reinterpret_cast<const dirent64*>(buffer + at);
      at += entry->d_reclen;
      const std::string_view name = entry->d_name;
      if (name != "." && name != "..") names.emplace_back(name);
    }
  }
  return names;
}

// Closes a descriptor when it goes out of scope.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

FolderNameCache& FolderNameCache::shared() {
  static FolderNameCache cache;
  return cache;
}

FolderNameCache::FolderNameCache() : notifications_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
  // A child made by fork shares the notifications with its parent: whichever
  // reads one takes it from the other, so the child lists every time instead.
  static const int registered = ::pthread_atfork(nullptr, nullptr, &FolderNameCache::afterFork);
  (void)registered;
}

FolderNameCache::~FolderNameCache() {
  if (notifications_ >= 0) ::close(notifications_);
}

void FolderNameCache::afterFork() {
  FolderNameCache& cache = shared();
  if (cache.notifications_ >= 0) ::close(cache.notifications_);
  cache.notifications_ = -1;
  cache.folders_.clear();
  cache.byWatch_.clear();
}

bool FolderNameCache::visit(const std::string& folder, const std::function<void(const std::string&)>& each) {
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0) return false;
  if (!S_ISDIR(info.st_mode)) return true;
  std::lock_guard<std::mutex> lock(mutex_);
  catchUp();
  auto found = folders_.find({info.st_dev, info.st_ino});
  if (found != folders_.end()) {
    for (const std::string& name : found->second.names) each(name);
    return true;
  }
  const Descriptor listing{::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  if (listing.fd < 0) return true;
  if (::fstat(listing.fd, &info) != 0) return true;
  if (const Folder* kept = keep({info.st_dev, info.st_ino}, listing.fd)) {
    for (const std::string& name : kept->names) each(name);
  } else {
    for (const std::string& name : namesOf(listing.fd)) each(name);
  }
  return true;
}

FolderNameCache::Folder* FolderNameCache::keep(const Identity& identity, int fd) {
  if (notifications_ < 0 || !notifiesEveryChange(fd)) return nullptr;
  if (folders_.size() >= kFolders) forgetAll();
  // The watch is set on the folder open as fd (whatever now lies at its path)
  // before it is listed: a change made meanwhile is then in the listing, in
  // the notifications, or in both, and applying it again changes nothing.
  const int watch = ::inotify_add_watch(notifications_, ("/proc/self/fd/" + std::to_string(fd)).c_str(), kWatched);
  if (watch < 0) return nullptr;
  forget(watch);  // a watch of the same folder seen under another identity before
  Folder& kept = folders_[identity];
  kept.watch = watch;
  kept.names = namesOf(fd);
  byWatch_[watch] = identity;
  return &kept;
}

void FolderNameCache::catchUp() {
  if (notifications_ < 0) return;
  alignas(inotify_event) static char buffer[64 * 1024];
  for (;;) {
    const ssize_t got = ::read(notifications_, buffer, sizeof buffer);
    if (got <= 0) return;  // nothing queued (or the instance failed: then the watches are gone too)
    for (ssize_t at = 0; at < got;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      apply(event->wd, event->mask, event->len ? std::string(event->name) : std::string());
    }
    // The kernel hands over every queued event that fits: room left for the
    // largest one means none was left behind.
    if (static_cast<std::size_t>(got) + kLargestEvent <= sizeof buffer) return;
  }
}

void FolderNameCache::apply(int watch, uint32_t mask, const std::string& name) {
  if (mask & IN_Q_OVERFLOW) return forgetAll();  // notifications were lost
  auto found = byWatch_.find(watch);
  if (found == byWatch_.end()) return;
  if (mask & (IN_IGNORED | IN_DELETE_SELF | IN_UNMOUNT)) return forget(watch);
  std::vector<std::string>& names = folders_[found->second].names;
  auto at = std::find(names.begin(), names.end(), name);
  if ((mask & (IN_CREATE | IN_MOVED_TO)) && at == names.end()) names.push_back(name);
  if ((mask & (IN_DELETE | IN_MOVED_FROM)) && at != names.end()) names.erase(at);
}

void FolderNameCache::forget(int watch) {
  auto found = byWatch_.find(watch);
  if (found == byWatch_.end()) return;
  folders_.erase(found->second);
  byWatch_.erase(found);
}

void FolderNameCache::forgetAll() {
  for (const auto& [watch, identity] : byWatch_) ::inotify_rm_watch(notifications_, watch);
  folders_.clear();
  byWatch_.clear();
}

}  // namespace k58627::standin

#endif  // !_WIN32
