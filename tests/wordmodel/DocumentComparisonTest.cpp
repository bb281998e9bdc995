// Comparing two copies of a text word by word: the differences become tracked
// revisions that turn the one into the other.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModelViews.h"
#include "standin/word/model/document/Document.h"
#include "standin/word/model/document/DocumentComparison.h"

using namespace k58627::standin::word;
using namespace k58627::standin::word::testing;

namespace {

constexpr auto kIns = RevisionKind::Insertion;
constexpr auto kDel = RevisionKind::Deletion;

TEST(DocumentComparison, DifferencesBecomeWholeWordRevisionsByTheReviser) {
  struct Case {
    const char* what;
    std::string original;
    std::string revised;
    std::vector<RevisionSeen> revisions;
  };
  const std::vector<Case> cases = {
      {"the same text", "Le mot des bénévoles.\r", "Le mot des bénévoles.\r", {}},
      {"a word added takes its blank along", "c'est simple\r", "c'est tout simple\r", {{kIns, "Simon", "tout "}}},
      {"words added at the end of a paragraph",
       "Le mot des bénévoles\r",
       "Le mot des bénévoles, relu par Simon\r",
       {{kIns, "Simon", ", relu par Simon"}}},
      {"a changed word is deleted and inserted whole",
       "les règ du forum\r",
       "les règles du forum\r",
       {{kDel, "Simon", "règ "}, {kIns, "Simon", "règles "}}},
      {"a word removed", "donner de son temps\r", "donner son temps\r", {{kDel, "Simon", "de "}}},
      {"a paragraph added", "Un.\r", "Un.\rDeux.\r", {{kIns, "Simon", "Deux.\r"}}},
      {"from nothing", "", "Texte\r", {{kIns, "Simon", "Texte\r"}}},
      {"to nothing", "Texte\r", "", {{kDel, "Simon", "Texte\r"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Document document = documentWithText(c.original);
    trackDifferences(document, c.revised, "Simon");
    EXPECT_EQ(revisionsOf(document), c.revisions);
    Document accepted = document;
    accepted.acceptAllRevisions();
    EXPECT_EQ(accepted.text(), c.revised);
    document.rejectAllRevisions();
    EXPECT_EQ(document.text(), c.original);
  }
}

TEST(DocumentComparison, RevisionsAlreadyThereStayAndItemsFollowTheText) {
  Document document = documentWithText("Nous comptons sur idées.\r");
  document.insertText(0, "Oui. ", "Marie");
  document.addBookmark("e01", {5, 9});
  trackDifferences(document, "Oui. Nous comptons sur vos idées.\r", "Simon");
  EXPECT_EQ(revisionsOf(document), (std::vector<RevisionSeen>{{kIns, "Marie", "Oui. "}, {kIns, "Simon", "vos "}}));
  EXPECT_EQ(document.text(document.findBookmark("e01")->span), "Nous");
}

}  // namespace
