// Exercise 701 driven as the host drives it: the course files delivered into a
// working folder, InitQuestion, the learner ticking boxes, TestePoint, Fermer.

#include <gtest/gtest.h>

#include <array>

#include "support/HostCalls.h"
#include "support/StandInSession.h"

using namespace k58627;
using namespace k58627::testing;

namespace {

class Exercise701 : public ::testing::Test {
 protected:
  void SetUp() override {
    session.deliverCourseFiles(701);
    host.initQuestion(701, session.workingFolder);
  }

  Auto documents() { return host.word().get("Documents"); }
  std::string activeName() { return host.word().get("ActiveDocument").get("Name").str(); }
  // The learner ticks exactly the boxes given (1 to 4) in "Réponses.doc".
  void tick(std::array<bool, 4> boxes) {
    for (int16_t i = 1; i <= 4; ++i) {
      documents()
          .get("Item", "Réponses.doc")
          .get("FormFields")
          .get("Item", i)
          .get("CheckBox")
          .put("Value", boxes[i - 1]);
    }
  }

  StandInSession session;
  HostCalls host{session.desktop};
};

}  // namespace

TEST_F(Exercise701, InitQuestionPutsTheFilesInPlaceAndOpensBothDocuments) {
  EXPECT_FALSE(session.exists(session.working("15862701.doc")));
  EXPECT_FALSE(session.exists(session.working("05862701.doc")));
  EXPECT_TRUE(session.exists(session.working("Association.doc")));
  EXPECT_TRUE(session.exists(session.working("Réponses.doc")));

  EXPECT_EQ(documents().get("Count").toInt(), 2);
  EXPECT_EQ(activeName(), "Association.doc");
  EXPECT_EQ(documents().get("Item", "Association.doc").get("FullName").str(), session.working("Association.doc"));
  EXPECT_EQ(documents().get("Item", "Réponses.doc").get("ProtectionType").toInt(), 2);
  // The insertion point was put on the passage to read before the answers were opened.
  auto steps = session.trace({"Open", "GoTo"});
  ASSERT_GE(steps.size(), 3u);
  EXPECT_NE(steps[steps.size() - 3].find("\"" + session.working("Association.doc") + "\""), std::string::npos);
  EXPECT_EQ(steps[steps.size() - 2], "Selection.GoTo(What:=-1, Name:=\"t01\") -> ok");
  EXPECT_NE(steps.back().find("\"" + session.working("Réponses.doc") + "\""), std::string::npos);
  EXPECT_NE(host.handle, -1);
  EXPECT_TRUE(host.application);
}

TEST_F(Exercise701, VerdictOfEachCombinationOfBoxes) {
  struct Case {
    std::array<bool, 4> boxes;
    std::string cause;
  };
  const std::vector<Case> cases = {
      {{false, false, false, false}, "A"}, {{true, true, true, true}, "B"},  {{false, true, false, false}, "B"},
      {{false, true, true, true}, "B"},    {{true, true, false, true}, "B"}, {{false, false, false, true}, "B"},
      {{true, false, true, false}, "B"},   {{false, true, false, true}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.boxes));
    // A fresh question object for each case: a question keeps its first letter.
    session.deliverCourseFiles(701);
    host.initQuestion(701, session.workingFolder);
    tick(c.boxes);
    host.testePoint();
    EXPECT_FALSE(host.generale());
    EXPECT_EQ(host.cause(), c.cause);
    EXPECT_FALSE(host.bravo());
    EXPECT_EQ(host.complementCount(), 0);
  }
}

TEST_F(Exercise701, AWrongAnswerGivesTheOldDocumentBackARightOneLeavesTheAnswersActive) {
  tick({true, false, false, false});
  host.testePoint();
  EXPECT_EQ(host.cause(), "B");
  EXPECT_EQ(activeName(), "Association.doc");

  tick({false, true, false, true});
  host.testePoint();
  EXPECT_EQ(host.cause(), "B");  // the question keeps its first letter
  EXPECT_EQ(activeName(), "Réponses.doc");
}

TEST_F(Exercise701, NoBoxTickedIsAAndTheOldDocumentIsActiveAgain) {
  host.testePoint();
  EXPECT_EQ(host.cause(), "A");
  EXPECT_EQ(activeName(), "Association.doc");
}

TEST_F(Exercise701, FermerClosesTheQuestionAndRemovesTheWorkingFiles) {
  tick({false, true, false, true});
  host.testePoint();
  EXPECT_EQ(host.cause(), "");
  host.fermer();
  EXPECT_FALSE(session.exists(session.working("Association.doc")));
  EXPECT_FALSE(session.exists(session.working("Réponses.doc")));
  EXPECT_EQ(documents().get("Count").toInt(), 0);
  EXPECT_EQ(failureOf([&] { host.cause(); })->number(), errc::ObjectVariableNotSet);
  EXPECT_EQ(failureOf([&] { host.bravo(); })->number(), errc::ObjectVariableNotSet);
  EXPECT_EQ(failureOf([&] { host.complementCount(); })->number(), errc::ObjectVariableNotSet);
}
