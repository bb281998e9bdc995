// The k58627 executable given hostile input and interruptions: each ends in a
// clear message and the documented exit status, with nothing left behind in
// the temporary folder and nothing written outside the session's folders.
#include <gtest/gtest.h>

#include <string>

#include "Executable.h"
#include "support/StandInSession.h"

using k58627::testing::entriesOf;
using k58627::testing::runK58627;
using k58627::testing::Scripts;
using k58627::testing::TempFolder;

namespace {

std::string repeated(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

}  // namespace

TEST(HostileInput, DeepNestingAndHugeNumbersAreScriptFaultsOfRunWithTheirLine) {
  Scripts scripts;
  TempFolder tmp;
  struct Case {
    std::string line;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"x = " + repeated("(", 20000) + "1" + repeated(")", 20000), "nested too deeply: " + repeated("(", 40) + "…"},
      {"x = y" + repeated(".a", 20000), "nested too deeply: .a.a.a.a.a.a.a.a.a.a.a.a.a.a.a.a.a.a.a.a…"},
      {"print " + repeated("9", 400), "number out of range: " + repeated("9", 400)},
  };
  for (const auto& c : cases) {
    std::string script = scripts.write("hostile.session", "x = 1\n" + c.line + "\n");
    auto r = runK58627("run " + script, "", "TMPDIR=" + tmp.path());
    EXPECT_EQ(r.status, 2) << r.out.substr(0, 200);
    EXPECT_EQ(r.out, "k58627: " + script + ":2: " + c.message + "\n");
    EXPECT_TRUE(entriesOf(tmp.path()).empty());
  }
}

TEST(HostileInput, PlayTellsOfADeepOrUnreadableLineAndGoesOnToTheEnd) {
  TempFolder tmp;
  std::string input = "x = " + repeated("(", 20000) + "1" + repeated(")", 20000) + "\n" +
                      "print " + repeated("9", 400) + "\n" +
                      "x = y" + repeated(".a", 20000) + "\n" +
                      "print 6 * 7\nquit\n";
  auto r = runK58627("play 701 --lang en", input, "TMPDIR=" + tmp.path());
  EXPECT_EQ(r.status, 0) << r.out.substr(0, 400);
  EXPECT_NE(r.out.find("Cannot read the statement: nested too deeply: ((((("), std::string::npos);
  EXPECT_NE(r.out.find("Cannot read the statement: number out of range: 999"), std::string::npos);
  EXPECT_NE(r.out.find("\n42\n"), std::string::npos) << r.out.substr(0, 400);
  EXPECT_NE(r.out.find("Exercise closed."), std::string::npos);
  EXPECT_TRUE(entriesOf(tmp.path()).empty());
}
