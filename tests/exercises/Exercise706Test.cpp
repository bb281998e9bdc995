// Exercise 706: the web page "Association.mht" made into a frames page,
// graded through the module and on the question object alone.

#include <gtest/gtest.h>

#include "support/ExerciseFixture.h"

using namespace k58627;
using namespace k58627::testing;

namespace {

// Format > Frames > New Frames Page.
void makeFramesPage(const Auto& word) { word.get("ActiveWindow").get("ActivePane").call("NewFrameset"); }

class Exercise706 : public ExerciseTest {
 public:
  void SetUp() override { start(706); }
};

}  // namespace

TEST_F(Exercise706, UntouchedPageIsNoFramesPage) {
  EXPECT_EQ(activeName(), "Association.mht");
  EXPECT_EQ(check(), letter("A"));
}

TEST_F(Exercise706, FramesPageIsRight) {
  makeFramesPage(word());
  EXPECT_EQ(check(), right());
}

TEST_F(Exercise706, TheWindowsPageCountsNotTheFrameThatHasTheFocus) {
  makeFramesPage(word());
  word().get("ActiveWindow").get("Panes").get("Item", int16_t(1)).call("Activate");
  ASSERT_EQ(activeDocument().get("Frameset").get("ChildFramesetCount").toInt(), 0);
  EXPECT_EQ(check(), right());
}

TEST_F(Exercise706, AnotherActiveDocumentIsGradedAndItsWindowCounts) {
  makeFramesPage(word());
  documents().call("Add");
  EXPECT_EQ(check(), letter("A"));
}

TEST_F(Exercise706, ThePageClosedIsInterceptedByThePreCheck) {
  documents().get("Item", "Association.mht").call("Close", int32_t(0));
  EXPECT_EQ(check(), general("C"));
}

TEST(Question0706Alone, NoWindowIsAWrongAnswerNotAFailure) {
  StandInSession session;
  DirectQuestion direct(session, 706);
  direct.prepare();
  direct.word().get("Documents").get("Item", "Association.mht").call("Close", int32_t(0));
  EXPECT_FALSE(failureOf([&] { direct.question->TestePoint(); }));
  EXPECT_EQ(direct.question->GetCauseErreur(), "A");
}

TEST(Question0706Alone, AFramesetThatCannotBeReadIsAWrongAnswer) {
  StandInSession session;
  DirectQuestion direct(session, 706);
  direct.prepare();
  makeFramesPage(direct.word());
  session.desktop->monitor()->failAlways("Frameset", AutomationError(5, "Word", "no frameset"));
  EXPECT_FALSE(failureOf([&] { direct.question->TestePoint(); }));
  EXPECT_EQ(direct.question->GetCauseErreur(), "A");
}
