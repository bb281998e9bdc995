// The reference for course authors: the commands print the code's own tables,
// and the documents written from them say the same.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "Executable.h"
#include "player/Grader.h"
#include "player/HostMessages.h"
#include "standin/ObjectModel.h"
#include "support/TextFiles.h"

using k58627::testing::runK58627;

using k58627::testing::contentOf;
using k58627::testing::jsonLines;

namespace {}  // namespace

TEST(Reference, TheDocumentsAreWhatTheCommandsPrint) {
  struct Case {
    const char* command;
    const char* document;
  } cases[] = {{"exercises", "docs/exercises.md"}, {"members", "docs/object-model.md"}};
  for (const auto& c : cases) {
    auto r = runK58627(c.command);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out, contentOf(std::string(K58627_SOURCE_DIR) + "/" + c.document))
        << c.document << " differs from `k58627 " << c.command << "`: write it again with\n  k58627 " << c.command
        << " > " << c.document;
  }
}

TEST(Reference, EveryExerciseWithItsFilesReadsAndEveryVerdictLetter) {
  auto r = runK58627("exercises --json --lang en");
  ASSERT_EQ(r.status, 0) << r.out;
  auto exercises = jsonLines(r.out);
  ASSERT_EQ(exercises.size(), 16u);
  for (int i = 0; i < 16; ++i) {
    const auto& e = exercises[static_cast<size_t>(i)];
    const int q = 701 + i;
    EXPECT_EQ(e["question"], q);
    EXPECT_EQ(e["subject"], k58627::player::exerciseSubject(q, k58627::player::Language::English));
    EXPECT_FALSE(e["files"].empty()) << q;
    EXPECT_FALSE(e["opens"].empty()) << q;
    std::set<std::string> codes;
    for (const auto& v : e["verdicts"]) codes.insert(v["code"].get<std::string>());
    std::set<std::string> expected{""};
    for (const auto& letter : k58627::player::verdictLetters(q)) expected.insert(letter);
    EXPECT_EQ(codes, expected) << q;
    // What grade takes, as grade's own table says.
    if (auto name = k58627::player::gradedFileName(q)) {
      EXPECT_EQ(e["grade"]["standsFor"], *name) << q;
    } else {
      EXPECT_EQ(e["grade"]["refused"], *k58627::player::refusalReason(q)) << q;
    }
  }
  // Spot checks against the exercises' own set-ups and checks.
  EXPECT_EQ(exercises[0]["files"][1]["course"], "05862701.doc");
  EXPECT_EQ(exercises[0]["files"][1]["working"], "Réponses.doc");
  EXPECT_EQ(exercises[0]["formFields"], nlohmann::json::parse(R"(["1","2","3","4"])"));
  EXPECT_EQ(exercises[14]["files"][0]["template"], true);
  EXPECT_EQ(exercises[14]["bookmarks"], nlohmann::json::parse(R"(["e01","s01","s02","s03"])"));
  EXPECT_EQ(exercises[7]["verdicts"][1]["message"], "Track changes is not switched on.");
  EXPECT_EQ(exercises[0]["grade"]["standsFor"], "Réponses.doc");
  EXPECT_EQ(exercises[5]["grade"]["opensBeside"], true);
  EXPECT_NE(exercises[4]["grade"]["refused"].get<std::string>().find("exercise 705 cannot be graded"),
            std::string::npos);

  auto one = runK58627("exercises 709");
  EXPECT_EQ(one.status, 0);
  EXPECT_EQ(one.out.rfind("## 709: Cocher la bonne case du formulaire protégé « Bénévoles.doc »\n", 0), 0u) << one.out;
  EXPECT_NE(one.out.find("  - \"B\": La première case ne doit pas être cochée.\n"), std::string::npos) << one.out;
  EXPECT_NE(one.out.find("- `grade` takes: the learner's file in place of \"Bénévoles.doc\"\n"), std::string::npos)
      << one.out;
  EXPECT_EQ(runK58627("exercises 700").status, 2);
}

TEST(Reference, MembersListEveryClassWithKindsAndArguments) {
  auto r = runK58627("members --json");
  ASSERT_EQ(r.status, 0) << r.out;
  auto classes = jsonLines(r.out);
  EXPECT_EQ(classes.size(), k58627::standin::objectModel().size());
  std::set<std::string> names;
  for (const auto& c : classes) names.insert(c["application"].get<std::string>() + "." + c["class"].get<std::string>());
  for (const char* expected : {"Word.Application", "Word.Document", "Word.FormField", "Excel.Workbook"})
    EXPECT_EQ(names.count(expected), 1u) << expected;

  auto document = runK58627("members word.document --json");
  ASSERT_EQ(document.status, 0) << document.out;
  auto members = jsonLines(document.out).at(0)["members"];
  auto member = [&](const std::string& name) {
    for (const auto& m : members)
      if (m["name"] == name) return m;
    return nlohmann::json();
  };
  EXPECT_EQ(member("Protect")["kind"], "method");
  EXPECT_EQ(member("Protect")["arguments"][2], "Password");
  EXPECT_EQ(member("TrackRevisions")["kind"], "property");
  EXPECT_EQ(member("TrackRevisions")["writable"], true);
  EXPECT_EQ(member("FullName")["writable"], false);

  auto text = runK58627("members Bookmarks");
  EXPECT_EQ(text.out.rfind("## Word.Bookmarks\n\n| Member | Kind | Arguments |\n", 0), 0u) << text.out;
  EXPECT_NE(text.out.find("| Exists | method | Name |\n"), std::string::npos) << text.out;
  auto unknown = runK58627("members Bogus");
  EXPECT_EQ(unknown.status, 2);
  EXPECT_EQ(unknown.out, "k58627: the stand-in has no class 'Bogus'; see k58627 members\n");
}
