// The word processor's window and display as InitQuestion leaves them, the
// display settings given back by the close-down, and the view flags kept
// around the question's test.

#include <gtest/gtest.h>

#include "support/HostCalls.h"
#include "support/StandInSession.h"

using namespace k58627;
using namespace k58627::testing;

namespace {

class Display : public ::testing::Test {
 protected:
  void SetUp() override { session.deliverCourseFiles(701); }
  Auto activeWindow() { return host.word().get("ActiveWindow"); }
  Auto activeDocument() { return host.word().get("ActiveDocument"); }

  StandInSession session;
  HostCalls host{session.desktop};
};

}  // namespace

TEST_F(Display, InitQuestionMaximisesTheWindowAndShowsTheExercisesLayout) {
  host.initQuestion(701, session.workingFolder);
  EXPECT_EQ(activeWindow().get("WindowState").toInt(), 1);
  EXPECT_TRUE(host.word().get("DisplayStatusBar").toBool());
  EXPECT_TRUE(activeWindow().get("DisplayVerticalScrollBar").toBool());
  EXPECT_TRUE(activeWindow().get("DisplayScreenTips").toBool());
  EXPECT_EQ(activeWindow().get("StyleAreaWidth").toInt(), 0);
  EXPECT_EQ(activeDocument().get("Name").str(), "Association.doc");
  EXPECT_EQ(session.desktop->foregroundWindow(), static_cast<WindowHandle>(host.handle));
}

TEST_F(Display, SpellingMarksAreSavedAndClearedThenGivenBackByTheCloseDown) {
  host.initQuestion(701, session.workingFolder);
  // Found on the answers (active when the question had opened its documents), then cleared there.
  const std::vector<std::string> atInit = {
      "Document.ShowSpellingErrors() -> ok",
      "Document.ShowGrammaticalErrors() -> ok",
      "Document.ShowSpellingErrors =(False) -> ok",
      "Document.ShowGrammaticalErrors =(False) -> ok",
  };
  EXPECT_EQ(session.trace({"ShowSpellingErrors", "ShowGrammaticalErrors"}), atInit);
  Auto answers = host.word().get("Documents").get("Item", "Réponses.doc");
  EXPECT_FALSE(answers.get("ShowSpellingErrors").toBool());
  EXPECT_FALSE(answers.get("ShowGrammaticalErrors").toBool());

  const bool spelling = true;  // as a new instance shows them
  session.clearTrace();
  host.fermer();
  const std::vector<std::string> atClose = {
      std::string("Document.ShowSpellingErrors =(") + (spelling ? "True" : "False") + ") -> ok",
      std::string("Document.ShowGrammaticalErrors =(") + (spelling ? "True" : "False") + ") -> ok",
  };
  EXPECT_EQ(session.trace({"ShowSpellingErrors", "ShowGrammaticalErrors"}), atClose);
}

TEST_F(Display, TheViewFlagsAreKeptAroundTheQuestionsTest) {
  host.initQuestion(701, session.workingFolder);
  activeWindow().get("View").put("ShowAll", true);
  activeWindow().get("View").put("ShowFieldCodes", true);
  session.clearTrace();
  host.testePoint();
  auto calls = session.trace({"ShowAll", "ShowFieldCodes", "CheckBox"});
  ASSERT_GE(calls.size(), 5u);
  EXPECT_EQ(calls[0], "View.ShowAll() -> ok");
  EXPECT_EQ(calls[1], "View.ShowFieldCodes() -> ok");
  EXPECT_EQ(calls[2].rfind("FormField.CheckBox", 0), 0u);
  EXPECT_EQ(calls[calls.size() - 2], "View.ShowAll =(True) -> ok");
  EXPECT_EQ(calls.back(), "View.ShowFieldCodes =(True) -> ok");
  EXPECT_TRUE(activeWindow().get("View").get("ShowAll").toBool());
}

TEST_F(Display, TheStartupDialogSettingIsCarriedFromOneQuestionToTheNext) {
  host.initQuestion(701, session.workingFolder);
  for (bool shown : {false, true}) {
    SCOPED_TRACE(shown);
    host.word().put("ShowStartupDialog", shown);
    session.deliverCourseFiles(701);
    host.initQuestion(701, session.workingFolder);  // the close-down records it, the set-up writes it back
    EXPECT_EQ(host.word().get("ShowStartupDialog").toBool(), shown);
  }
}
