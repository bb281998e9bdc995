// Web pages and frames pages: saving as a web page, making a frames page,
// its frames, panes and themes, and reading them back from the file.
#include "WordFixture.h"

namespace k58627::testing {
namespace {

// These tests drive Word's object model on frames pages and check the result through panes,
// documents and the saved files. The fixture opens a delivered web page, which becomes the
// starting point of a frames page once NewFrameset and then TOCInFrameset are called on the active
// pane. From there two documents must be told apart: the window's Document is the frames page,
// while ActiveDocument is whatever the active pane shows. Tests therefore activate a pane before
// they read or change ActiveDocument.
class FramesTest : public WordTest {
 protected:
  FramesTest() {
    session.deliverCourseFiles(707);
    page = open(session.working("05862707.mht"));
  }
  // Panes count from 1. The pane is looked up in the active window at each call, so the helper
  // still works after a document has been closed and reopened.
  Auto pane(int i) const { return word.get("ActiveWindow").get("Panes").get("Item", i); }
  Auto page;
};

TEST_F(WordTest, ADocumentSavedAsAWebPageTakesItsNewNameAndStaysSaved) {
  Auto document = open(writeDocument("Association.doc", R"("text": "Bonjour\r")"));
  document.call("SaveAs", named("FileName", session.working("Association.mht")), named("FileFormat", 9));
  Auto active = word.get("ActiveDocument");
  EXPECT_EQ(active.get("Name").str(), "Association.mht");
  // Path comes without a trailing slash while workingFolder ends with one, hence the slash added
  // here.
  EXPECT_EQ(active.get("Path").str() + "/", session.workingFolder);
  EXPECT_TRUE(active.get("Saved").toBool());
  // Looking into the file shows that the format was written as well, not just the new name.
  EXPECT_NE(StandInSession::readFile(session.working("Association.mht")).find("\"webPage\""), std::string::npos);
  EXPECT_TRUE(StandInSession::exists(session.working("Association.doc")));
  // An edit must clear Saved again; otherwise the earlier true value could come from a flag that
  // is stuck.
  active.get("Content").call("InsertAfter", "encore");
  EXPECT_FALSE(active.get("Saved").toBool());
}

TEST_F(FramesTest, AFramesPageIsMadeFromThePageAndTheTableOfContentsIsAdded) {
  // An ordinary page has no frameset, so asking for it raises an error until NewFrameset has run.
  EXPECT_NE(errorOf([&] { word.get("ActiveWindow").get("Document").get("Frameset"); }), 0);
  word.get("ActiveWindow").get("ActivePane").call("NewFrameset");
  Auto frames = word.get("ActiveWindow").get("Document").get("Frameset");
  EXPECT_EQ(frames.get("ChildFramesetCount").toInt(), 1);
  word.get("ActiveWindow").get("ActivePane").call("TOCInFrameset");
  word.get("ActiveWindow").get("View").put("Type", 6);
  // The frameset is fetched again through the window: NewFrameset gave one frame, the table of
  // contents makes it two, and the panes match.
  EXPECT_EQ(word.get("ActiveWindow").get("Document").get("Frameset").get("ChildFramesetCount").toInt(), 2);
  EXPECT_EQ(word.get("ActiveWindow").get("Panes").get("Count").toInt(), 2);
  EXPECT_EQ(word.get("ActiveWindow").get("View").get("Type").toInt(), 6);
  // The page it was made from stays open under its own name.
  EXPECT_TRUE(same(word.get("Documents").get("Item", "05862707.mht"), page));
  // The page, the table of contents and the frames page would make three, so not every frame's
  // document is counted.
  EXPECT_EQ(word.get("Documents").get("Count").toInt(), 2);
}

TEST_F(FramesTest, ActivatingAPaneMakesItsFrameActiveWhileTheWindowKeepsTheFramesPage) {
  word.get("ActiveWindow").get("ActivePane").call("NewFrameset");
  word.get("ActiveWindow").get("ActivePane").call("TOCInFrameset");
  Auto framesPage = word.get("ActiveWindow").get("Document");
  pane(1).call("Activate");
  Auto first = word.get("ActiveDocument");
  pane(2).call("Activate");
  Auto second = word.get("ActiveDocument");
  EXPECT_FALSE(same(first, second));
  // Pane 2 shows the very page the frameset was made from, which leaves pane 1 for the table of
  // contents.
  EXPECT_TRUE(same(second, page));
  EXPECT_TRUE(same(word.get("ActiveWindow").get("Document"), framesPage));
  // The caption follows the document of the active frame, even though the window's Document is
  // still the frames page.
  EXPECT_EQ(caption(), "05862707.mht - Microsoft Word");
  word.get("ActiveWindow").put("WindowState", 1);
  word.get("ActiveWindow").get("View").put("ShowAll", true);
  EXPECT_TRUE(word.get("ActiveWindow").get("View").get("ShowAll").toBool());
}

TEST_F(FramesTest, EachFrameHasItsOwnThemeAndTheFramesPageKeepsThemWhenSaved) {
  word.get("ActiveWindow").get("ActivePane").call("NewFrameset");
  word.get("ActiveWindow").get("ActivePane").call("TOCInFrameset");
  pane(1).call("Activate");
  EXPECT_EQ(word.get("ActiveDocument").get("ActiveThemeDisplayName").str(), "(No Theme)");
  // The theme is found without regard to case, and the display name comes back in its own
  // spelling.
  word.get("ActiveDocument").call("ApplyTheme", "coin");
  EXPECT_EQ(word.get("ActiveDocument").get("ActiveThemeDisplayName").str(), "Coin");
  pane(2).call("Activate");
  // Pane 1 already has its theme here, so a theme shared by the whole frames page would show up in
  // pane 2.
  EXPECT_NE(word.get("ActiveDocument").get("ActiveThemeDisplayName").str(), "Coin");
  // The digits after the name are accepted but do not appear in the display name.
  word.get("ActiveDocument").call("ApplyTheme", "Coin 011");
  EXPECT_EQ(word.get("ActiveDocument").get("ActiveThemeDisplayName").str(), "Coin");
  EXPECT_NE(errorOf([&] { word.get("ActiveDocument").call("ApplyTheme", "pas un thème"); }), 0);

  // Saving goes through the window's Document, because ActiveDocument would be the frame in pane
  // 2. Closing everything with 0 then discards unsaved changes, so the themes read below can only
  // come from Cadres.mht.
  word.get("ActiveWindow").get("Document").call("SaveAs", session.working("Cadres.mht"));
  word.get("Documents").call("Close", named("SaveChanges", 0));
  Auto reopened = open(session.working("Cadres.mht"));
  EXPECT_EQ(word.get("ActiveWindow").get("Document").get("Frameset").get("ChildFramesetCount").toInt(), 2);
  for (int i = 1; i <= 2; ++i) {
    pane(i).call("Activate");
    EXPECT_EQ(word.get("ActiveDocument").get("ActiveThemeDisplayName").str(), "Coin") << i;
  }
}

TEST_F(FramesTest, AFrameCanBeDeletedButNotTheLastOne) {
  word.get("ActiveWindow").get("ActivePane").call("NewFrameset");
  word.get("ActiveWindow").get("ActivePane").call("TOCInFrameset");
  Auto frames = word.get("ActiveWindow").get("Document").get("Frameset");
  frames.get("ChildFramesetItem", 1).call("Delete");
  // The frameset object fetched before the deletion stays valid and reports the new count.
  EXPECT_EQ(frames.get("ChildFramesetCount").toInt(), 1);
  EXPECT_EQ(word.get("ActiveWindow").get("Panes").get("Count").toInt(), 1);
  EXPECT_NE(errorOf([&] { frames.get("ChildFramesetItem", 1).call("Delete"); }), 0);
  EXPECT_NE(errorOf([&] { pane(2); }), 0);
}

TEST_F(FramesTest, ClosingEveryDocumentClosesTheFramesPageAndSavesThePage) {
  word.get("ActiveWindow").get("ActivePane").call("NewFrameset");
  word.get("ActiveWindow").get("ActivePane").call("TOCInFrameset");
  pane(2).call("Activate");
  word.get("ActiveDocument").call("ApplyTheme", "Coin");
  Auto documents = word.get("Documents");
  // The count is taken once, before the loop, because it shrinks with each close. Item 1 is closed
  // on each pass since the remaining documents move up.
  int32_t n = documents.get("Count").toInt();
  for (int32_t k = 1; k <= n; ++k) {
    Auto first = documents.get("Item", 1);
    // An empty Path marks a document that was never saved, here the frames page: it is closed with
    // 0 and discarded. A document with a path is closed with -1, which writes the theme into the
    // page's own file.
    first.call("Close", named("SaveChanges", first.get("Path").str().empty() ? 0 : -1));
  }
  EXPECT_EQ(documents.get("Count").toInt(), 0);
  EXPECT_EQ(word.get("Windows").get("Count").toInt(), 0);
  Auto reopened = open(session.working("05862707.mht"));
  EXPECT_EQ(reopened.get("ActiveThemeDisplayName").str(), "Coin");
  // The page is an ordinary web page again: it kept its theme, but belonging to a frames page left
  // no frameset in it.
  EXPECT_NE(errorOf([&] { reopened.get("Frameset"); }), 0);
}

}  // namespace
}  // namespace k58627::testing
