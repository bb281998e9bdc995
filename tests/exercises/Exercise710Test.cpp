// Exercise 710: six tracked revisions by "Simon" and "Marie" in "Bénévoles.doc".

#include "support/ExerciseFixture.h"

namespace k58627::testing {
namespace {

class Revisions710 : public ExerciseTest {
 protected:
  void SetUp() override { start(710); }
  Auto benevoles() const { return document("Bénévoles.doc"); }

  // The reviewers' edits, made with tracking on as the learner would make
  // them (not in document order: the list follows the document, not the time).
  void reviewerEdits(const std::string& marie = "Marie", const std::string& tout = "tout ") {
    Learner l = learner();
    l.tracksChanges(benevoles(), true);
    l.signsAs(marie);
    l.insertAfter(benevoles(), "nouvel", "le");
    l.insertBefore(benevoles(), "aimer", "d'");
    l.insertAfter(benevoles(), "règ", "les");
    l.insertBefore(benevoles(), "son temps", "de ");
    l.signsAs("Simon");
    l.insertBefore(benevoles(), "idées", "vos ");
    l.insertBefore(benevoles(), "simple", tout);
  }
};

TEST_F(Revisions710, SetUpOpensTheMainDocumentOnlyAndAsDeliveredItIsWrong) {
  EXPECT_EQ(activeDocument().get("Name").str(), "Bénévoles.doc");
  EXPECT_EQ(word().get("Documents").get("Count").toInt(), 1);
  EXPECT_TRUE(StandInSession::exists(session.working("Bénévoles 2.doc")));
  EXPECT_EQ(benevoles().get("Revisions").get("Count").toInt(), 0);
  session.clearTrace();
  EXPECT_TRUE(gradedAs("A"));
  EXPECT_TRUE(session.trace({"Author"}).empty()) << "no revision is read when there are fewer than six";
}

TEST_F(Revisions710, TheSixEditsInTheTableOrderAreRight) {
  reviewerEdits();
  ASSERT_EQ(benevoles().get("Revisions").get("Count").toInt(), 6);
  EXPECT_TRUE(gradedAs(""));
  EXPECT_EQ(host.complementCount(), 0);
}

TEST_F(Revisions710, ASeventhRevisionAfterTheSixDoesNotMatter) {
  reviewerEdits();
  learner().signsAs("Paul");
  learner().insertBefore(benevoles(), ".\rLe bureau", " ensemble");
  ASSERT_EQ(benevoles().get("Revisions").get("Count").toInt(), 7);
  EXPECT_TRUE(gradedAs(""));
}

TEST_F(Revisions710, AnAuthorInLowerCaseIsWrong) {
  reviewerEdits("marie");
  EXPECT_TRUE(gradedAs("A"));
}

TEST_F(Revisions710, ATextWithoutItsTrailingBlankIsWrong) {
  reviewerEdits("Marie", "tout");
  EXPECT_TRUE(gradedAs("A"));
}

TEST_F(Revisions710, TheRightSixInAnotherOrderAreWrong) {
  // "le" and "les" change places: the same six revisions, the last two swapped.
  Learner l = learner();
  l.tracksChanges(benevoles(), true);
  l.signsAs("Simon");
  l.insertBefore(benevoles(), "simple", "tout ");
  l.insertBefore(benevoles(), "idées", "vos ");
  l.signsAs("Marie");
  l.insertBefore(benevoles(), "aimer", "d'");
  l.insertBefore(benevoles(), "son temps", "de ");
  l.insertAfter(benevoles(), "nouvel", "les");
  l.insertAfter(benevoles(), "règ", "le");
  ASSERT_EQ(benevoles().get("Revisions").get("Count").toInt(), 6);
  EXPECT_TRUE(gradedAs("A"));
}

TEST_F(Revisions710, FiveRevisionsAreWrongWithoutAnyRevisionRead) {
  reviewerEdits();
  benevoles().get("Revisions").get("Item", int32_t(6)).call("Reject");
  ASSERT_EQ(benevoles().get("Revisions").get("Count").toInt(), 5);
  session.clearTrace();
  EXPECT_TRUE(gradedAs("A"));
  EXPECT_TRUE(session.trace({"Author", "Text"}).empty());
}

TEST_F(Revisions710, AllTwelveValuesAreReadBeforeAnyComparison) {
  reviewerEdits("marie");  // already the second author differs
  session.clearTrace();
  EXPECT_TRUE(gradedAs("A"));
  std::vector<std::string> reads;
  for (const std::string& line : session.trace({"Author", "Text"})) {
    const size_t dot = line.find('.');
    reads.push_back(line.substr(dot + 1, line.find('(') - dot - 1));
  }
  const std::vector<std::string> expected = {"Author", "Author", "Author", "Author", "Author", "Author",
                                             "Text",   "Text",   "Text",   "Text",   "Text",   "Text"};
  EXPECT_EQ(reads, expected);
}

TEST_F(Revisions710, ARightAnswerAfterAWrongOneKeepsTheFirstLetter) {
  EXPECT_TRUE(gradedAs("A"));
  reviewerEdits();
  EXPECT_TRUE(gradedAs("A"));
}

TEST(Revisions710Question, TheMainDocumentClosedRaisesThroughRemonteErreur) {
  StandInSession session;
  DirectQuestion q(session, 710);
  q.prepare();
  EXPECT_EQ(q.activeDocument().get("Name").str(), "Bénévoles.doc");
  q.word().get("Documents").get("Item", "Bénévoles.doc").call("Close", false);

  std::optional<AutomationError> closedLookup =
      failureOf([&] { q.word().get("Documents").get("Item", "Bénévoles.doc"); });
  ASSERT_TRUE(closedLookup);
  std::optional<AutomationError> failure = failureOf([&] { q.testePoint(); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->number(), closedLookup->number());
  EXPECT_EQ(failure->description(), closedLookup->description());
  EXPECT_EQ(failure->source(), sourceOf("Question0710", "TestePoint", closedLookup->source()));
  EXPECT_EQ(q.cause(), "");
}

}  // namespace
}  // namespace k58627::testing
