// Exercise 712: exactly two saved versions.

#include "support/ExerciseFixture.h"

namespace k58627::testing {
namespace {

class Versions712 : public ExerciseTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override { start(712); }
};

TEST_P(Versions712, OnlyExactlyTwoVersionsAreRight) {
  for (int i = 1; i <= GetParam(); ++i) {
    document("Bénévoles.doc").get("Versions").call("Save", "Relecture " + std::to_string(i));
  }
  ASSERT_EQ(activeDocument().get("Versions").get("Count").toInt(), GetParam());
  EXPECT_TRUE(gradedAs(GetParam() == 2 ? "" : "A"));
}

INSTANTIATE_TEST_SUITE_P(Counts, Versions712, ::testing::Values(0, 1, 2, 3));

TEST(Versions712Question, PrepareStartsWithAnEmptyComplementListAndTheActiveDocumentIsTested) {
  StandInSession session;
  DirectQuestion q(session, 712);
  EXPECT_FALSE(q.question->GetComplementInfo());
  q.prepare();
  ASSERT_TRUE(q.question->GetComplementInfo());
  EXPECT_EQ(q.question->GetComplementInfo()->count(), 0);

  Auto autre = q.word().get("Documents").call("Add");
  autre.get("Versions").call("Save", "un");
  autre.get("Versions").call("Save", "deux");
  q.testePoint();
  EXPECT_EQ(q.cause(), "") << "the two versions of the active document count, not those of Bénévoles.doc";
}

TEST(Versions712Question, APrepareThatCannotOpenItsDocumentRaisesThroughRemonteErreur) {
  StandInSession session;
  DirectQuestion q(session, 712);
  DispatchPtr app = q.application;
  std::optional<AutomationError> failure =
      failureOf([&] { q.question->Prepare(app, session.workingFolder, Variant::missing()); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->source().rfind(sourceOf("Question0712", "Prepare", ""), 0), 0u) << failure->source();
  ASSERT_TRUE(q.question->GetComplementInfo()) << "the complement list was made before the failure";
}

}  // namespace
}  // namespace k58627::testing
