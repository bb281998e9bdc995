// The whole chapter through the built executable on the stand-in platform:
// the example sessions, the demo and interactive practice.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "player/HostMessages.h"
#include "support/Command.h"
#include "support/TempFolder.h"
#include "support/TextFiles.h"

namespace fs = std::filesystem;

using k58627::testing::jsonLines;

namespace {

struct Result {
  int status = -1;
  std::string out;
  std::string err;
};

// A fresh folder given to the executable as its TMPDIR, so that a test can
// see what it leaves behind.
using PrivateTemp = k58627::testing::TempFolder;

Result runK58627(const std::string& arguments, const PrivateTemp& temp, const std::string& input = "") {
  std::string errFile = temp.path() + "/../" + fs::path(temp.path()).filename().string() + ".err";
  std::string command = "cd " + std::string(K58627_SOURCE_DIR) + " && TMPDIR=" + temp.path() + " " + K58627_EXECUTABLE +
                        " " + arguments + " 2>" + errFile;
  std::string inputFile = errFile + ".in";
  std::ofstream(inputFile) << input;
  command += " <" + inputFile;
  const k58627::testing::CommandResult run = k58627::testing::runCommand(command);
  Result r{run.status, run.out, k58627::testing::contentOf(errFile)};
  fs::remove(errFile);
  fs::remove(inputFile);
  return r;
}

}  // namespace

TEST(Chapter, EveryExampleSessionRunsGreen) {
  PrivateTemp temp("k58627-chapter");
  std::string scripts;
  // examples/linux/: the sessions the Windows build cannot run (it has no encrypted packages).
  for (const std::string folder : {"examples/", "examples/linux/"}) {
    for (const auto& entry : fs::directory_iterator(std::string(K58627_SOURCE_DIR) + "/" + folder))
      if (entry.path().extension() == ".session") scripts += " " + folder + entry.path().filename().string();
  }
  Result r = runK58627("run" + scripts, temp);
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_EQ(r.out.find("FAIL"), std::string::npos) << r.out;
  EXPECT_TRUE(temp.empty());
}

TEST(Chapter, TheDemoGradesEveryExerciseUntouchedRightAndWrongAsExpected) {
  PrivateTemp temp("k58627-chapter");
  Result r = runK58627("demo --json", temp);
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  auto lines = jsonLines(r.out);
  ASSERT_EQ(lines.size(), 48u) << r.out;
  EXPECT_EQ(r.out.rfind("{\"question\":701,\"case\":\"untouched\",\"CauseErreur\":\"A\",\"ErreurGenerale\":false,"
                        "\"message\":\"Vous n'avez coché aucune case.\"",
                        0),
            0u)
      << r.out;
  size_t i = 0;
  for (int question = 701; question <= 716; ++question) {
    for (const char* name : {"untouched", "right", "wrong"}) {
      const auto& j = lines[i++];
      SCOPED_TRACE(j.dump());
      EXPECT_EQ(j["question"], question);
      EXPECT_EQ(j["case"], name);
      EXPECT_EQ(j["ErreurGenerale"], false);
      std::string cause = j["CauseErreur"].is_string() ? j["CauseErreur"].get<std::string>() : "?";
      if (std::string(name) == "untouched") EXPECT_EQ(cause, question == 705 ? "C" : question == 716 ? "B" : "A");
      else if (std::string(name) == "right")
        EXPECT_EQ(cause, "");
      else
        EXPECT_TRUE(cause.size() == 1 && cause >= "A" && cause <= "F");
      EXPECT_EQ(j["message"], k58627::player::verdictMessage(question, cause, false, k58627::player::Language::French));
      EXPECT_EQ(j["asExpected"], true);
    }
  }
  // Its temporary folders are gone.
  EXPECT_TRUE(temp.empty());

  Result table = runK58627("demo --lang en", temp);
  EXPECT_EQ(table.status, 0);
  EXPECT_NE(table.out.find("701  Tick the right answers"), std::string::npos) << table.out;
  EXPECT_NE(table.out.find("48/48 verdicts as expected"), std::string::npos) << table.out;
}

TEST(Chapter, TheDemoGradesAsExpectedWithTheCourseDocumentsAsPackages) {
  PrivateTemp temp;
  Result r = runK58627("demo --json --course-format ooxml", temp);
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  auto lines = jsonLines(r.out);
  ASSERT_EQ(lines.size(), 48u) << r.out;
  for (const auto& j : lines) EXPECT_EQ(j["asExpected"], true) << j.dump();
  EXPECT_TRUE(temp.empty());
}

TEST(Chapter, PlayAnExerciseRightAndWrongFromStandardInput) {
  PrivateTemp temp("k58627-chapter");
  Result right = runK58627("play 709", temp, "show\nActiveDocument.FormFields(2).CheckBox.Value = True\ntest\nquit\n");
  EXPECT_EQ(right.status, 0) << right.out << right.err;
  EXPECT_NE(right.out.find("Bénévoles.doc"), std::string::npos) << right.out;
  EXPECT_NE(right.out.find("Verdict : —\n  Bravo, c'est juste !"), std::string::npos) << right.out;

  Result wrong =
      runK58627("play 709 --lang en", temp, "ActiveDocument.FormFields(1).CheckBox.Value = True\nNoSuchMember\ntest\n");
  EXPECT_EQ(wrong.status, 0) << wrong.out << wrong.err;
  EXPECT_NE(wrong.out.find("unexpected error 438"), std::string::npos) << wrong.out;
  EXPECT_NE(wrong.out.find("Verdict: B\n  The first box is not to be ticked."), std::string::npos) << wrong.out;
  EXPECT_TRUE(temp.empty());
}
