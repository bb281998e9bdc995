#include "player/TemporaryFolder.h"

#include <filesystem>
#include <random>
#include <system_error>

#include "automation/Utf8Path.h"
#include "player/ScriptError.h"

namespace k58627::player {

namespace fs = std::filesystem;

namespace {

constexpr int kAttempts = 100;

}  // namespace

std::string randomNameSuffix() {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  thread_local std::mt19937 random(std::random_device{}());
  std::uniform_int_distribution<size_t> pick(0, sizeof kLetters - 2);
  std::string suffix;
  for (int i = 0; i < 6; ++i) suffix.push_back(kLetters[pick(random)]);
  return suffix;
}

// create_directory answers false for a folder already there, so a name taken
// meanwhile by another process is never shared: another name is tried.
std::string makeTemporaryFolder(std::string_view prefix) {
  std::error_code ec;
  fs::path base = fs::temp_directory_path(ec);
  if (ec) throw ScriptError("no temporary folder: " + ec.message());
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    fs::path folder = base / pathFromUtf8(std::string(prefix) + "-" + randomNameSuffix());
    if (fs::create_directory(folder, ec)) return utf8FromPath(folder);
    if (ec && ec != std::errc::file_exists) break;
  }
  throw ScriptError("cannot make a temporary folder", utf8FromPath(base));
}

// A read-only file (on Windows) or folder (everywhere) inside must not keep
// its folder alive: when the removal fails, everything left is given its
// owner's permissions and the removal tried again. Most trees go at the first
// try, without a change of permissions for each of their files.
void removeFolderTree(const std::string& folder) {
  std::error_code ec;
  fs::path root = pathFromUtf8(folder);
  fs::remove_all(root, ec);
  if (!ec) return;
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec))
    fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(root, ec);
}

}  // namespace k58627::player
