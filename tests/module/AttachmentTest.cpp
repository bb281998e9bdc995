// Attachment to the word processor: the host's references in and out of
// InitQuestion and Quitter, and the reachability attempts.

#include <gtest/gtest.h>

#include <algorithm>

#include "WordHooks.h"
#include "support/HostCalls.h"
#include "support/StandInSession.h"

using namespace k58627;
using namespace k58627::testing;

namespace {

constexpr const char* kWordClass = "Word.application.11";

class Attachment : public ::testing::Test {
 protected:
  void SetUp() override { session.deliverCourseFiles(701); }

  // A word processor the host started itself, shown or hidden.
  DispatchPtr hostInstance(bool visible) {
    DispatchPtr word = session.desktop->CreateObject(kWordClass);
    Auto(word).put("Visible", visible);
    return word;
  }
  bool answers(const DispatchPtr& word) {
    return !failureOf([&] { Auto(word).get("Windows").get("Count"); }).has_value();
  }
  size_t wordWindows() {
    size_t n = 0;
    for (WindowHandle w : session.desktop->windowOrder()) n += session.desktop->window(w)->className == "OPUSAPP";
    return n;
  }

  StandInSession session;
  HostCalls host{session.desktop};
};

}  // namespace

TEST_F(Attachment, WithoutAWordTheModuleStartsOneAndHandsItBack) {
  host.initQuestion(701, session.workingFolder);
  ASSERT_TRUE(host.application);
  EXPECT_EQ(static_cast<WindowHandle>(host.handle), mainWindowOf(session, host.application));
  EXPECT_TRUE(session.desktop->IsWindowVisible(static_cast<WindowHandle>(host.handle)));
  // Made visible, its window found, a blank document opened and every document closed again.
  const std::vector<std::string> start = {"Application.Visible =(True) -> ok", "Documents.Count() -> ok",
                                          "Documents.Add() -> ok", "Application.ShowStartupDialog() -> ok",
                                          "Documents.Close() -> ok"};
  auto calls = session.trace({"Visible", "Count", "Add", "ShowStartupDialog", "Close"});
  ASSERT_GE(calls.size(), start.size());
  EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 5), start);
  // The drawing lock taken while attaching is released.
  EXPECT_EQ(session.desktop->lockedWindow(), 0u);
  EXPECT_FALSE(session.desktop->log(standin::DesktopEvent::Kind::Lock).empty());
  EXPECT_FALSE(session.desktop->log(standin::DesktopEvent::Kind::Unlock).empty());

  DispatchPtr started = host.application;
  host.quitter();  // the module's own word processor is quit
  EXPECT_FALSE(host.application);
  EXPECT_EQ(host.handle, 0);
  EXPECT_FALSE(answers(started));
  EXPECT_EQ(wordWindows(), 0u);
}

TEST_F(Attachment, ALockHeldBySomeoneElseIsLeftInPlace) {
  standin::WindowSpec other;
  other.className = "Autre";
  other.caption = "Autre programme";
  WindowHandle window = session.desktop->createWindow(other);
  ASSERT_NE(session.desktop->LockWindowUpdate(window), 0);
  host.initQuestion(701, session.workingFolder);
  EXPECT_EQ(session.desktop->lockedWindow(), window);
}

TEST_F(Attachment, AStaleHandleIsForgottenAndAWordIsAttached) {
  DispatchPtr gone = hostInstance(true);
  host.application = gone;
  host.handle = 424242;  // names no window
  host.initQuestion(701, session.workingFolder);
  ASSERT_TRUE(host.application);
  EXPECT_EQ(static_cast<WindowHandle>(host.handle), mainWindowOf(session, host.application));
  EXPECT_EQ(host.word().get("ActiveDocument").get("Name").str(), "Association.doc");
}

TEST_F(Attachment, AHiddenHostInstanceIsQuitAndANewOneAttached) {
  DispatchPtr hidden = hostInstance(false);
  Auto(hidden).get("Documents").call("Add");
  host.application = hidden;
  host.handle = static_cast<int32_t>(mainWindowOf(session, hidden));
  session.clearTrace();
  host.initQuestion(701, session.workingFolder);

  EXPECT_FALSE(answers(hidden));
  const auto quits = session.trace({"Quit"});
  ASSERT_FALSE(quits.empty());
  EXPECT_EQ(quits.front(), "Application.Quit(0) -> ok");
  ASSERT_TRUE(host.application);
  EXPECT_NE(host.application, hidden);
  EXPECT_EQ(static_cast<WindowHandle>(host.handle), mainWindowOf(session, host.application));

  DispatchPtr own = host.application;
  host.quitter();  // it is the module's own now
  EXPECT_FALSE(answers(own));
  EXPECT_FALSE(host.application);
}

TEST_F(Attachment, TheHostsVisibleInstanceIsKeptAndLeftRunningByQuitter) {
  DispatchPtr mine = hostInstance(true);
  host.application = mine;
  host.handle = static_cast<int32_t>(mainWindowOf(session, mine));
  host.initQuestion(701, session.workingFolder);
  EXPECT_EQ(host.application, mine);
  EXPECT_EQ(static_cast<WindowHandle>(host.handle), mainWindowOf(session, mine));
  EXPECT_EQ(Auto(mine).get("ActiveDocument").get("Name").str(), "Association.doc");

  const int32_t handle = host.handle;
  host.quitter();
  EXPECT_TRUE(answers(mine));
  EXPECT_EQ(host.application, mine);
  EXPECT_EQ(host.handle, handle);
  EXPECT_FALSE(session.exists(session.working("Association.doc")));  // the question was closed
}

TEST_F(Attachment, ASecondQuitterFailsUnderQuitter) {
  host.initQuestion(701, session.workingFolder);
  host.quitter();
  auto failure = failureOf([&] { host.quitter(); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->number(), errc::ObjectVariableNotSet);
  EXPECT_EQ(failure->source().rfind("DLL K58627 - CLASSE Module\n\r - SERVICE Quitter - OBJET ", 0), 0u);
}

TEST_F(Attachment, FermerThenQuitterOnTheModulesOwnWord) {
  host.initQuestion(701, session.workingFolder);
  host.fermer();
  DispatchPtr own = host.application;
  host.quitter();
  EXPECT_FALSE(answers(own));
  EXPECT_EQ(host.handle, 0);
}

TEST_F(Attachment, AnInstanceThatAnswersAfterSomeAttemptsIsWaitedFor) {
  host.initQuestion(701, session.workingFolder);
  // Five failed probes: the first two attempts fail (two probes each), the third answers
  // at its second probe.
  for (int i = 0; i < 5; ++i) {
    session.desktop->monitor()->failOnce("Count", AutomationError(errc::CallRejected, "Word", "busy"), kWindowsClass);
  }
  session.desktop->clearLog();
  session.deliverCourseFiles(701);
  host.initQuestion(701, session.workingFolder);
  EXPECT_EQ(session.desktop->keystrokes(), std::vector<std::string>(3, "{ESC}"));
  EXPECT_EQ(host.word().get("ActiveDocument").get("Name").str(), "Association.doc");
}

TEST_F(Attachment, AnInstanceThatNeverAnswersEndsInitQuestionAfter499Attempts) {
  host.initQuestion(701, session.workingFolder);
  const AutomationError busy(errc::CallRejected, "Microsoft Word", "L'application est occupée.");
  session.desktop->monitor()->failAlways("Count", busy, kWindowsClass);
  session.desktop->clearLog();
  session.deliverCourseFiles(701);
  auto failure = failureOf([&] { host.initQuestion(701, session.workingFolder); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->number(), errc::CallRejected);
  EXPECT_EQ(failure->description(), busy.description());
  EXPECT_EQ(failure->source(),
            "DLL K58627 - CLASSE Module\n\r - SERVICE InitQuestion - OBJET "
            "DLL K58627 - CLASSE Module\n\r - SERVICE OleAccessible - OBJET Microsoft Word");
  EXPECT_EQ(session.desktop->keystrokes().size(), 499u);
}

TEST_F(Attachment, AServerThatHasGoneIsReplacedByTheRunningInstance) {
  DispatchPtr running = hostInstance(true);
  DispatchPtr killed = hostInstance(true);
  wordOf(killed)->kill();
  // The host still holds the ended instance; the word processor's window it finds is the other one's.
  host.application = killed;
  host.handle = -1;
  session.clearTrace();
  host.initQuestion(701, session.workingFolder);

  EXPECT_EQ(session.desktop->keystrokes(), std::vector<std::string>{"{ESC}"});
  EXPECT_EQ(host.application, killed);  // the host's reference is not rewritten by the recovery
  EXPECT_EQ(Auto(running).get("ActiveDocument").get("Name").str(), "Association.doc");
  const auto probes = session.trace({"Count"});
  EXPECT_NE(std::find(probes.begin(), probes.end(), "Windows.Count() -> ok"), probes.end());
}
