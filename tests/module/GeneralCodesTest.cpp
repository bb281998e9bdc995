// The general codes: TestePoint refuses to grade while the word processor or
// the working documents are not in a usable state.

#include <gtest/gtest.h>

#include "WordHooks.h"
#include "support/HostCalls.h"
#include "support/StandInSession.h"

using namespace k58627;
using namespace k58627::testing;

namespace {

class GeneralCodes : public ::testing::Test {
 protected:
  void start701() {
    session.deliverCourseFiles(701);
    host.initQuestion(701, session.workingFolder);
  }
  Auto documents() { return host.word().get("Documents"); }
  // Whether the question's own test read the answers since the trace was cleared.
  bool questionTested() { return !session.trace({"CheckBox"}).empty(); }

  StandInSession session;
  HostCalls host{session.desktop};
};

}  // namespace

TEST_F(GeneralCodes, NoWordWindowGivesAM) {
  start701();
  host.word().call("Quit", int32_t(0));
  host.testePoint();
  EXPECT_TRUE(host.generale());
  EXPECT_EQ(host.cause(), "AM");
}

TEST_F(GeneralCodes, AnOpenDialogGivesALAndTheQuestionIsNotTested) {
  start701();
  openDialog(session, host.application, "Police");
  session.clearTrace();
  host.testePoint();
  EXPECT_TRUE(host.generale());
  EXPECT_EQ(host.cause(), "%AL");
  EXPECT_FALSE(questionTested());
}

TEST_F(GeneralCodes, OnlyATitledVisibleModalDialogOfTheWordWindowCounts) {
  start701();
  const WindowHandle main = static_cast<WindowHandle>(host.handle);
  standin::WindowSpec untitled;
  untitled.className = "#32770";
  untitled.owner = main;
  untitled.exStyle = win::kWsExDlgModalFrame;
  standin::WindowSpec hidden = untitled;
  hidden.caption = "Caché";
  hidden.visible = false;
  standin::WindowSpec modeless = untitled;
  modeless.caption = "Sans cadre";
  modeless.exStyle = 0;
  standin::WindowSpec otherOwner;
  otherOwner.className = "Autre";
  otherOwner.caption = "Autre programme";
  const WindowHandle other = session.desktop->createWindow(otherOwner);
  standin::WindowSpec foreign = untitled;
  foreign.caption = "Dialogue d'un autre";
  foreign.owner = other;
  for (const auto& wanted : {hidden, modeless, foreign}) session.desktop->createWindow(wanted);
  session.desktop->clearLog();
  host.testePoint();
  EXPECT_FALSE(host.generale());
  EXPECT_EQ(host.cause(), "A");  // graded: no box ticked
  EXPECT_TRUE(session.desktop->log(standin::DesktopEvent::Kind::CloseRequest).empty());

  // A dialog without a title is not taken for one; it still keeps the word processor busy.
  session.desktop->createWindow(untitled);
  host.testePoint();
  EXPECT_TRUE(host.generale());
  EXPECT_EQ(host.cause(), "%AL");
  EXPECT_TRUE(session.desktop->log(standin::DesktopEvent::Kind::CloseRequest).empty());
  EXPECT_EQ(session.desktop->keystrokes(), std::vector<std::string>{});  // reported at once, no Escape
}

TEST_F(GeneralCodes, AnUnansweringInstanceGivesAL) {
  start701();
  session.desktop->monitor()->failAlways("Count", AutomationError(errc::CallRejected, "Word", "busy"), kWindowsClass);
  session.clearTrace();
  host.testePoint();
  EXPECT_TRUE(host.generale());
  EXPECT_EQ(host.cause(), "%AL");
  EXPECT_FALSE(questionTested());
  // The probe is reported at once: no Escape is sent.
  EXPECT_TRUE(session.desktop->keystrokes().empty());
}

TEST_F(GeneralCodes, ThePreCheckOf701NeedsTheFormAndTheBookmarks) {
  start701();
  struct Case {
    const char* what;
    std::function<void()> spoil;
    const char* code;
  };
  const std::vector<Case> cases = {
      {"form protection removed", [&] { documents().get("Item", "Réponses.doc").call("Unprotect"); }, "D"},
      {"bookmark e01 deleted",
       [&] { documents().get("Item", "Association.doc").get("Bookmarks").get("Item", "e01").call("Delete"); }, "D"},
      {"bookmark t01 deleted",
       [&] { documents().get("Item", "Association.doc").get("Bookmarks").get("Item", "t01").call("Delete"); }, "D"},
      {"answers closed", [&] { documents().get("Item", "Réponses.doc").call("Close", int32_t(0)); }, "AN"},
      {"passage closed", [&] { documents().get("Item", "Association.doc").call("Close", int32_t(0)); }, "AN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    session.deliverCourseFiles(701);
    host.initQuestion(701, session.workingFolder);
    c.spoil();
    session.clearTrace();
    host.testePoint();
    EXPECT_TRUE(host.generale());
    EXPECT_EQ(host.cause(), c.code);
    EXPECT_FALSE(questionTested());
  }
}

TEST_F(GeneralCodes, AnotherActiveDocumentIsAcceptedFor701) {
  start701();
  documents().call("Add");
  host.testePoint();
  EXPECT_FALSE(host.generale());
  EXPECT_EQ(host.cause(), "A");
}

TEST_F(GeneralCodes, AGeneralCodeIsShownOverTheQuestionsLetter) {
  start701();
  host.testePoint();
  ASSERT_EQ(host.cause(), "A");
  openDialog(session, host.application, "Police");
  host.testePoint();
  EXPECT_TRUE(host.generale());
  EXPECT_EQ(host.cause(), "%AL");
  closeDialogs(session, host.application);
  host.testePoint();
  EXPECT_FALSE(host.generale());
  EXPECT_EQ(host.cause(), "A");
}

// Each exercise's own documents, written here as a course author would, so that the
// checks that differ between exercises can be run through the module.
namespace {

std::string document(const std::string& members) {
  return R"({"format": "k58627-document", "version": 1, )" + members + "}";
}

const std::string kPlainText = R"("text": "Une phrase.\r")";

}  // namespace

TEST_F(GeneralCodes, Exercise705IsNeverRefused) {
  StandInSession::writeFile(session.working("05862705.doc"), document(kPlainText));
  host.initQuestion(705, session.workingFolder);
  documents().get("Item", "Association.doc").call("Close", int32_t(0));
  documents().call("Add");
  session.clearTrace();
  failureOf([&] { host.testePoint(); });  // the question's own test may fail: not graded here
  EXPECT_FALSE(host.generale());
  EXPECT_TRUE(session.trace({"Exists", "ProtectionType"}).empty());
}

TEST_F(GeneralCodes, Exercise706OnlyNeedsItsPageOpen) {
  StandInSession::writeFile(session.working("05862706.mht"), document(R"("kind": "webPage", )" + kPlainText));
  host.initQuestion(706, session.workingFolder);
  documents().call("Add");  // another document active: accepted
  host.testePoint();
  EXPECT_FALSE(host.generale());
  documents().get("Item", "association.MHT").call("Close", int32_t(0));
  host.testePoint();
  EXPECT_TRUE(host.generale());
  EXPECT_EQ(host.cause(), "C");
}

TEST_F(GeneralCodes, Exercise709NeedsItsFormAndItsDocumentActive) {
  const std::string form = document(
      R"("text": "\uFFFC oui\r\uFFFC non\r",
         "formFields": [{"type": "checkBox", "find": "\uFFFC"}, {"type": "checkBox", "find": "\uFFFC", "occurrence": 2}],
         "protection": {"type": "forms"})");
  StandInSession::writeFile(session.working("05862709.doc"), form);
  host.initQuestion(709, session.workingFolder);
  host.testePoint();
  EXPECT_FALSE(host.generale());

  documents().call("Add");
  host.testePoint();
  EXPECT_TRUE(host.generale());
  EXPECT_EQ(host.cause(), "A");

  documents().get("Item", "Bénévoles.doc").call("Unprotect");
  host.testePoint();
  EXPECT_EQ(host.cause(), "D");  // whatever document is active

  documents().get("Item", "Bénévoles.doc").call("Close", int32_t(0));
  host.testePoint();
  EXPECT_EQ(host.cause(), "C");
}

TEST_F(GeneralCodes, Exercise715NeedsEveryBookmark) {
  for (const char* missing : {"", "e01", "s01", "s02", "s03"}) {
    SCOPED_TRACE(missing);
    std::string bookmarks;
    for (const char* name : {"e01", "s01", "s02", "s03"}) {
      if (std::string(name) == missing) continue;
      bookmarks += std::string(bookmarks.empty() ? "" : ", ") + R"({"name": ")" + name + R"(", "start": 0, "end": 0})";
    }
    StandInSession::writeFile(session.working("05862715.dot"), document(R"("kind": "template", )" + kPlainText +
                                                                        R"(, "bookmarks": [)" + bookmarks + "]"));
    host.initQuestion(715, session.workingFolder);
    failureOf([&] { host.testePoint(); });  // the question's own test may fail: not graded here
    if (std::string(missing).empty()) {
      EXPECT_FALSE(host.generale());
    } else {
      EXPECT_TRUE(host.generale());
      EXPECT_EQ(host.cause(), "D");
    }
  }
}
