#include <gtest/gtest.h>

#include <sstream>

#include "Fakes.h"
#include "player/Play.h"

using namespace k58627;
using namespace k58627::player;
using k58627::testing::FakeModule;

namespace {

struct PlayRun {
  std::shared_ptr<FakeModule> module = std::make_shared<FakeModule>();
  std::string out, err;
  int status = -1;

  void play(int32_t question, const std::string& lines, Language language = Language::French) {
    HostSetup setup = k58627::testing::fakeSetup(module, std::string(K58627_SOURCE_DIR) + "/course");
    setup.language = language;
    std::istringstream in(lines);
    StreamLineReader reader(in);
    std::ostringstream o, e;
    status = runPlay(setup, PlayOptions{question, {}}, reader, o, e);
    out = o.str();
    err = e.str();
  }
};

}  // namespace

TEST(Play, SetsTheExerciseUpTestsShowsTheVerdictAndHandsTheApplicationBackOnQuit) {
  PlayRun r;
  r.module->cause = "B";
  r.play(701, "help\nItems(1).Value = True\ntest\nquit\nItems(2).Value = True\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("Exercice 701 : Cocher les bonnes réponses"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("test         demander la vérification"), std::string::npos);
  EXPECT_NE(r.out.find("Verdict : B\n  Les cases cochées ne sont pas les bonnes"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Exercice fermé."), std::string::npos);
  // What the learner did reached the application; nothing after quit ran.
  EXPECT_TRUE(r.module->word->items[0]->value.toBool());
  EXPECT_FALSE(r.module->word->items[1]->value.toBool());
  ASSERT_EQ(r.module->calls.size(), 4u);
  EXPECT_EQ(r.module->calls[0].rfind("InitQuestion 701 ", 0), 0u);
  EXPECT_EQ(r.module->calls[1], "TestePoint");
  EXPECT_EQ(r.module->calls[2], "Fermer");
  EXPECT_EQ(r.module->calls[3], "Quitter app=<Application> handle=42");
}

TEST(Play, MistakesAreToldInALineAndPracticeGoesOn) {
  PlayRun r;
  r.module->cause = "";
  r.play(709, "Items(1).Value = \"oui\nFail\nexpect Items(1).Value = True\ntest\n", Language::English);
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("Cannot read the statement: unterminated string: \"oui"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("unexpected error 438 from \"Microsoft Word\": Object doesn't support this property or method"),
            std::string::npos);
  EXPECT_NE(r.out.find("Items(1).Value\n  expected: True\n  actual:   False"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Verdict: —\n  Right!"), std::string::npos) << r.out;
  // The end of the input closes the exercise as quit does.
  EXPECT_EQ(r.module->calls.back(), "Quitter app=<Application> handle=42");
}

TEST(Play, AnExerciseThatCannotBeSetUpForBadInputEndsWithTwo) {
  PlayRun r;
  r.play(799, "");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "k58627: no exercise 799 (the chapter has 701 to 716)\n");
  PlayRun missing;
  missing.module->word = nullptr;
  HostSetup setup = k58627::testing::fakeSetup(missing.module, "/nonexistent");
  setup.language = Language::English;
  std::istringstream in("test\n");
  StreamLineReader reader(in);
  std::ostringstream o, e;
  EXPECT_EQ(runPlay(setup, PlayOptions{701, {}}, reader, o, e), 2);
  EXPECT_NE(o.str().find("no course files for exercise 701"), std::string::npos) << o.str();
  EXPECT_EQ(e.str(), "k58627: exercise 701 could not be set up\n");
  EXPECT_TRUE(missing.module->calls.empty());
}
