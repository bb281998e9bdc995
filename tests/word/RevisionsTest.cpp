// Tracked changes: edits made while tracking is on become revisions by the
// application's user name; accepting and rejecting them resolves the text.
#include "WordFixture.h"
#include "support/CodePoints.h"

namespace k58627::testing {
namespace {

class RevisionsTest : public WordTest {
 protected:
  RevisionsTest() {
    document = open(writeDocument("Bénévoles.doc",
                                  R"("text": "Devenez actifs c'est tout d'abord donner un peu de son temps libre.\r",
      "bookmarks": [{"name": "e01", "find": "Devenez"}])"));
  }
  // A range of the first occurrence of text in the document.
  Auto rangeOf(const std::string& text) const {
    std::string all = document.get("Content").get("Text").str();
    size_t at = all.find(text);
    EXPECT_NE(at, std::string::npos) << text;
    auto points = [&](size_t bytes) { return codePoints(std::string_view(all).substr(0, bytes)); };
    return document.call("Range", points(at), points(at + text.size()));
  }
  std::vector<std::pair<std::string, std::string>> revisions() const {
    std::vector<std::pair<std::string, std::string>> found;
    Auto list = document.get("Revisions");
    for (int32_t i = 1; i <= list.get("Count").toInt(); ++i) {
      found.emplace_back(list.get("Item", i).get("Author").str(), list.get("Item", i).get("Range").get("Text").str());
    }
    return found;
  }
  Auto document;
};

TEST_F(RevisionsTest, TrackingIsSwitchedOnAndKeptInTheFile) {
  EXPECT_FALSE(document.get("TrackRevisions").toBool());
  word.get("CommandBars").get("Item", "reviewing").put("Visible", false);
  document.put("TrackRevisions", true);
  document.call("Close", named("SaveChanges", true));
  EXPECT_TRUE(open(session.working("Bénévoles.doc")).get("TrackRevisions").toBool());
}

TEST_F(RevisionsTest, EditsWhileTrackingAreRevisionsByTheUserInDocumentOrder) {
  document.put("TrackRevisions", true);
  word.put("UserName", "Simon");
  rangeOf("tout ").call("Delete");
  wordObject->setUserName("Marie");
  rangeOf("d'abord").call("InsertBefore", "très ");
  rangeOf("temps").call("InsertAfter", " précieux");
  EXPECT_EQ(revisions(), (std::vector<std::pair<std::string, std::string>>{
                             {"Simon", "tout "}, {"Marie", "très "}, {"Marie", " précieux"}}));
  EXPECT_NE(document.get("Content").get("Text").str().find("tout "), std::string::npos);  // pending deletion stays
  EXPECT_EQ(document.get("Revisions").get("Item", 1).get("Type").toInt(), 2);
  EXPECT_EQ(document.get("Revisions").get("Item", 2).get("Type").toInt(), 1);

  document.call("Save");
  document.call("Close");
  document = open(session.working("Bénévoles.doc"));
  EXPECT_EQ(revisions().size(), 3u);
  EXPECT_EQ(revisions()[0].first, "Simon");
}

TEST_F(RevisionsTest, ConsecutiveEditsOfOneAuthorMergeIntoOneRevision) {
  document.put("TrackRevisions", true);
  wordObject->setUserName("Marie");
  int32_t at = rangeOf("donner").get("Start").toInt();
  document.call("Range", at, at).call("InsertBefore", "d");
  document.call("Range", at + 1, at + 1).call("InsertBefore", "e ");
  ASSERT_EQ(revisions().size(), 1u);
  EXPECT_EQ(revisions()[0], (std::pair<std::string, std::string>{"Marie", "de "}));
}

TEST_F(RevisionsTest, AcceptingAndRejectingResolvesTheText) {
  document.put("TrackRevisions", true);
  wordObject->setUserName("Simon");
  rangeOf("actifs c'est tout d'abord ").call("Delete");
  wordObject->setUserName("Marie");
  rangeOf("de son").call("InsertBefore", "un peu ");
  ASSERT_EQ(document.get("Revisions").get("Count").toInt(), 2);
  document.get("Revisions").get("Item", 2).call("Reject");
  document.get("Revisions").get("Item", 1).call("Accept");
  EXPECT_EQ(document.get("Revisions").get("Count").toInt(), 0);
  EXPECT_EQ(document.call("Range").get("Text").str(), "Devenez donner un peu de son temps libre.\r");

  rangeOf("libre").call("Delete");
  document.get("Revisions").call("RejectAll");
  EXPECT_NE(document.get("Content").get("Text").str().find("libre"), std::string::npos);
  rangeOf("libre").call("Delete");
  document.get("Revisions").call("AcceptAll");
  EXPECT_EQ(document.get("Content").get("Text").str().find("libre"), std::string::npos);
}

TEST_F(RevisionsTest, ProtectionForRevisionsTracksEveryEdit) {
  document.call("Protect", 0);
  EXPECT_EQ(document.get("ProtectionType").toInt(), 0);
  rangeOf("temps").call("InsertBefore", "bon ");
  EXPECT_EQ(revisions(), (std::vector<std::pair<std::string, std::string>>{{"User", "bon "}}));
  document.call("Unprotect");
  document.call("Protect", 1);
  EXPECT_EQ(errorOf([&] { rangeOf("temps").call("Delete"); }), 6124);
}

using Revisions = std::vector<std::pair<std::string, std::string>>;

TEST_F(RevisionsTest, MergeTurnsTheOtherCopysDifferencesIntoRevisionsByItsAuthor) {
  writeDocument("Copie.doc", R"("author": "Simon",
    "text": "Devenez actifs : c'est tout d'abord donner un peu de votre temps libre.\r")");
  document.call("Merge", session.working("copie.DOC"));
  EXPECT_EQ(revisions(), (Revisions{{"Simon", ": "}, {"Simon", "son "}, {"Simon", "votre "}}));
  EXPECT_EQ(word.get("Documents").get("Count").toInt(), 1);
  EXPECT_FALSE(document.get("Saved").toBool());
  EXPECT_EQ(document.get("Revisions").get("Item", 2).get("Type").toInt(), 2);  // a deletion

  // Without an author in the copy, the revisions are the comparison's own.
  writeDocument("Anonyme.doc", R"("text": "Devenez actifs c'est tout d'abord donner un peu de son temps libre !\r")");
  document.call("Merge", named("FileName", session.working("Anonyme.doc")), named("MergeTarget", 1));
  EXPECT_EQ(document.get("Revisions").get("Count").toInt(), 5);
  EXPECT_EQ(document.get("Revisions").get("Item", 4).get("Author").str(), "Comparison");
}

TEST_F(RevisionsTest, CompareMakesANewDocumentUnlessTheCurrentOneIsTheTarget) {
  writeDocument("Copie.doc", R"("author": "Simon",
    "text": "Devenez actifs c'est tout d'abord donner un peu de son temps.\r")");
  document.call("Compare", named("Name", session.working("Copie.doc")));
  Auto result = word.get("ActiveDocument");
  EXPECT_FALSE(same(result, document));
  EXPECT_EQ(result.get("Name").str(), "Document1");
  EXPECT_EQ(result.get("Revisions").get("Count").toInt(), 2);
  EXPECT_EQ(result.get("Revisions").get("Item", 1).get("Author").str(), "Simon");
  EXPECT_EQ(document.get("Revisions").get("Count").toInt(), 0);

  document.call("Compare", named("Name", session.working("Copie.doc")), named("AuthorName", "Relecteur"),
                named("CompareTarget", 1));
  EXPECT_EQ(revisions(), (Revisions{{"Relecteur", "temps libre"}, {"Relecteur", "temps"}}));
}

TEST_F(RevisionsTest, CompareAndMergeFailAsOpenFailsAndOnAProtectedDocument) {
  EXPECT_EQ(errorOf([&] { document.call("Merge", session.working("Absente.doc")); }), 5174);
  StandInSession::writeFile(session.working("Cassée.doc"), "{");
  EXPECT_EQ(errorOf([&] { document.call("Compare", session.working("Cassée.doc")); }), 5792);
  EXPECT_EQ(errorOf([&] { document.call("Merge", ""); }), 5152);
  writeDocument("Copie.doc", R"("text": "Autre\r")");
  EXPECT_EQ(errorOf([&] { document.call("Merge", session.working("Copie.doc"), 0); }), 4608);
  document.call("Protect", 1);  // comments only
  EXPECT_EQ(errorOf([&] { document.call("Merge", session.working("Copie.doc")); }), 6124);
  EXPECT_EQ(document.get("Revisions").get("Count").toInt(), 0);
  EXPECT_EQ(word.get("Documents").get("Count").toInt(), 1);
}

}  // namespace
}  // namespace k58627::testing
