// The working folder under hostile conditions: another player on it, symbolic
// links in it, a broken course folder, a name longer than the system allows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "Fakes.h"
#include "ScriptRun.h"
#include "support/StandInSession.h"
#include "support/TextFiles.h"

using namespace k58627;
using namespace k58627::player;
using k58627::testing::FakeModule;
using k58627::testing::FakeStage;
using k58627::testing::ScriptRun;
using k58627::testing::TempFolder;

namespace fs = std::filesystem;

using k58627::testing::contentOf;

namespace {

void write(const fs::path& file, const std::string& content) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << content;
}

// A course folder with the files of exercise 710 and a note, a working folder
// and a folder outside both, all under one scratch folder.
class WorkingFolderTest : public ::testing::Test {
 protected:
  WorkingFolderTest() {
    write(course() / "05862710.doc", "course 05862710");
    write(course() / "15862710.doc", "course 15862710");
    write(course() / "notes.txt", "course notes");
    write(outside() / "victim.txt", "outside, untouched");
    fs::create_directories(work());
  }
  fs::path course() const { return fs::path(scratch_.path()) / "course"; }
  fs::path work() const { return fs::path(scratch_.path()) / "work"; }
  fs::path outside() const { return fs::path(scratch_.path()) / "outside"; }
  std::string folderLine() const { return "folder \"" + work().string() + "\"\n"; }

  TempFolder scratch_;
};

Outcome runLines(Session& session, const std::string& source) {
  Outcome outcome;
  for (const auto& statement : parseScript(source, "t.session").statements) {
    outcome = session.run(statement);
    if (!outcome.ok()) break;
  }
  return outcome;
}

}  // namespace

TEST_F(WorkingFolderTest, ASecondPlayerOnTheSameFolderIsRefusedAndChangesNothing) {
  auto module = std::make_shared<FakeModule>();
  FakeStage stage(module->word);
  SessionOptions options;
  options.courseFolder = course().string();
  auto first = std::make_unique<Session>(
      stage, [module](Stage&) -> std::shared_ptr<socle::AbstractModule> { return module; }, options);
  ASSERT_TRUE(runLines(*first, folderLine() + "deliver 710\n").ok());
  write(work() / "05862710.doc", "the first learner's answers");

  ScriptRun second;
  Outcome refused = second.run(folderLine() + "deliver 710\n", course().string());
  EXPECT_EQ(refused.status, Outcome::Status::ScriptFault);
  EXPECT_EQ(refused.line, 1);
  EXPECT_EQ(refused.message, "the working folder is in use by another player: " + work().string());
  EXPECT_EQ(contentOf(work() / "05862710.doc"), "the first learner's answers");

  // Once the first session has ended, the folder is free again.
  first->finish();
  first.reset();
  ScriptRun third;
  EXPECT_TRUE(third.run(folderLine() + "deliver 710\n", course().string()).ok());
  EXPECT_EQ(contentOf(work() / "05862710.doc"), "course 05862710");
}

TEST_F(WorkingFolderTest, DeliveryReplacesASymbolicLinkAndNeverWritesThroughIt) {
  fs::create_symlink(outside() / "victim.txt", work() / "05862710.doc");
  fs::create_symlink(outside() / "victim.txt", work() / "Notes.txt");
  fs::create_symlink(outside() / "absent.txt", work() / "15862710.doc");  // a link to nothing
  ScriptRun r;
  Outcome o = r.run(folderLine() + "deliver 710\ndeliver \"notes.txt\" as \"Notes.txt\"\n", course().string());
  EXPECT_TRUE(o.ok()) << o.message;
  EXPECT_EQ(contentOf(outside() / "victim.txt"), "outside, untouched");
  EXPECT_FALSE(fs::exists(outside() / "absent.txt"));
  for (const char* name : {"05862710.doc", "15862710.doc", "Notes.txt"}) {
    EXPECT_FALSE(fs::is_symlink(work() / name)) << name;
    EXPECT_TRUE(fs::is_regular_file(work() / name)) << name;
  }
  EXPECT_EQ(contentOf(work() / "15862710.doc"), "course 15862710");
  EXPECT_EQ(contentOf(work() / "Notes.txt"), "course notes");
  // Nothing of the copy's own is left beside the files.
  EXPECT_EQ(std::distance(fs::directory_iterator(work()), fs::directory_iterator()), 3);
}

TEST_F(WorkingFolderTest, ThePlayersOwnWritesStayInsideTheWorkingFolder) {
  fs::create_directory_symlink(outside(), work() / "lien");
  struct Case {
    std::string statement;
    std::string offending;
  };
  const std::vector<Case> cases = {
      {"deliver \"notes.txt\" as \"../victim.txt\"", "../victim.txt"},
      {"deliver \"notes.txt\" as \"sous/../../victim.txt\"", "sous/../../victim.txt"},
      {"deliver \"notes.txt\" as \"" + (outside() / "victim.txt").string() + "\"", (outside() / "victim.txt").string()},
      {"deliver \"notes.txt\" as \"lien/victim.txt\"", "lien/victim.txt"},
      {"readonly \"../outside/victim.txt\"", "../outside/victim.txt"},
  };
  for (const auto& c : cases) {
    ScriptRun r;
    Outcome o = r.run(folderLine() + c.statement + "\n", course().string());
    EXPECT_EQ(o.status, Outcome::Status::ScriptFault) << c.statement;
    EXPECT_EQ(o.message, "the player writes only inside the working folder: " + c.offending) << c.statement;
    EXPECT_EQ(o.line, 2) << c.statement;
  }
  EXPECT_EQ(contentOf(outside() / "victim.txt"), "outside, untouched");
  // A sub-folder of the working folder is inside it.
  ScriptRun inside;
  EXPECT_TRUE(inside.run(folderLine() + "deliver \"notes.txt\" as \"sous/../autre/n.txt\"\n", course().string()).ok());
  EXPECT_EQ(contentOf(work() / "autre/n.txt"), "course notes");
}

TEST_F(WorkingFolderTest, AFolderOrADanglingLinkInPlaceOfACourseFileIsNamed) {
  struct Case {
    std::string name;
    std::function<void(const fs::path&)> make;
    std::string problem;
  };
  const std::vector<Case> cases = {
      {"25862710.doc", [](const fs::path& p) { fs::create_directories(p); }, "cannot deliver: a folder, not a file"},
      {"35862710.doc", [](const fs::path& p) { fs::create_symlink(p.parent_path() / "gone.doc", p); },
       "cannot deliver: a symbolic link to a missing file"},
  };
  for (const auto& c : cases) {
    c.make(course() / c.name);
    ScriptRun r;
    Outcome o = r.run("deliver 710\n", course().string());
    EXPECT_EQ(o.status, Outcome::Status::ScriptFault) << c.name;
    EXPECT_EQ(o.message, c.problem + ": " + (course() / c.name).string());
    fs::remove(course() / c.name);
  }
}

TEST_F(WorkingFolderTest, AFolderNameTooLongForTheSystemIsAFaultOfTheScript) {
  std::string tooLong = (work() / std::string(300, 'a')).string();
  ScriptRun r;
  Outcome o = r.run("folder \"" + tooLong + "\"\n");
  EXPECT_EQ(o.status, Outcome::Status::ScriptFault);
  EXPECT_EQ(o.message, "cannot make the working folder: File name too long: " + tooLong);
}
