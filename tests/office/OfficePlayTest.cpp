// play --office: the learner works in LibreOffice (headless here, played by a
// python3-uno script through a pipe), each save graded as the host grades.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "player/Executable.h"
#include "support/Command.h"
#include "support/TempFolder.h"
#include "support/TextFiles.h"

using k58627::testing::Background;
using k58627::testing::contentOf;
using k58627::testing::runCommand;
using k58627::testing::TempFolder;

namespace fs = std::filesystem;

namespace {

// Waits (up to four minutes: LibreOffice's first start makes its profile)
// until the file holds text at or after from; its position after it, or npos.
size_t waitForText(const std::string& file, const std::string& text, size_t from) {
  for (int i = 0; i < 2400; ++i) {
    const std::string content = contentOf(file);
    if (size_t at = content.find(text, from); at != std::string::npos) return at + text.size();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return std::string::npos;
}

}  // namespace

TEST(OfficePlay, EachSaveInLibreOfficeIsGradedOnAFreshSetUp) {
  TempFolder scratch;
  const std::string learner = scratch.file("mes fichiers"), output = scratch.file("out.txt");
  const std::string pipe = "k58627-office-" + std::to_string(::getpid());
  Background player("play 708 --lang en --office --learner-folder '" + learner + "' --office-pipe " + pipe,
                    "TMPDIR=" + scratch.path(), output);
  size_t at = waitForText(output, "Type test for a check, quit to finish.", 0);
  ASSERT_NE(at, std::string::npos) << contentOf(output);
  // The working document as set up, as a package, in the learner's folder.
  const std::string document = learner + "/Bénévoles.docx";
  ASSERT_TRUE(fs::exists(document)) << contentOf(output);
  EXPECT_EQ(contentOf(document).substr(0, 2), "PK");
  EXPECT_NE(contentOf(output).find("Your files: " + learner), std::string::npos);

  const std::string learnerScript =
      "/usr/bin/python3 " + std::string(K58627_LEARNER_SCRIPT) + " " + pipe + " '" + document + "'";
  // Saved untouched: track changes off, "A".
  ASSERT_EQ(runCommand(learnerScript + " 2>&1").status, 0);
  at = waitForText(output, "Bénévoles.docx : Verdict: A\n  Track changes is not switched on.", at);
  ASSERT_NE(at, std::string::npos) << contentOf(output);
  // Saved with track changes on: right, although the letter was A before (a fresh set-up each time).
  ASSERT_EQ(runCommand(learnerScript + " track-changes 2>&1").status, 0);
  at = waitForText(output, "Bénévoles.docx : Verdict: —\n  Right!", at);
  ASSERT_NE(at, std::string::npos) << contentOf(output);
  // test grades on demand; quit ends, the learner's files stay.
  player.type("test\n");
  at = waitForText(output, "Bénévoles.docx : Verdict: —", at);
  ASSERT_NE(at, std::string::npos) << contentOf(output);
  player.type("quit\n");
  EXPECT_EQ(player.wait(), 0) << contentOf(output);
  EXPECT_NE(contentOf(output).find("Your files stay in " + learner), std::string::npos) << contentOf(output);
  EXPECT_TRUE(fs::exists(document));
  // Only the learner's folder and the output are left: the profile and the sessions are gone.
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(scratch.path())) left.push_back(entry.path().filename());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"mes fichiers", "out.txt"}));
}

TEST(OfficePlay, WithoutADisplayOrAUserInterfaceOrForAnExerciseNoFileHoldsItSays) {
  struct Case {
    const char* command;
    const char* message;
  } cases[] = {
      {"env -u DISPLAY -u WAYLAND_DISPLAY", "no display (neither DISPLAY nor WAYLAND_DISPLAY)"},
      {"env DISPLAY=:99", "this LibreOffice has no user interface (Debian's -nogui build)"},
  };
  for (const auto& c : cases) {
    auto r = runCommand(std::string(c.command) + " " + K58627_EXECUTABLE + " play 708 --lang en --office 2>&1");
    EXPECT_EQ(r.status, 2) << r.out;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
  }
  for (const char* exercise : {"705", "706", "707", "714"}) {
    auto r = runCommand(std::string(K58627_EXECUTABLE) + " play " + exercise + " --lang en --office 2>&1");
    EXPECT_EQ(r.status, 2) << exercise;
    EXPECT_NE(r.out.find("cannot be practised in another word processor"), std::string::npos) << r.out;
  }
  auto missing = runCommand(std::string(K58627_EXECUTABLE) + " play 708 --office /nonexistent/soffice 2>&1");
  EXPECT_EQ(missing.status, 2);
}
