#pragma once
// FolderNameCache (Linux): the names of the folders listed last, kept current
// by inotify. A folder is watched before it is listed, and every change the
// kernel reports for it since (an entry created, deleted, moved in or out) is
// applied to its names before they are used again, so that they are the
// folder's names at that moment whoever made the changes: one read of the
// notifications replaces a listing. A folder is known by its device and inode
// (looked up on every use), so that another folder put in its place is listed
// anew. Where the kernel's notifications cannot be trusted or had (a file
// system of another machine or of a user-space server, no inotify instance or
// watch left, notifications lost), folders are listed every time.

#include <sys/types.h>

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace k58627::standin {

class FolderNameCache {
 public:
  // The one cache of the process (the notifications and their watches are
  // the process's).
  static FolderNameCache& shared();

  // As visitFolderNames (FolderNames.h).
  bool visit(const std::string& folder, const std::function<void(const std::string&)>& each);

  // At most this many folders are kept; beyond it, all are dropped.
  static constexpr std::size_t kFolders = 64;

  FolderNameCache();
  ~FolderNameCache();
  FolderNameCache(const FolderNameCache&) = delete;
  FolderNameCache& operator=(const FolderNameCache&) = delete;

 private:
  using Identity = std::pair<dev_t, ino_t>;
  struct Folder {
    int watch = -1;
    std::vector<std::string> names;
  };

  // Applies the notifications queued since the last look.
  void catchUp();
  void apply(int watch, uint32_t mask, const std::string& name);
  // Watches and lists the folder open as fd; nullptr when it cannot be kept.
  Folder* keep(const Identity& identity, int fd);
  void forget(int watch);
  void forgetAll();
  static void afterFork();

  std::mutex mutex_;
  int notifications_ = -1;  // the inotify instance; -1: none, list every time
  std::map<Identity, Folder> folders_;
  std::unordered_map<int, Identity> byWatch_;
};

}  // namespace k58627::standin
