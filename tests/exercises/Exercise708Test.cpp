// Exercise 708: track changes switched on in "Bénévoles.doc", graded through
// the module; the reviewing toolbar hidden at set-up, and the dialogs' default
// folder the parent of the working folder.

#include <gtest/gtest.h>

#include "support/ExerciseFixture.h"

using namespace k58627;
using namespace k58627::testing;

namespace {

class Exercise708 : public ExerciseTest {
 public:
  void SetUp() override { start(708); }
  Auto reviewingBar() const { return word().get("CommandBars").get("Item", "reviewing"); }
};

}  // namespace

TEST_F(Exercise708, PrepareHidesTheReviewingToolbar) {
  EXPECT_EQ(activeName(), "Bénévoles.doc");
  EXPECT_FALSE(reviewingBar().get("Visible").toBool());

  reviewingBar().put("Visible", true);
  start(708);
  EXPECT_FALSE(reviewingBar().get("Visible").toBool());
}

TEST_F(Exercise708, TheDialogsStartInTheParentOfTheWorkingFolder) {
  const auto calls = session.trace({"ChangeFileOpenDirectory"});
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.back(), "Application.ChangeFileOpenDirectory(\"" + session.root + "\") -> ok");
}

TEST_F(Exercise708, UntouchedDocumentDoesNotTrackChanges) { EXPECT_EQ(check(), letter("A")); }

TEST_F(Exercise708, TrackingSwitchedOnIsRight) {
  activeDocument().put("TrackRevisions", true);
  EXPECT_EQ(check(), right());
}

TEST_F(Exercise708, TrackingOnIsRightWhateverTheToolbar) {
  activeDocument().put("TrackRevisions", true);
  reviewingBar().put("Visible", true);
  EXPECT_EQ(check(), right());
}

TEST_F(Exercise708, TheToolbarShownWithoutTrackingIsWrong) {
  reviewingBar().put("Visible", true);
  EXPECT_EQ(check(), letter("A"));
}

TEST(Question0708Alone, TheDefaultFolderIsTheParentOfTheWorkingFolder) {
  StandInSession session;
  DirectQuestion direct(session, 708);
  direct.prepare();
  EXPECT_EQ(direct.question->GetPathDossierParDefaut(), session.root);
}

TEST(Question0708Alone, TheDefaultFolderOfAWorkingFolderWithoutItsFinalSeparator) {
  // Prepare stores the folders before it opens anything: whether the document
  // is then found does not matter here.
  StandInSession session;
  struct Case {
    std::string working;
    std::string parent;
  };
  const std::vector<Case> cases = {
      {"/cours/travail/", "/cours/"},
      {"/cours/travail", "/cours/"},
      {"/travail", "/"},
      {"travail/", ""},
      {"travail", ""},
      {"", ""},
  };
  DispatchPtr application = session.desktop->CreateObject(standin::word::kWordClassName);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.working);
    auto question = CreeQuestion(708, session.desktop);
    failureOf([&] { question->Prepare(application, c.working, Variant::missing()); });
    EXPECT_EQ(question->GetPathDossierParDefaut(), c.parent);
  }
}

TEST(Question0708Alone, AFailingToolbarIsNotReported) {
  StandInSession session;
  session.desktop->monitor()->failAlways("Item", AutomationError(5, "Office", "no such bar"), "CommandBars");
  EXPECT_NO_THROW(DirectQuestion(session, 708).prepare());
}

TEST(Question0708Alone, AMissingDocumentFailsPrepareAndTheToolbarIsLeftAlone) {
  StandInSession session;
  auto question = CreeQuestion(708, session.desktop);
  DispatchPtr application = session.desktop->CreateObject(standin::word::kWordClassName);
  session.clearTrace();
  const auto failure = failureOf([&] { question->Prepare(application, session.workingFolder, Variant::missing()); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->source().rfind(sourceOf("Question0708", "Prepare"), 0), 0u) << failure->source();
  EXPECT_TRUE(session.trace({"CommandBars"}).empty());
}

TEST(Question0708Alone, NoDocumentOpenIsReported) {
  StandInSession session;
  DirectQuestion direct(session, 708);
  direct.prepare();
  direct.word().get("Documents").get("Item", "Bénévoles.doc").call("Close", int32_t(0));
  const auto failure = failureOf([&] { direct.question->TestePoint(); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->source().rfind(sourceOf("Question0708", "TestePoint"), 0), 0u) << failure->source();
  EXPECT_EQ(direct.question->GetCauseErreur(), "");
}
