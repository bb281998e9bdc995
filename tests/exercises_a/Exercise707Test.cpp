// Exercise 707: the theme "Coin" on both frames of the frames page made from
// "Cadre.mht", graded through the module and on the question object alone.

#include <gtest/gtest.h>

#include "ExerciseFixture.h"

using namespace k58627;
using namespace k58627::testing;

namespace {

constexpr int32_t kWebLayoutView = 6;

class Exercise707 : public ExerciseTest {
 protected:
  void SetUp() override { start(707); }
  // Format > Theme in the frame of that position (from 1).
  void applyTheme(int16_t frame, const std::string& theme) {
    word().get("ActiveWindow").get("Panes").get("Item", frame).call("Activate");
    activeModel().model().properties().themeDisplayName = theme;
  }
};

}  // namespace

TEST_F(Exercise707, PrepareMakesAFramesPageWithATableOfContentsInWebLayout) {
  EXPECT_EQ(word().get("ActiveWindow").get("Panes").get("Count").toInt(), 2);
  EXPECT_EQ(word().get("ActiveWindow").get("View").get("Type").toInt(), kWebLayoutView);
  const std::vector<std::string> expected = {
      "Pane.NewFrameset() -> ok",
      "Pane.TOCInFrameset() -> ok",
      "View.Type(6) -> ok",
  };
  EXPECT_EQ(session.trace({"NewFrameset", "TOCInFrameset", "Type"}), expected);
}

TEST_F(Exercise707, UntouchedFramesHaveNoTheme) { EXPECT_EQ(check(), letter("A")); }

TEST_F(Exercise707, ThemeOnBothFramesIsRight) {
  applyTheme(1, "Coin");
  applyTheme(2, "Coin");
  EXPECT_EQ(check(), right());
}

TEST_F(Exercise707, VerdictOfEachThemeChoice) {
  struct Case {
    const char* what;
    std::string first;
    std::string second;
    Verdict verdict;
  };
  const std::vector<Case> cases = {
      {"first frame only", "Coin", "", letter("A")},
      {"second frame only", "", "Coin", letter("A")},
      {"the name in lower case", "coin", "coin", letter("A")},
      {"another theme on one frame", "Coin", "Océan", letter("A")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    start(707);
    if (!c.first.empty()) applyTheme(1, c.first);
    if (!c.second.empty()) applyTheme(2, c.second);
    EXPECT_EQ(check(), c.verdict);
  }
}

TEST_F(Exercise707, AnotherActiveDocumentPassesThePreCheck) {
  documents().call("Add");
  EXPECT_FALSE(check().generale);
}

TEST_F(Exercise707, ThePageClosedIsInterceptedByThePreCheck) {
  documents().get("Item", "Cadre.mht").call("Close", int32_t(0));
  EXPECT_EQ(check(), general("C"));
}
