// Exercise 704: a hyperlink in the passage of the bookmark "s01" to the place
// "_Croissance_constatée" of "Association.doc", graded through the module.

#include <gtest/gtest.h>

#include "support/ExerciseFixture.h"

using namespace k58627;
using namespace k58627::testing;

namespace {

constexpr const char* kPlace = "_Croissance_constatée";

class Exercise704 : public ExerciseTest {
 public:
  void SetUp() override { start(704); }
  // The range of the first occurrence of the text.
  Auto passage(const std::string& text) const {
    const Span span = textSpan(activeModel(), text);
    return activeDocument().call("Range", int32_t(span.start), int32_t(span.end));
  }
};

}  // namespace

TEST_F(Exercise704, TheCourseDocumentHasThePassageAndThePlace) {
  EXPECT_EQ(activeName(), "Association.doc");
  EXPECT_TRUE(activeDocument().get("Bookmarks").call("Exists", kPlace).toBool());
  EXPECT_EQ(activeDocument().get("Bookmarks").get("Item", "s01").get("Range").get("Hyperlinks").get("Count").toInt(),
            0);
}

TEST_F(Exercise704, UntouchedPassageHasNoHyperlink) { EXPECT_EQ(check(), letter("A")); }

TEST_F(Exercise704, HyperlinkToThePlaceIsRight) {
  addHyperlink(activeDocument(), passage("la croissance constatée"), "", kPlace);
  EXPECT_EQ(check(), right());
}

TEST_F(Exercise704, VerdictOfEachHyperlink) {
  struct Case {
    const char* what;
    std::function<void(Exercise704&)> link;
    Verdict verdict;
  };
  const std::vector<Case> cases = {
      {"an outside address only",
       [](Exercise704& t) {
         addHyperlink(t.activeDocument(), t.passage("la croissance constatée"), "http://www.example.org/", "");
       },
       letter("B")},
      {"the place in another case",
       [](Exercise704& t) {
         addHyperlink(t.activeDocument(), t.passage("la croissance constatée"), "", "_croissance_constatée");
       },
       letter("B")},
      {"the place without its accent",
       [](Exercise704& t) {
         addHyperlink(t.activeDocument(), t.passage("la croissance constatée"), "", "_Croissance_constatee");
       },
       letter("B")},
      {"the place linked outside the passage",
       [](Exercise704& t) { addHyperlink(t.activeDocument(), t.passage("Rapport moral"), "", kPlace); }, letter("A")},
      {"the place as the second of two hyperlinks",
       [](Exercise704& t) {
         addHyperlink(t.activeDocument(), t.passage("reportez-vous"), "http://www.example.org/", "");
         addHyperlink(t.activeDocument(), t.passage("la croissance constatée"), "", kPlace);
       },
       right()},
      {"the place as the first of two hyperlinks",
       [](Exercise704& t) {
         addHyperlink(t.activeDocument(), t.passage("reportez-vous"), "", kPlace);
         addHyperlink(t.activeDocument(), t.passage("la croissance constatée"), "", "s01");
       },
       right()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    start(704);
    c.link(*this);
    EXPECT_EQ(check(), c.verdict);
  }
}

TEST_F(Exercise704, EveryHyperlinkIsReadEvenAfterAMatch) {
  addHyperlink(activeDocument(), passage("reportez-vous"), "", kPlace);
  addHyperlink(activeDocument(), passage("la croissance constatée"), "http://www.example.org/", "");
  session.clearTrace();
  EXPECT_EQ(check(), right());
  EXPECT_EQ(session.trace({"SubAddress"}).size(), 2u);
}

