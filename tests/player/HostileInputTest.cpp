// The k58627 executable given hostile input and interruptions: each ends in a
// clear message and the documented exit status, with nothing left behind in
// the temporary folder and nothing written outside the session's folders.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>

#include "Executable.h"
#include "support/Repeated.h"
#include "support/StandInSession.h"

using k58627::testing::Background;
using k58627::testing::entriesOf;
using k58627::testing::eventually;
using k58627::testing::repeated;
using k58627::testing::runK58627;
using k58627::testing::Scripts;
using k58627::testing::TempFolder;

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
    auto r = runK58627("--lang en run " + script, "", "TMPDIR=" + tmp.path());
    EXPECT_EQ(r.status, 2) << r.out.substr(0, 200);
    EXPECT_EQ(r.out, "k58627: " + script + ":2: " + c.message + "\n");
    EXPECT_TRUE(entriesOf(tmp.path()).empty());
  }
}

TEST(HostileInput, PlayTellsOfADeepOrUnreadableLineAndGoesOnToTheEnd) {
  TempFolder tmp;
  std::string input = "x = " + repeated("(", 20000) + "1" + repeated(")", 20000) + "\n" + "print " +
                      repeated("9", 400) + "\n" + "x = y" + repeated(".a", 20000) + "\n" + "print 6 * 7\nquit\n";
  auto r = runK58627("play 701 --lang en", input, "TMPDIR=" + tmp.path());
  EXPECT_EQ(r.status, 0) << r.out.substr(0, 400);
  EXPECT_NE(r.out.find("Cannot read the statement: nested too deeply: ((((("), std::string::npos);
  EXPECT_NE(r.out.find("Cannot read the statement: number out of range: 999"), std::string::npos);
  EXPECT_NE(r.out.find("\n42\n"), std::string::npos) << r.out.substr(0, 400);
  EXPECT_NE(r.out.find("Exercise closed."), std::string::npos);
  EXPECT_TRUE(entriesOf(tmp.path()).empty());
}

namespace {

namespace fs = std::filesystem;

// Every file under a folder with its content, by relative path.
std::map<std::string, std::string> snapshot(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    files[fs::relative(entry.path(), folder).string()] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  return files;
}

bool holdsASession(const std::string& tmp) {
  for (const auto& name : entriesOf(tmp))
    if (name.rfind("k58627-session-", 0) == 0) return true;
  return false;
}

}  // namespace

TEST(HostileInput, AnInterruptedPlayerCleansUpAndExitsWithTheSignalsStatus) {
  struct Case {
    int signal;
    int status;
    std::string message;
  };
  for (const Case& c : {Case{SIGINT, 130, "interrupted by SIGINT"}, Case{SIGTERM, 143, "interrupted by SIGTERM"}}) {
    TempFolder tmp, scratch;
    std::string course = scratch.path() + "/course";
    fs::copy(std::string(K58627_SOURCE_DIR) + "/course", course);
    auto before = snapshot(course);
    std::string output = scratch.path() + "/out.txt";
    Background player("play 712 --lang en --course " + course, "TMPDIR=" + tmp.path(), output);
    ASSERT_TRUE(eventually([&] { return holdsASession(tmp.path()); }));
    player.signal(c.signal);
    EXPECT_EQ(player.wait(), c.status) << c.message;
    std::ifstream in(output);
    std::string out(std::istreambuf_iterator<char>(in), {});
    EXPECT_NE(out.find("k58627: " + c.message + "\n"), std::string::npos) << out;
    // The desktop and the session's folders are gone; the course files are as they were.
    EXPECT_TRUE(entriesOf(tmp.path()).empty()) << c.message;
    EXPECT_EQ(snapshot(course), before);
  }
}

TEST(HostileInput, ASecondPlayerOnTheSameWorkingFolderGetsAMessageAndTwo) {
  TempFolder tmp, scratch;
  std::string work = scratch.path() + "/travail";
  Background first("play 710 --workdir " + work, "TMPDIR=" + tmp.path(), scratch.path() + "/first.txt");
  // The first player's set-up is over once its files bear their working names
  // and the folder stops changing; only then is the second player's effect seen.
  auto named = [&] {
    auto names = entriesOf(work);
    return std::count(names.begin(), names.end(), "Bénévoles.doc") == 1 &&
           std::count(names.begin(), names.end(), "Bénévoles 2.doc") == 1;
  };
  ASSERT_TRUE(eventually(named));
  auto before = snapshot(work);
  ASSERT_TRUE(eventually([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    auto now = snapshot(work);
    bool stable = now == before;
    before = now;
    return stable;
  }));
  auto second = runK58627("play 710 --lang en --workdir " + work, "quit\n", "TMPDIR=" + tmp.path());
  EXPECT_EQ(second.status, 2);
  EXPECT_NE(second.out.find("the working folder is in use by another player: " + work), std::string::npos)
      << second.out;
  EXPECT_EQ(snapshot(work), before);
  first.closeInput();
  EXPECT_EQ(first.wait(), 0);
  EXPECT_TRUE(entriesOf(tmp.path()).empty());
}

TEST(HostileInput, JsonStaysValidWhenACourseFileOrAScriptIsNotUtf8) {
  TempFolder scratch;
  Scripts scripts;
  std::string course = scratch.path() + "/course";
  fs::copy(std::string(K58627_SOURCE_DIR) + "/course", course);
  std::ofstream(course + "/05862701.doc", std::ios::binary) << "\xff";
  std::string bad = scripts.write("bad.session", "print \"\xff\"\nexpect \"caf\xe9\" = \"x\"\n");
  std::string good = scripts.write("good.session", "x = 1\n");
  auto run = runK58627("run --json " + bad + " " + good);
  auto demo = runK58627("demo --json --course " + course);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(demo.status, 1);
  for (const auto* result : {&run, &demo}) {
    std::istringstream lines(result->out);
    std::string line;
    int objects = 0, replaced = 0;
    while (std::getline(lines, line)) {
      if (line.empty() || line[0] != '{') continue;
      auto object = nlohmann::json::parse(line);  // throws on invalid JSON or UTF-8
      ++objects;
      if (object.value("message", "").find("(text that is not UTF-8 replaced by U+FFFD)") != std::string::npos)
        ++replaced;
    }
    EXPECT_GT(replaced, 0) << result->out.substr(0, 500);
    EXPECT_GE(objects, result == &run ? 2 : 48) << result->out.substr(0, 500);
  }
  EXPECT_NE(run.out.find("\"expected\":\"\\\"x\\\"\",\"actual\":\"\\\"caf\xef\xbf\xbd\\\"\""), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("{\"script\":\"" + good + "\",\"status\":\"passed\"}"), std::string::npos);
}

TEST(HostileInput, MessagesNameTheCourseFileAndInputErrorsOfPlayExitWithTwo) {
  TempFolder scratch, tmp;
  Scripts scripts;
  std::string course = scratch.path() + "/course";
  fs::copy(std::string(K58627_SOURCE_DIR) + "/course", course);
  std::ofstream(course + "/15862701.doc", std::ios::binary) << "{\"format\":";
  std::string script = scripts.write("s.session", "deliver 701\nInitQuestion 701\n");
  auto run = runK58627("run --course " + course + " " + script, "", "TMPDIR=" + tmp.path());
  EXPECT_EQ(run.status, 1);
  // The delivered copy, renamed by the module and gone after the run, is named by its course file.
  EXPECT_NE(run.out.find("(" + course + "/15862701.doc (as Association.doc): not valid JSON"), std::string::npos)
      << run.out;
  EXPECT_EQ(run.out.find(tmp.path()), std::string::npos) << run.out;

  std::string tooLong = scratch.path() + "/" + std::string(300, 'a');
  auto longName = runK58627("play 701 --lang en --workdir " + tooLong, "quit\n");
  EXPECT_EQ(longName.status, 2);
  EXPECT_NE(longName.out.find("cannot make the working folder: File name too long: " + tooLong), std::string::npos)
      << longName.out;
  EXPECT_EQ(longName.out.find("internal failure"), std::string::npos);
  auto noCourse = runK58627("play 701 --lang en --course " + scratch.path() + "/none", "quit\n");
  EXPECT_EQ(noCourse.status, 2);
  EXPECT_NE(noCourse.out.find("no course files for exercise 701 in " + scratch.path() + "/none"), std::string::npos);
}
