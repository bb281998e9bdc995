// Exercise 709: the two check boxes of the protected form "Bénévoles.doc",
// graded through the module and on the question object alone.

#include <gtest/gtest.h>

#include "support/ExerciseFixture.h"

using namespace k58627;
using namespace k58627::testing;

namespace {

// The learner ticks (or clears) the boxes of the form.
void tick(const Auto& word, bool first, bool second) {
  Auto form = word.get("Documents").get("Item", "Bénévoles.doc").get("FormFields");
  form.get("Item", int16_t(1)).get("CheckBox").put("Value", first);
  form.get("Item", int16_t(2)).get("CheckBox").put("Value", second);
}

class Exercise709 : public ExerciseTest {
 public:
  void SetUp() override { start(709); }
};

}  // namespace

TEST_F(Exercise709, TheCourseFormHasTwoClearBoxesAndIsProtected) {
  EXPECT_EQ(activeName(), "Bénévoles.doc");
  EXPECT_EQ(activeDocument().get("ProtectionType").toInt(), 2);
  ASSERT_EQ(activeDocument().get("FormFields").get("Count").toInt(), 2);
  for (int16_t i = 1; i <= 2; ++i) {
    EXPECT_FALSE(activeDocument().get("FormFields").get("Item", i).get("CheckBox").get("Value").toBool());
  }
}

TEST_F(Exercise709, VerdictOfEachCombinationOfBoxes) {
  struct Case {
    bool first;
    bool second;
    Verdict verdict;
  };
  const std::vector<Case> cases = {
      {false, false, letter("A")},
      {true, false, letter("B")},
      {true, true, letter("B")},
      {false, true, right()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.first << c.second);
    start(709);
    tick(word(), c.first, c.second);
    EXPECT_EQ(check(), c.verdict);
    EXPECT_EQ(activeName(), "Bénévoles.doc");
  }
}

TEST_F(Exercise709, ThePreCheckNeedsTheProtectedFormActive) {
  struct Case {
    const char* what;
    std::function<void(Exercise709&)> spoil;
    Verdict verdict;
  };
  const std::vector<Case> cases = {
      {"another document active, the form right",
       [](Exercise709& t) {
         tick(t.word(), false, true);
         t.documents().call("Add");
       },
       general("A")},
      {"protection removed", [](Exercise709& t) { t.activeDocument().call("Unprotect"); }, general("D")},
      {"protection removed and another document active",
       [](Exercise709& t) {
         t.activeDocument().call("Unprotect");
         t.documents().call("Add");
       },
       general("D")},
      {"a third form field",
       [](Exercise709& t) {
         auto& form = t.activeModel().model();
         form.unprotect();
         form.addFormField({0, 0}, standin::word::FormFieldKind::CheckBox);
         form.protect(standin::word::ProtectionKind::Forms);
       },
       general("D")},
      {"document closed", [](Exercise709& t) { t.documents().get("Item", "Bénévoles.doc").call("Close", int32_t(0)); },
       general("C")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    start(709);
    c.spoil(*this);
    EXPECT_EQ(check(), c.verdict);
  }
}

TEST(Question0709Alone, TheLearnersDocumentComesBackAfterALetterButNotAfterARightAnswer) {
  struct Case {
    bool first;
    bool second;
    std::string cause;
    std::string activeAfter;
  };
  const std::vector<Case> cases = {
      {false, false, "A", "Document1"},
      {true, true, "B", "Document1"},
      {false, true, "", "Bénévoles.doc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cause);
    StandInSession session;
    DirectQuestion direct(session, 709);
    direct.prepare();
    tick(direct.word(), c.first, c.second);
    direct.word().get("Documents").call("Add");
    ASSERT_EQ(direct.activeName(), "Document1");
    direct.question->TestePoint();
    EXPECT_EQ(direct.question->GetCauseErreur(), c.cause);
    EXPECT_EQ(direct.activeName(), c.activeAfter);
  }
}

TEST(Question0709Alone, AClosedFormIsReportedAndNothingIsReactivated) {
  StandInSession session;
  DirectQuestion direct(session, 709);
  direct.prepare();
  direct.word().get("Documents").call("Add");
  direct.word().get("Documents").get("Item", "Bénévoles.doc").call("Close", int32_t(0));
  session.clearTrace();
  const auto failure = failureOf([&] { direct.question->TestePoint(); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->source().rfind(sourceOf("Question0709", "TestePoint"), 0), 0u) << failure->source();
  EXPECT_EQ(direct.question->GetCauseErreur(), "");
  EXPECT_TRUE(session.trace({"Activate"}).empty());
}
