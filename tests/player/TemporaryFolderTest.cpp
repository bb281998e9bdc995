// The player's temporary folders: fresh names, and removed whole whatever their
// contents' permissions.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "automation/Utf8Path.h"
#include "player/TemporaryFolder.h"

using namespace k58627;
using namespace k58627::player;

namespace fs = std::filesystem;

TEST(TemporaryFolder, NamesAreFreshSixLettersOrDigits) {
  std::set<std::string> seen;
  for (int i = 0; i < 200; ++i) {
    const std::string suffix = randomNameSuffix();
    ASSERT_EQ(suffix.size(), 6u);
    for (const char c : suffix) EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) << suffix;
    seen.insert(suffix);
  }
  EXPECT_EQ(seen.size(), 200u);
}

// Read-only files and folders do not keep the tree alive (a read-only file can
// block its deletion on Windows, a folder without write permission everywhere
// but for the superuser).
TEST(TemporaryFolder, ATreeIsRemovedWithItsReadOnlyFilesAndFolders) {
  const fs::path root = pathFromUtf8(makeTemporaryFolder("k58627-test"));
  ASSERT_TRUE(fs::is_directory(root));
  const fs::path inner = root / "fermé" / "dedans";
  fs::create_directories(inner);
  std::ofstream(inner / "lecture seule.doc") << "x";
  std::ofstream(root / "seul.doc") << "y";
  const auto readOnly = fs::perms::owner_read | fs::perms::owner_exec;
  fs::permissions(inner / "lecture seule.doc", fs::perms::owner_read);
  fs::permissions(root / "seul.doc", fs::perms::owner_read);
  fs::permissions(inner, readOnly);
  fs::permissions(root / "fermé", readOnly);
  removeFolderTree(utf8FromPath(root));
  EXPECT_FALSE(fs::exists(root));
}
