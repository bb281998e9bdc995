// Exercise 707: the theme "Coin" on both frames of the frames page made from
// "Cadre.mht", graded through the module and on the question object alone.

#include <gtest/gtest.h>

#include "support/ExerciseFixture.h"

using namespace k58627;
using namespace k58627::testing;

namespace {

constexpr int32_t kWebLayoutView = 6;

class Exercise707 : public ExerciseTest {
 public:
  void SetUp() override { start(707); }
  void activatePane(int16_t frame) { word().get("ActiveWindow").get("Panes").get("Item", frame).call("Activate"); }
  // Format > Theme in the frame of that position (from 1).
  void applyTheme(int16_t frame, const std::string& theme) {
    activatePane(frame);
    activeDocument().call("ApplyTheme", theme);
  }
  // A theme the catalogue does not hold, under that display name.
  void giveThemeName(int16_t frame, const std::string& displayName) {
    activatePane(frame);
    activeModel().model().properties().themeDisplayName = displayName;
  }
  std::string activeFrame() const { return activeDocument().get("Frameset").get("FrameName").str(); }
};

}  // namespace

TEST_F(Exercise707, PrepareMakesAFramesPageWithATableOfContentsInWebLayout) {
  const std::vector<std::string> expected = {
      "Pane.NewFrameset() -> ok",
      "Pane.TOCInFrameset() -> ok",
      "View.Type =(6) -> ok",
  };
  const auto steps = session.trace({"NewFrameset", "TOCInFrameset", "Type"});
  ASSERT_GE(steps.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(steps.begin(), steps.begin() + expected.size()), expected);
  EXPECT_EQ(word().get("ActiveWindow").get("Panes").get("Count").toInt(), 2);
  EXPECT_EQ(word().get("ActiveWindow").get("View").get("Type").toInt(), kWebLayoutView);
  EXPECT_EQ(word().get("ActiveWindow").get("Document").get("Frameset").get("ChildFramesetCount").toInt(), 2);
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
      {"first frame only", "coin", "", letter("A")},
      {"second frame only", "", "coin", letter("A")},
      {"another theme on one frame", "coin", "water", letter("A")},
      {"the theme's short name given on both", "coin", "coin", right()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    start(707);
    if (!c.first.empty()) applyTheme(1, c.first);
    if (!c.second.empty()) applyTheme(2, c.second);
    EXPECT_EQ(check(), c.verdict);
  }
}

TEST_F(Exercise707, ADisplayNameDifferingOnlyInCaseIsWrong) {
  giveThemeName(1, "coin");
  giveThemeName(2, "coin");
  EXPECT_EQ(check(), letter("A"));
}

TEST_F(Exercise707, ThePaneReadLastStaysActive) {
  activatePane(1);
  const std::string first = activeFrame();
  activatePane(2);
  const std::string second = activeFrame();
  ASSERT_NE(first, second);

  applyTheme(2, "Coin");
  activatePane(2);
  EXPECT_EQ(check(), letter("A"));
  EXPECT_EQ(activeFrame(), first);

  start(707);
  applyTheme(1, "Coin");
  applyTheme(2, "Coin");
  activatePane(1);
  EXPECT_EQ(check(), right());
  EXPECT_EQ(activeFrame(), second);
}

TEST_F(Exercise707, OnePaneLeftIsReportedAndGivesNoVerdict) {
  applyTheme(1, "Coin");
  activatePane(2);
  activeDocument().get("Frameset").call("Delete");
  ASSERT_EQ(word().get("ActiveWindow").get("Panes").get("Count").toInt(), 1);
  const auto failure = failureOf([&] { host.testePoint(); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->source().rfind(sourceOf("Question0707", "TestePoint"), 0), 0u) << failure->source();
  EXPECT_FALSE(host.generale());
  EXPECT_EQ(host.cause(), "");
}

TEST_F(Exercise707, AnotherActiveDocumentPassesThePreCheck) {
  documents().call("Add");
  EXPECT_FALSE(check().generale);
}

TEST_F(Exercise707, ThePageClosedIsInterceptedByThePreCheck) {
  documents().get("Item", "Cadre.mht").call("Close", int32_t(0));
  EXPECT_EQ(check(), general("C"));
}
