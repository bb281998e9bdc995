// Exercise 703: a chart object at or after the bookmark "s01" of
// "Association.doc", graded through the module.

#include <gtest/gtest.h>

#include <filesystem>

#include "standin/excel/ExcelApplication.h"
#include "support/ExerciseFixture.h"

using namespace k58627;
using namespace k58627::testing;

namespace {

class Exercise703 : public ExerciseTest {
 public:
  void SetUp() override { start(703); }
  Position s01() const { return bookmarkSpan(activeModel(), "s01").start; }
  // Before the last paragraph mark.
  Position endOfText() const { return activeModel().model().length() - 1; }
  void chartAt(Position at) { insertChart(activeDocument(), pointAt(activeDocument(), at)); }
};

}  // namespace

TEST_F(Exercise703, PrepareOpensTheDocumentAtTheStartOfTheLineOfTheBookmark) {
  EXPECT_EQ(activeName(), "Association.doc");
  EXPECT_TRUE(session.exists(session.working("Historique.xls")));
  const std::vector<std::string> expected = {
      "Selection.GoTo(What:=-1, Name:=\"s01\") -> ok",
      "Selection.HomeKey(Unit:=5) -> ok",
  };
  const auto steps = session.trace({"GoTo", "HomeKey"});
  ASSERT_GE(steps.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(steps.begin(), steps.begin() + 2), expected);
  EXPECT_EQ(activeModel().selection, (Span{s01(), s01()}));
}

TEST_F(Exercise703, UntouchedDocumentHasNoChart) { EXPECT_EQ(check(), letter("A")); }

TEST_F(Exercise703, ChartAtTheBookmarkIsRight) {
  chartAt(s01());
  EXPECT_EQ(check(), right());
}

TEST_F(Exercise703, VerdictOfEachPlacedChart) {
  struct Case {
    const char* what;
    std::function<void(Exercise703&)> place;
    Verdict verdict;
  };
  const std::vector<Case> cases = {
      {"a chart at the end of the document", [](Exercise703& t) { t.chartAt(t.endOfText()); }, right()},
      {"a chart code with no switch after it",
       [](Exercise703& t) { insertFieldCode(t.activeModel(), t.s01(), " EMBED MSGraph.Chart.8 "); }, right()},
      {"a chart above the bookmark only", [](Exercise703& t) { t.chartAt(t.s01() - 1); }, letter("A")},
      {"a worksheet in place of a chart",
       [](Exercise703& t) {
         insertObjectFromFile(t.activeDocument(), pointAt(t.activeDocument(), t.s01()),
                              t.session.working("Historique.xls"), false);
       },
       letter("A")},
      {"a chart code without its trailing blank",
       [](Exercise703& t) { insertFieldCode(t.activeModel(), t.s01(), " EMBED MSGraph.Chart.8"); }, letter("A")},
      {"two charts after the bookmark",
       [](Exercise703& t) {
         t.chartAt(t.endOfText());
         t.chartAt(t.s01());
       },
       letter("B")},
      {"one chart above and one below the bookmark",
       [](Exercise703& t) {
         t.chartAt(t.s01());
         t.chartAt(0);
       },
       right()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    start(703);
    c.place(*this);
    EXPECT_EQ(check(), c.verdict);
  }
}

TEST_F(Exercise703, TheWorkbookIsClosedInARunningSpreadsheetWhichIsLeftRunning) {
  auto excel = standin::excel::ExcelApplication::start(session.desktop);
  excel->openWorkbook(session.working("Historique.xls"));

  start(703);
  EXPECT_TRUE(excel->workbooks().empty());
  EXPECT_EQ(session.trace({"Close"}).back(), "Workbook.Close(True, Missing, Missing, 1033) -> ok");

  excel->openWorkbook(session.working("Historique.xls"));
  host.fermer();
  EXPECT_TRUE(excel->workbooks().empty());
  EXPECT_FALSE(excel->ended());
}

TEST_F(Exercise703, AnotherWorkbookOfTheRunningSpreadsheetStaysOpen) {
  auto excel = standin::excel::ExcelApplication::start(session.desktop);
  std::filesystem::copy_file(StandInSession::courseFolder() + "05862702.xls", session.root + "Bureau.xls");
  excel->openWorkbook(session.root + "Bureau.xls");
  start(703);
  host.fermer();
  ASSERT_EQ(excel->workbooks().size(), 1u);
  EXPECT_EQ(excel->workbooks().front()->name(), "Bureau.xls");
}

TEST_F(Exercise703, NoSpreadsheetIsStartedWhenNoneRuns) {
  host.fermer();
  EXPECT_TRUE(session.desktop->runningObjects(standin::excel::kExcelClassName).empty());
  EXPECT_TRUE(session.trace({"Workbooks"}).empty());
}

