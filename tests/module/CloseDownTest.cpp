// The close-down of a question (Fermer): balloons and dialogs cleared, every
// document closed, the saved ones reopened, nothing failing out of it.

#include <gtest/gtest.h>

#include "WordHooks.h"
#include "support/HostCalls.h"
#include "support/StandInSession.h"

using namespace k58627;
using namespace k58627::testing;
using standin::DesktopEvent;

namespace {

class CloseDown : public ::testing::Test {
 protected:
  void SetUp() override {
    session.deliverCourseFiles(701);
    host.initQuestion(701, session.workingFolder);
  }
  Auto documents() { return host.word().get("Documents"); }
  // A document of the learner's in the working folder, opened.
  void openLearnerDocument(const std::string& name) {
    StandInSession::writeFile(session.working(name),
                              R"({"format": "k58627-document", "version": 1, "text": "Texte.\r"})");
    documents().call("Open", session.working(name));
  }
  WindowHandle window(const std::string& className, WindowHandle parent = 0, standin::CloseHandler onClose = {}) {
    standin::WindowSpec wanted;
    wanted.className = className;
    wanted.caption = className;
    wanted.parent = parent;
    wanted.onCloseRequest = std::move(onClose);
    return session.desktop->createWindow(wanted);
  }
  // The close requests and pauses, in order, as "CloseRequest 5" / "Pause 0 100".
  std::vector<std::string> closesAndPauses() {
    std::vector<std::string> events;
    for (const DesktopEvent& e : session.desktop->log()) {
      if (e.kind == DesktopEvent::Kind::CloseRequest || e.kind == DesktopEvent::Kind::Pause) {
        events.push_back(e.toString());
      }
    }
    return events;
  }
  static std::string closeOf(WindowHandle w) {
    return DesktopEvent{DesktopEvent::Kind::CloseRequest, w, {}}.toString();
  }

  StandInSession session;
  HostCalls host{session.desktop};
};

}  // namespace

TEST_F(CloseDown, ABalloonIsClosedChildrenFirstAndOnlyThenThePauseIsTaken) {
  const WindowHandle balloon = window("MSOBALLOON");
  const WindowHandle first = window("Bouton", balloon);
  const WindowHandle inner = window("Texte", first);
  const WindowHandle second = window("Bouton", balloon);
  session.desktop->clearLog();
  host.fermer();
  auto events = closesAndPauses();
  ASSERT_EQ(events.size(), 5u);
  EXPECT_EQ(events[0], closeOf(inner));
  EXPECT_EQ(events[1], closeOf(first));
  EXPECT_EQ(events[2], closeOf(second));
  EXPECT_EQ(events[3], closeOf(balloon));
  EXPECT_EQ(session.desktop->pauses(), std::vector<uint32_t>{100});
  EXPECT_FALSE(session.desktop->windowExists(balloon));
}

TEST_F(CloseDown, AChildThatSurvivesItsCloseRequestDoesNotHoldTheCloseDown) {
  const WindowHandle balloon = window("MSOBALLOON");
  const WindowHandle stubborn = window("Bouton", balloon, [](WindowHandle) {});
  session.desktop->clearLog();
  host.fermer();
  auto events = closesAndPauses();
  EXPECT_EQ(session.desktop->closeRequests(stubborn), 1u) << "asked once, then left alone";
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0], closeOf(stubborn));
  EXPECT_EQ(events[1], closeOf(balloon));
  EXPECT_EQ(session.desktop->pauses(), std::vector<uint32_t>{100});
}

TEST_F(CloseDown, WithoutABalloonThereIsNoPause) {
  host.fermer();
  EXPECT_TRUE(session.desktop->pauses().empty());
}

TEST_F(CloseDown, NestedDialogsAreClosedInnermostFirst) {
  const WindowHandle outer = openDialog(session, host.application, "Police");
  const WindowHandle inner = openDialog(session, host.application, "Couleurs");
  session.desktop->clearLog();
  host.fermer();
  auto events = closesAndPauses();
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events[0], closeOf(inner));
  EXPECT_EQ(events[1], closeOf(outer));
  EXPECT_EQ(session.desktop->openModalDialog(static_cast<WindowHandle>(host.handle)), 0u);
  EXPECT_EQ(documents().get("Count").toInt(), 0);  // once the dialogs are gone, the documents can be closed
}

TEST_F(CloseDown, SavedDocumentsAreSavedClosedAndReopenedInOrderUnsavedOnesAreClosed) {
  openLearnerDocument("Notes.doc");
  openLearnerDocument("Lettre.doc");
  documents().get("Item", "Notes.doc").put("TrackRevisions", true);
  documents().call("Add");  // never saved
  session.clearTrace();
  host.fermer();

  // Documents(1) each time: the order in which they were opened.
  std::vector<std::string> expected = {
      "Document.Close(-1) -> ok", "Document.Close(-1) -> ok", "Document.Close(-1) -> ok",
      "Document.Close(-1) -> ok", "Document.Close(0) -> ok",
  };
  auto closes = session.trace({"Close"});
  ASSERT_GE(closes.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(closes.begin(), closes.begin() + 5), expected);
  auto opens = session.trace({"Open"});
  ASSERT_EQ(opens.size(), 4u);
  EXPECT_NE(opens[0].find(session.working("Association.doc")), std::string::npos);
  EXPECT_NE(opens[1].find(session.working("Réponses.doc")), std::string::npos);
  EXPECT_NE(opens[2].find(session.working("Notes.doc")), std::string::npos);
  EXPECT_NE(opens[3].find(session.working("Lettre.doc")), std::string::npos);

  // The working documents are then cleaned away; the learner's stay open, saved.
  EXPECT_EQ(documents().get("Count").toInt(), 2);
  EXPECT_TRUE(documents().get("Item", "Notes.doc").get("TrackRevisions").toBool());
}

TEST_F(CloseDown, NothingIsSavedWhileTheActiveDocumentHasAPassword) {
  openLearnerDocument("Notes.doc");
  documents().get("Item", "Notes.doc").put("TrackRevisions", true);
  const std::string before = StandInSession::readFile(session.working("Notes.doc"));
  documents().get("Item", "Notes.doc").put("Password", "secret");
  ASSERT_TRUE(host.word().get("ActiveDocument").get("HasPassword").toBool());
  session.clearTrace();
  host.fermer();

  for (const std::string& close : session.trace({"Close"})) EXPECT_EQ(close, "Document.Close(0) -> ok");
  EXPECT_TRUE(session.trace({"Open"}).empty());
  EXPECT_EQ(documents().get("Count").toInt(), 0);
  EXPECT_EQ(StandInSession::readFile(session.working("Notes.doc")), before);
}

TEST_F(CloseDown, AFormLetterMergeTypeIsResetOtherMergeTypesAreKept) {
  struct Case {
    int32_t type;
    std::vector<std::string> puts;
  };
  const std::vector<Case> cases = {
      {0, {"MailMerge.MainDocumentType =(-1) -> ok"}},
      {1, {}},
      {-1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    host.word().get("ActiveDocument").get("MailMerge").put("MainDocumentType", c.type);
    session.clearTrace();
    host.fermer();
    std::vector<std::string> puts;
    for (const std::string& call : session.trace({"MainDocumentType"})) {
      if (call.find(" =(") != std::string::npos) puts.push_back(call);
    }
    EXPECT_EQ(puts, c.puts);
    session.deliverCourseFiles(701);
    host.initQuestion(701, session.workingFolder);
  }
}

TEST_F(CloseDown, AFailureInAnyStepIsSwallowed) {
  for (const char* member : {"ShowStartupDialog", "Item", "Close", "ChangeFileOpenDirectory", "Delete"}) {
    SCOPED_TRACE(member);
    session.desktop->monitor()->failAlways(member, AutomationError(5, "Word", "refused"));
    EXPECT_FALSE(failureOf([&] { host.fermer(); }));
    session.desktop->monitor()->clearFaults();
    // The question was released all the same.
    EXPECT_EQ(failureOf([&] { host.cause(); })->number(), errc::ObjectVariableNotSet);
    host.fermer();
    session.deliverCourseFiles(701);
    host.initQuestion(701, session.workingFolder);
  }
}

TEST_F(CloseDown, AGoneWordProcessorLeavesTheDocumentsAloneAndTheQuestionIsReleased) {
  host.word().call("Quit", int32_t(0));
  EXPECT_FALSE(failureOf([&] { host.fermer(); }));
  EXPECT_EQ(failureOf([&] { host.cause(); })->number(), errc::ObjectVariableNotSet);
  EXPECT_TRUE(session.exists(session.working("Association.doc")));  // the cleaning needs the word processor
}
