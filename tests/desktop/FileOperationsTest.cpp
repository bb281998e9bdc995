// File operations on the real file system: read-only, missing and existing
// files, and names found without regard to case.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "DesktopFixture.h"
#include "support/Failures.h"

namespace k58627::standin::testing {
namespace {

namespace fs = std::filesystem;

constexpr int32_t kAttributeReadOnly = 1;  // vbReadOnly

class FileOperationsTest : public DesktopTest {
 protected:
  void makeReadOnly(const std::string& relative) {
    fs::permissions(at(relative), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
  }
  bool writable(const std::string& relative) {
    return (fs::status(at(relative)).permissions() & fs::perms::owner_write) != fs::perms::none;
  }
  // The number of the failure of the action, which must be a standard runtime
  // error (no source, the standard description); 0 when it succeeds.
  static int32_t standardErrorOf(const std::function<void()>& action) {
    std::optional<AutomationError> failure = k58627::testing::failureOf(action);
    if (!failure) return 0;
    EXPECT_EQ(failure->source(), "");
    EXPECT_EQ(failure->description(), standardDescription(failure->number()));
    return failure->number();
  }
};

TEST_F(FileOperationsTest, KillDeletesAWritableFileAndRefusesReadOnlyAndMissingOnes) {
  writeFile("work/Association.doc");
  writeFile("work/Réponses.doc");
  makeReadOnly("work/Réponses.doc");

  EXPECT_EQ(standardErrorOf([&] { desktop_->Kill(at("work/Association.doc")); }), 0);
  EXPECT_FALSE(exists("work/Association.doc"));
  EXPECT_EQ(standardErrorOf([&] { desktop_->Kill(at("work/Association.doc")); }), 53);
  EXPECT_EQ(standardErrorOf([&] { desktop_->Kill(at("work")); }), 53);  // a folder is not a file
  EXPECT_EQ(standardErrorOf([&] { desktop_->Kill(at("work/Réponses.doc")); }), 75);
  EXPECT_TRUE(exists("work/Réponses.doc"));

  // Normal attributes make it writable again, and then it goes.
  EXPECT_EQ(standardErrorOf([&] { desktop_->SetAttr(at("work/Réponses.doc"), win::kAttributeNormal); }), 0);
  EXPECT_TRUE(writable("work/Réponses.doc"));
  EXPECT_EQ(standardErrorOf([&] { desktop_->Kill(at("work/Réponses.doc")); }), 0);
  EXPECT_FALSE(exists("work/Réponses.doc"));
  EXPECT_EQ(standardErrorOf([&] { desktop_->SetAttr(at("work/Réponses.doc"), win::kAttributeNormal); }), 53);
}

TEST_F(FileOperationsTest, NameMovesAFileAndFailsWithoutTouchingAnything) {
  writeFile("work/15862701.doc", "delivered");
  writeFile("work/Association.doc", "old copy");
  fs::create_directories(at("models"));

  struct Case {
    std::string from, to;
    int32_t error;
  };
  const Case failures[] = {
      {"work/missing.doc", "work/new.doc", 53},
      {"work/15862701.doc", "work/Association.doc", 58},
      {"work/15862701.doc", "work/ASSOCIATION.DOC", 58},
      {"work/15862701.doc", "nowhere/Association.doc", 76},
      {"work/15862701.doc", "work/Association.doc/x.doc", 76},  // a file in the folder's place
      {"work/15862701.doc", "work/nowhere/x.doc", 76},
      {"work/15862701.doc", "models/", 58},  // the folder itself is there
      {"work/15862701.doc", "nowhere/", 76},
  };
  for (const Case& c : failures) {
    SCOPED_TRACE(c.to);
    EXPECT_EQ(standardErrorOf([&] { desktop_->Name(at(c.from), at(c.to)); }), c.error);
    EXPECT_EQ(readFile("work/15862701.doc"), "delivered");
    EXPECT_EQ(readFile("work/Association.doc"), "old copy");
  }

  EXPECT_EQ(standardErrorOf([&] { desktop_->Name(at("work/15862701.doc"), at("Models/Modèle.dot")); }), 0);
  EXPECT_FALSE(exists("work/15862701.doc"));
  EXPECT_EQ(readFile("models/Modèle.dot"), "delivered");  // into the existing folder, name as written
}

TEST_F(FileOperationsTest, NamesDifferingOnlyInCaseFindTheFileAndKeepItsCase) {
  writeFile("Work/Réponses.doc", "answers");
  writeFile("Work/both.doc", "lower");
  writeFile("Work/BOTH.doc", "upper");

  EXPECT_EQ(desktop_->resolvePath(at("work/RÉPONSES.DOC")), at("Work/Réponses.doc"));
  EXPECT_EQ(desktop_->resolvePath(at("work/BOTH.doc")), at("Work/BOTH.doc"));  // the exact name first
  EXPECT_EQ(desktop_->resolvePath(at("WORK/New Folder/x.doc")), at("Work/New Folder/x.doc"));
  EXPECT_EQ(desktop_->resolvePath(at("Work/Both.DOC")), at("Work/BOTH.doc"));  // else the first in name order
  EXPECT_EQ(desktop_->resolvePath(at("Work/absent/RÉPONSES.DOC")), at("Work/absent/RÉPONSES.DOC"));
  EXPECT_EQ(desktop_->resolvePath(at("work/")), at("Work/"));
  EXPECT_TRUE(desktop_->pathExists(at("WORK/réponses.doc")));
  EXPECT_FALSE(desktop_->pathExists(at("WORK/absent.doc")));

  // Renaming to another case of the same name renames it.
  EXPECT_EQ(standardErrorOf([&] { desktop_->Name(at("work/réponses.doc"), at("work/RÉPONSES.doc")); }), 0);
  EXPECT_EQ(readFile("Work/RÉPONSES.doc"), "answers");
  EXPECT_FALSE(exists("Work/Réponses.doc"));

  EXPECT_EQ(standardErrorOf([&] { desktop_->SetAttr(at("WORK/réponses.DOC"), 1); }), 0);
  EXPECT_FALSE(writable("Work/RÉPONSES.doc"));
  EXPECT_EQ(standardErrorOf([&] { desktop_->SetAttr(at("WORK/réponses.DOC"), 0); }), 0);
  EXPECT_EQ(standardErrorOf([&] { desktop_->Kill(at("work/réponses.doc")); }), 0);
  EXPECT_FALSE(exists("Work/RÉPONSES.doc"));
}

TEST_F(FileOperationsTest, AFileHeldOpenByAnApplicationCannotBeDeletedOrRenamedUntilReleased) {
  writeFile("work/Association.doc", "open in the word processor");
  desktop_->holdFile(at("work/Association.doc"));
  desktop_->holdFile(at("WORK/../work/association.DOC"));  // the same file, held twice

  EXPECT_TRUE(desktop_->fileHeld(at("work/ASSOCIATION.doc")));
  EXPECT_EQ(standardErrorOf([&] { desktop_->Kill(at("work/Association.doc")); }), 75);
  EXPECT_EQ(standardErrorOf([&] { desktop_->Name(at("work/Association.doc"), at("work/Other.doc")); }), 75);
  EXPECT_EQ(standardErrorOf([&] { desktop_->Name(at("work/Association.doc"), at("nowhere/Other.doc")); }), 76);
  EXPECT_EQ(standardErrorOf([&] { desktop_->Name(at("work/Association.doc"), at("WORK/association.doc")); }), 75);
  EXPECT_EQ(readFile("work/Association.doc"), "open in the word processor");

  desktop_->releaseFile(at("work/Association.doc"));
  EXPECT_EQ(standardErrorOf([&] { desktop_->Kill(at("work/Association.doc")); }), 75);  // one hold left
  desktop_->releaseFile(at("work/association.doc"));
  EXPECT_FALSE(desktop_->fileHeld(at("work/Association.doc")));
  EXPECT_EQ(standardErrorOf([&] { desktop_->Kill(at("work/Association.doc")); }), 0);
  EXPECT_FALSE(exists("work/Association.doc"));
}

TEST_F(FileOperationsTest, MakeSureDirectoryPathExistsCreatesTheFoldersUpToTheLastSeparator) {
  fs::create_directories(at("Templates"));
  writeFile("plain.txt");

  EXPECT_EQ(desktop_->MakeSureDirectoryPathExists(at("templates/Tavo Modèles/")), 1);
  EXPECT_TRUE(fs::is_directory(at("Templates/Tavo Modèles")));
  EXPECT_FALSE(exists("templates"));  // the existing folder was used

  EXPECT_EQ(desktop_->MakeSureDirectoryPathExists(at("a/b/c/file.doc")), 1);
  EXPECT_TRUE(fs::is_directory(at("a/b/c")));
  EXPECT_FALSE(exists("a/b/c/file.doc"));
  EXPECT_EQ(desktop_->MakeSureDirectoryPathExists(at("a/b/c/")), 1);  // already there

  EXPECT_EQ(desktop_->MakeSureDirectoryPathExists(at("plain.txt/sub/")), 0);
}

TEST_F(FileOperationsTest, SetAttrRefusesASymbolicLinkAndLeavesItsTargetAlone) {
  writeFile("outside/secret.txt");
  fs::create_directories(at("work"));
  fs::create_symlink(at("outside/secret.txt"), at("work/Réponses.doc"));
  EXPECT_EQ(standardErrorOf([&] { desktop_->SetAttr(at("work/Réponses.doc"), kAttributeReadOnly); }), 75);
  EXPECT_TRUE(writable("outside/secret.txt"));
  EXPECT_EQ(standardErrorOf([&] { desktop_->SetAttr(at("work/RÉPONSES.DOC"), kAttributeReadOnly); }), 75);
  EXPECT_TRUE(writable("outside/secret.txt"));
  // Deleting the link removes the link itself.
  EXPECT_EQ(standardErrorOf([&] { desktop_->Kill(at("work/Réponses.doc")); }), 0);
  EXPECT_TRUE(exists("outside/secret.txt"));
}

// Other programs change the folders while the desktop runs (the host delivers
// files, the learner renames them): every operation sees the folder as it is
// at that moment, whatever the desktop found there before.
TEST_F(FileOperationsTest, FilesChangedBehindTheDesktopsBackAreSeenAtOnce) {
  fs::create_directories(at("Work"));
  EXPECT_FALSE(desktop_->pathExists(at("work/association.doc")));
  EXPECT_EQ(standardErrorOf([&] { desktop_->Kill(at("work/association.doc")); }), 53);

  writeFile("Work/ASSOCIATION.DOC", "delivered");
  EXPECT_EQ(desktop_->resolvePath(at("work/association.doc")), at("Work/ASSOCIATION.DOC"));
  fs::rename(at("Work/ASSOCIATION.DOC"), at("Work/Association.doc"));
  EXPECT_EQ(desktop_->resolvePath(at("work/ASSOCIATION.doc")), at("Work/Association.doc"));
  writeFile("Work/association.doc", "a second one, first in name order");
  EXPECT_EQ(desktop_->resolvePath(at("work/ASSOCIATION.doc")), at("Work/Association.doc"));
  fs::remove(at("Work/Association.doc"));
  EXPECT_EQ(desktop_->resolvePath(at("work/ASSOCIATION.doc")), at("Work/association.doc"));
  fs::remove(at("Work/association.doc"));
  EXPECT_EQ(standardErrorOf([&] { desktop_->SetAttr(at("work/Association.doc"), 0); }), 53);

  // The whole folder replaced by another of the same name.
  writeFile("Work/Réponses.doc");
  EXPECT_TRUE(desktop_->pathExists(at("work/réponses.doc")));
  fs::rename(at("Work"), at("Old"));
  writeFile("Work/Autre.doc");
  EXPECT_FALSE(desktop_->pathExists(at("work/réponses.doc")));
  EXPECT_TRUE(desktop_->pathExists(at("work/AUTRE.doc")));
  fs::remove_all(at("Work"));
  EXPECT_FALSE(desktop_->pathExists(at("work/AUTRE.doc")));
  EXPECT_EQ(desktop_->resolvePath(at("old/RÉPONSES.DOC")), at("Old/Réponses.doc"));
}

// What each operation finds and reports, table by table: the path resolved,
// whether it exists, is read-only, is a folder.
TEST_F(FileOperationsTest, ResolveEntryGivesThePathFoundAndWhatItIs) {
  writeFile("Work/Réponses.doc");
  const fs::perms delivered = fs::status(at("Work/Réponses.doc")).permissions();
  makeReadOnly("Work/Réponses.doc");
  fs::create_directories(at("Work/Modèles"));
  fs::create_directory_symlink(at("Work/Modèles"), at("Work/Lien"));
  struct Case {
    std::string asked, found;
    bool exists, folder, regular;
  };
  const Case cases[] = {
      {"work/RÉPONSES.DOC", "Work/Réponses.doc", true, false, true},
      {"Work/Réponses.doc", "Work/Réponses.doc", true, false, true},
      {"WORK/modèles/", "Work/Modèles/", true, true, false},
      {"work/lien", "Work/Lien", true, true, false},  // a link to a folder is taken as the folder
      {"work/absent/réponses.doc", "Work/absent/réponses.doc", false, false, false},
      {"Work/Réponses.doc/x", "Work/Réponses.doc/x", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked);
    const ResolvedPath entry = desktop_->resolveEntry(at(c.asked));
    EXPECT_EQ(entry.path, at(c.found));
    EXPECT_EQ(entry.exists(), c.exists);
    EXPECT_EQ(entry.isFolder(), c.folder);
    EXPECT_EQ(entry.isRegularFile(), c.regular);
  }
  EXPECT_TRUE(desktop_->isReadOnly(at("WORK/réponses.doc")));
  EXPECT_EQ(standardErrorOf([&] { desktop_->SetAttr(at("work/RÉPONSES.DOC"), 0); }), 0);
  EXPECT_FALSE(desktop_->isReadOnly(at("WORK/réponses.doc")));
  // Normal gives the owner the right to write and leaves every other permission as it was.
  const fs::perms writes = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  EXPECT_EQ(fs::status(at("Work/Réponses.doc")).permissions(), (delivered & ~writes) | fs::perms::owner_write);
}

// SetAttr and Kill given resumeNext: the number given back is the one the
// raising form raises, and the file ends as the raising form leaves it. Each
// case is set up twice, in two folders, one for each form.
TEST_F(FileOperationsTest, TheFormThatGivesBackItsErrorReportsWhatTheRaisingFormRaises) {
  enum class Step { Normal, ReadOnly, Kill };
  struct Case {
    const char* what;
    Step step;
    std::function<void(const std::string& folder)> arrange;
    std::string target;  // under the folder
    int32_t expected;
  };
  const auto file = [this](const std::string& folder) { writeFile(folder + "/Réponses.doc"); };
  const auto readOnlyFile = [this](const std::string& folder) {
    writeFile(folder + "/Réponses.doc");
    makeReadOnly(folder + "/Réponses.doc");
  };
  const auto heldFile = [this](const std::string& folder) {
    writeFile(folder + "/Réponses.doc");
    desktop_->holdFile(at(folder + "/Réponses.doc"));
  };
  const auto subFolder = [](const std::string&) {};
  const auto link = [this](const std::string& folder) {
    writeFile(folder + "-outside/secret.txt");
    fs::create_symlink(at(folder + "-outside/secret.txt"), at(folder + "/Réponses.doc"));
  };
  const auto nothing = [](const std::string&) {};
  const Case cases[] = {
      {"missing file", Step::Kill, nothing, "Réponses.doc", 53},
      {"missing file", Step::Normal, nothing, "Réponses.doc", 53},
      {"missing folder", Step::Kill, nothing, "absent/Réponses.doc", 53},
      {"missing folder", Step::ReadOnly, nothing, "absent/Réponses.doc", 53},
      {"file in another case", Step::Kill, file, "RÉPONSES.DOC", 0},
      {"file in another case", Step::ReadOnly, file, "réponses.doc", 0},
      {"read-only file", Step::Kill, readOnlyFile, "Réponses.doc", 75},
      {"read-only file", Step::Normal, readOnlyFile, "Réponses.doc", 0},
      {"file held open", Step::Kill, heldFile, "Réponses.doc", 75},
      {"file held open", Step::ReadOnly, heldFile, "Réponses.doc", 0},
      {"folder", Step::Kill, subFolder, "", 53},
      {"folder", Step::Normal, subFolder, "", 0},
      {"symbolic link", Step::ReadOnly, link, "Réponses.doc", 75},
      {"symbolic link", Step::Kill, link, "Réponses.doc", 0},
  };
  // What is at the path afterwards, and the link's target's write permission.
  const auto stateOf = [this](const std::string& relative) {
    const fs::file_status status = fs::symlink_status(at(relative));
    if (!fs::exists(status)) return std::string("missing");
    if (fs::is_symlink(status)) return std::string("link to a ") + (writable(relative) ? "writable" : "read-only");
    return std::string(fs::is_directory(status) ? "folder " : "file ") +
           (writable(relative) ? "writable" : "read-only");
  };
  int number = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string raising = "raising" + std::to_string(++number), givingBack = "giving" + std::to_string(number);
    for (const std::string& folder : {raising, givingBack}) {
      fs::create_directories(at(folder));
      c.arrange(folder);
    }
    const std::string raisingPath = at(raising + "/" + c.target), givingPath = at(givingBack + "/" + c.target);
    int32_t raised = 0, givenBack = 0;
    switch (c.step) {
      case Step::Normal:
        raised = standardErrorOf([&] { desktop_->SetAttr(raisingPath, win::kAttributeNormal); });
        givenBack = desktop_->SetAttr(givingPath, win::kAttributeNormal, resumeNext);
        break;
      case Step::ReadOnly:
        raised = standardErrorOf([&] { desktop_->SetAttr(raisingPath, kAttributeReadOnly); });
        givenBack = desktop_->SetAttr(givingPath, kAttributeReadOnly, resumeNext);
        break;
      case Step::Kill:
        raised = standardErrorOf([&] { desktop_->Kill(raisingPath); });
        givenBack = desktop_->Kill(givingPath, resumeNext);
        break;
    }
    EXPECT_EQ(raised, c.expected);
    EXPECT_EQ(givenBack, raised);
    EXPECT_EQ(stateOf(givingBack + "/" + c.target), stateOf(raising + "/" + c.target));
  }
}

}  // namespace
}  // namespace k58627::standin::testing
