// The player as a package installs it: `cmake --install` into a fresh prefix,
// then the demo run from there, away from the source and build trees.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/Command.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using k58627::testing::runCommand;
using k58627::testing::TempFolder;

class Installed : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto installed = runCommand("\"" K58627_CMAKE_COMMAND "\" --install \"" K58627_BINARY_DIR "\" --prefix \"" +
                                      prefix.path() + "\" 2>&1");
    ASSERT_EQ(installed.status, 0) << installed.out;
  }
  // The installed player run from the prefix itself, its standard error with its output.
  k58627::testing::CommandResult player(const std::string& arguments) const {
    return runCommand("cd \"" + prefix.path() + "\" && ./bin/k58627 " + arguments + " 2>&1");
  }

  TempFolder prefix{"k58627-install"};
};

TEST_F(Installed, PutsEachPieceWhereADebianPackageWould) {
  for (const char* piece : {"bin/k58627", "lib/k58627/libK58627.so", "lib/k58627/libk58627_automation.so",
                            "share/k58627/course/05862701.doc", "share/k58627/examples/exercise-701.session"}) {
    EXPECT_TRUE(fs::is_regular_file(prefix.file(piece))) << piece;
  }
}

TEST_F(Installed, TheDemoRunsFromThePrefixWithEveryVerdictAsExpected) {
  const auto demo = player("demo --lang en");
  EXPECT_EQ(demo.status, 0) << demo.out;
  EXPECT_NE(demo.out.find("\n48/48 verdicts as expected\n"), std::string::npos) << demo.out;
}

TEST_F(Installed, ThePlayerReadsTheExamplesInstalledBesideIt) {
  // Without its installed example of 716, the demo cannot play that exercise,
  // though the source tree still has it.
  fs::remove(prefix.file("share/k58627/examples/exercise-716.session"));
  const auto demo = player("demo --lang en");
  EXPECT_NE(demo.status, 0) << demo.out;
  EXPECT_EQ(demo.out.find("48/48"), std::string::npos) << demo.out;
}

}  // namespace
