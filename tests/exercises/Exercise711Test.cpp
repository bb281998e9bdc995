// Exercise 711: the six pending revisions of "Bénévoles.doc" resolved.

#include "support/ExerciseFixture.h"

namespace k58627::testing {
namespace {

// The delivered revisions, in document order, and what the learner is meant to do with each.
enum Revision711 {
  kActifsSupprime = 1,  // Simon deleted "actifs c'est tout d'abord ": accept
  kDonnerAjoute,        // Marie inserted "donner un peu ": accept
  kTempsLibreSupprime,  // Simon deleted "de son temps libre": reject
  kCompetencesAjoute,   // Marie inserted ", vos compétences et disponibilités,": reject
  kLesAjoute,           // Simon inserted "les " before "nouvelles": accept
  kBureauSupprime,      // Marie deleted " du bureau": accept
};

class ResolvedRevisions711 : public ExerciseTest {
 protected:
  void SetUp() override { start(711); }
  Auto benevoles() const { return document("Bénévoles.doc"); }
  Auto revision(int32_t position) const { return benevoles().get("Revisions").get("Item", position); }
  int32_t pending() const { return benevoles().get("Revisions").get("Count").toInt(); }

  // Resolves the delivered revisions, the given one the other way round (0: none).
  void resolve(int contrary = 0) {
    const bool accept[] = {false, true, true, false, false, true, true};
    for (int32_t position = kBureauSupprime; position >= kActifsSupprime; --position) {
      const bool accepted = accept[position] != (position == contrary);
      revision(position).call(accepted ? "Accept" : "Reject");
    }
  }
};

TEST_F(ResolvedRevisions711, TheDeliveredRevisionsAreSixByTheTwoReviewersOutsideTheBookmark) {
  ASSERT_EQ(pending(), 6);
  const int32_t e01End = benevoles().get("Bookmarks").get("Item", "e01").get("Range").get("End").toInt();
  for (int32_t position = 1; position <= 6; ++position) {
    const std::string author = revision(position).get("Author").str();
    EXPECT_TRUE(author == "Marie" || author == "Simon") << author;
    EXPECT_GT(revision(position).get("Range").get("Start").toInt(), e01End);
  }
  EXPECT_TRUE(gradedAs("A"));
}

TEST_F(ResolvedRevisions711, TheIntendedResolutionIsRight) {
  resolve();
  EXPECT_EQ(pending(), 0);
  EXPECT_EQ(benevoles().call("Range").get("Text").str(),
            "Le mot des bénévoles\rLes bénévoles sont ceux qui acceptent de donner un peu de son temps libre. "
            "Nous comptons sur vous pour répartir toutes les nouvelles tâches.\r"
            "Marie et Simon, pour le bureau de l'association\r");
  EXPECT_TRUE(gradedAs(""));
}

struct WrongResolution {
  const char* name;
  int contrary;  // the revision resolved the other way round
  const char* letter;
};

class ResolvedRevisions711Wrong : public ResolvedRevisions711, public ::testing::WithParamInterface<WrongResolution> {};

TEST_P(ResolvedRevisions711Wrong, EachRevisionResolvedTheOtherWayRoundIsWrong) {
  resolve(GetParam().contrary);
  EXPECT_TRUE(gradedAs(GetParam().letter));
}

INSTANTIATE_TEST_SUITE_P(Letters, ResolvedRevisions711Wrong,
                         ::testing::Values(WrongResolution{"ActifsKept", kActifsSupprime, "B"},
                                           WrongResolution{"DonnerRemoved", kDonnerAjoute, "C"},
                                           WrongResolution{"TempsLibreRemoved", kTempsLibreSupprime, "C"},
                                           WrongResolution{"CompetencesKept", kCompetencesAjoute, "B"},
                                           WrongResolution{"LesRemoved", kLesAjoute, "C"},
                                           WrongResolution{"BureauKept", kBureauSupprime, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResolvedRevisions711, AcceptingOrRejectingEverythingLeavesAPassageThatMustGo) {
  benevoles().get("Revisions").call("AcceptAll");
  EXPECT_TRUE(gradedAs("B"));
}

TEST_F(ResolvedRevisions711, RejectingEverythingLeavesAPassageThatMustGo) {
  benevoles().get("Revisions").call("RejectAll");
  EXPECT_TRUE(gradedAs("B"));
}

TEST_F(ResolvedRevisions711, SixPendingAreAWhateverTheText) {
  resolve();
  Learner l = learner();
  l.tracksChanges(benevoles(), true);
  l.signsAs("Marie");
  l.insertBefore(benevoles(), "sont ceux", "vraiment ");
  l.insertBefore(benevoles(), "Nous comptons", "Merci. ");
  l.insertBefore(benevoles(), "Marie et Simon", "Pour ");
  l.signsAs("Simon");
  l.insertBefore(benevoles(), "acceptent", "souvent ");
  l.insertBefore(benevoles(), "tâches", "petites ");
  l.insertAfter(benevoles(), "de l'association", " des bénévoles");
  ASSERT_EQ(pending(), 6);
  EXPECT_TRUE(gradedAs("A"));
}

TEST_F(ResolvedRevisions711, FivePendingByTheReviewersWithTheRightTextAreC) {
  // The four revisions that touch the passages resolved, one new edit of Simon's.
  revision(kCompetencesAjoute).call("Reject");
  revision(kActifsSupprime).call("Accept");
  learner().tracksChanges(benevoles(), true);
  learner().signsAs("Simon");
  learner().insertBefore(benevoles(), "Marie et Simon", "Pour ");
  ASSERT_EQ(pending(), 5);
  EXPECT_TRUE(gradedAs("C"));
}

TEST_F(ResolvedRevisions711, ARevisionByAThirdAuthorIsDBeforeAnyTextIsRead) {
  learner().tracksChanges(benevoles(), true);
  learner().signsAs("Paul");
  learner().insertBefore(benevoles(), "Marie et Simon", "Pour ");
  ASSERT_EQ(pending(), 7);
  session.clearTrace();
  EXPECT_TRUE(gradedAs("D"));
  EXPECT_TRUE(session.trace({"Range", "Text"}).empty()) << "the text is never read";
}

TEST_F(ResolvedRevisions711, AKeptPassageWithACapitalFirstLetterIsMissing) {
  resolve();
  const int32_t at = positionOf(benevoles(), "donner un peu");
  benevoles().call("Range", at, at + 1).put("Text", "D");
  EXPECT_TRUE(gradedAs("C"));
}

TEST(ResolvedRevisions711Question, TheActiveDocumentIsTheOneTested) {
  StandInSession session;
  DirectQuestion q(session, 711);
  q.prepare();
  Auto autre = q.word().get("Documents").call("Add");
  autre.call("Range").call("InsertBefore", "donner un peu de son temps libre pour répartir toutes les nouvelles\r");
  EXPECT_EQ(q.activeDocument().get("Name").str(), autre.get("Name").str());
  q.testePoint();
  EXPECT_EQ(q.cause(), "");
}

TEST(ResolvedRevisions711Question, NoDocumentOpenRaisesThroughRemonteErreur) {
  StandInSession session;
  DirectQuestion q(session, 711);
  q.prepare();
  q.word().get("Documents").get("Item", "Bénévoles.doc").call("Close", false);
  std::optional<AutomationError> failure = failureOf([&] { q.testePoint(); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->source().rfind(sourceOf("Question0711", "TestePoint", ""), 0), 0u) << failure->source();
  EXPECT_EQ(q.cause(), "");
}

}  // namespace
}  // namespace k58627::testing
