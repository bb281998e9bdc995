// The names of a folder, kept between looks: every look sees the folder as it
// is, whoever changed it and however (created, renamed, deleted, the folder
// itself replaced), through links, and past the number of folders kept.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "standin/desktop/FolderNames.h"
#include "support/TempFolder.h"

namespace k58627::standin {
namespace {

namespace fs = std::filesystem;
using k58627::testing::TempFolder;

// The names in sorted order; {"<none>"} when no folder is there.
std::vector<std::string> namesIn(const std::string& folder) {
  std::vector<std::string> names;
  if (!visitFolderNames(folder, [&](const std::string& name) { names.push_back(name); })) return {"<none>"};
  std::sort(names.begin(), names.end());
  return names;
}

void touch(const std::string& path) { std::ofstream(path) << "x"; }

using Names = std::vector<std::string>;

TEST(FolderNames, EveryLookSeesTheFolderAsItIsNow) {
  TempFolder root;
  const std::string work = root.file("Travail");
  EXPECT_EQ(namesIn(work), Names{"<none>"});
  fs::create_directory(work);
  EXPECT_EQ(namesIn(work), Names{});
  touch(work + "/15862701.doc");
  touch(work + "/Réponses.doc");
  EXPECT_EQ(namesIn(work), (Names{"15862701.doc", "Réponses.doc"}));
  fs::rename(work + "/15862701.doc", work + "/Association.doc");
  EXPECT_EQ(namesIn(work), (Names{"Association.doc", "Réponses.doc"}));
  fs::remove(work + "/Réponses.doc");
  fs::create_directory(work + "/Modèles");
  EXPECT_EQ(namesIn(work), (Names{"Association.doc", "Modèles"}));
  fs::rename(work + "/Association.doc", work + "/Modèles/Association.doc");  // moved out
  EXPECT_EQ(namesIn(work), Names{"Modèles"});
  EXPECT_EQ(namesIn(work + "/Modèles"), Names{"Association.doc"});
  EXPECT_EQ(namesIn(work + "/Modèles/Association.doc"), Names{});  // a file holds no names
}

TEST(FolderNames, AnotherFolderPutInPlaceOfOneLookedAtIsListedAnew) {
  TempFolder root;
  const std::string work = root.file("Travail");
  fs::create_directory(work);
  touch(work + "/ancien.doc");
  EXPECT_EQ(namesIn(work), Names{"ancien.doc"});
  fs::rename(work, root.file("Ancien"));
  fs::create_directory(work);
  touch(work + "/nouveau.doc");
  EXPECT_EQ(namesIn(work), Names{"nouveau.doc"});
  EXPECT_EQ(namesIn(root.file("Ancien")), Names{"ancien.doc"});  // the first one, wherever it went
  touch(root.file("Ancien") + "/encore.doc");
  EXPECT_EQ(namesIn(root.file("Ancien")), (Names{"ancien.doc", "encore.doc"}));

  fs::remove_all(work);
  EXPECT_EQ(namesIn(work), Names{"<none>"});
  // A parent renamed: the path now leads elsewhere.
  fs::create_directories(root.file("a/b"));
  touch(root.file("a/b/un.doc"));
  EXPECT_EQ(namesIn(root.file("a/b")), Names{"un.doc"});
  fs::rename(root.file("a"), root.file("c"));
  EXPECT_EQ(namesIn(root.file("a/b")), Names{"<none>"});
  fs::create_directories(root.file("a/b"));
  EXPECT_EQ(namesIn(root.file("a/b")), Names{});
}

TEST(FolderNames, AFolderThroughALinkAndPastTheFoldersKeptIsStillRight) {
  TempFolder root;
  fs::create_directory(root.file("réel"));
  fs::create_directory_symlink(root.file("réel"), root.file("lien"));
  touch(root.file("réel/a.doc"));
  EXPECT_EQ(namesIn(root.file("lien")), Names{"a.doc"});
  touch(root.file("lien/b.doc"));
  EXPECT_EQ(namesIn(root.file("réel")), (Names{"a.doc", "b.doc"}));
  EXPECT_EQ(namesIn(root.file("lien")), (Names{"a.doc", "b.doc"}));

  // More folders than are kept, each changed after its first look.
  std::vector<std::string> folders;
  for (int i = 0; i < 100; ++i) {
    folders.push_back(root.file("f" + std::to_string(i)));
    fs::create_directory(folders.back());
    EXPECT_EQ(namesIn(folders.back()), Names{});
  }
  for (const std::string& folder : folders) touch(folder + "/x.doc");
  for (const std::string& folder : folders) EXPECT_EQ(namesIn(folder), Names{"x.doc"}) << folder;
}

TEST(FolderNames, AChildProcessSeesTheFoldersAsTheyAre) {
  TempFolder root;
  const std::string work = root.file("Travail");
  fs::create_directory(work);
  EXPECT_EQ(namesIn(work), Names{});
  const pid_t child = ::fork();
  if (child == 0) {
    touch(work + "/enfant.doc");
    _exit(namesIn(work) == Names{"enfant.doc"} ? 0 : 1);
  }
  int status = -1;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(namesIn(work), Names{"enfant.doc"});  // the parent's notifications are all there
}

}  // namespace
}  // namespace k58627::standin
