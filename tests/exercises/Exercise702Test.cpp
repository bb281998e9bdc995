// Exercise 702: the worksheet of "Bureau.xls" embedded or linked at the
// bookmark "s01" of "Association.doc", graded through the module.

#include <gtest/gtest.h>

#include <filesystem>

#include "standin/excel/ExcelApplication.h"
#include "support/ExerciseFixture.h"

using namespace k58627;
using namespace k58627::testing;

namespace {

class Exercise702 : public ExerciseTest {
 public:
  void SetUp() override { start(702); }
  Auto s01() const { return bookmarkStart(activeDocument(), "s01"); }
  void embed(const std::string& file) { insertObjectFromFile(activeDocument(), s01(), file, false); }
  void link(const std::string& file) { insertObjectFromFile(activeDocument(), s01(), file, true); }
  // A copy of the delivered workbook elsewhere, under another name or folder.
  std::string copyOfWorkbook(const std::string& path) const {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::filesystem::copy_file(StandInSession::courseFolder() + "05862702.xls", path);
    return path;
  }
};

}  // namespace

TEST_F(Exercise702, PrepareOpensTheDocumentAtTheStartOfTheLineOfTheBookmark) {
  EXPECT_EQ(activeName(), "Association.doc");
  EXPECT_TRUE(session.exists(session.working("Bureau.xls")));
  const std::vector<std::string> expected = {
      "Documents.Open(\"" + session.working("Association.doc") + "\") -> ok",
      "Documents.Item(\"Association.doc\") -> ok",
      "Document.Activate() -> ok",
      "Selection.GoTo(What:=-1, Name:=\"s01\") -> ok",
      "Selection.HomeKey(Unit:=5) -> ok",
  };
  const auto steps = session.trace({"Open", "Item", "Activate", "GoTo", "HomeKey"});
  auto first = std::find(steps.begin(), steps.end(), expected.front());
  ASSERT_NE(first, steps.end());
  ASSERT_GE(steps.end() - first, std::ptrdiff_t(expected.size()));
  EXPECT_EQ(std::vector<std::string>(first, first + expected.size()), expected);
  // s01 starts its line: the insertion point is there.
  const Span start = bookmarkSpan(activeModel(), "s01");
  EXPECT_EQ(activeModel().selection, (Span{start.start, start.start}));
}

TEST_F(Exercise702, UntouchedDocumentHasNoWorksheet) { EXPECT_EQ(check(), letter("A")); }

TEST_F(Exercise702, EmbeddedWorksheetIsRight) {
  embed(session.working("Bureau.xls"));
  EXPECT_EQ(check(), right());
}

TEST_F(Exercise702, WorksheetLinkedToTheWorkbookOfTheWorkingFolderIsRight) {
  link(session.working("Bureau.xls"));
  EXPECT_EQ(activeDocument()
                    .get("Bookmarks")
                    .get("Item", "s01")
                    .get("Range")
                    .get("Fields")
                    .get("Item", int32_t(1))
                    .get("LinkFormat")
                    .get("SourcePath")
                    .str() +
                "/",
            session.workingFolder);
  EXPECT_EQ(check(), right());
}

TEST_F(Exercise702, VerdictOfEachPlacedObject) {
  struct Case {
    const char* what;
    std::function<void(Exercise702&)> place;
    Verdict verdict;
  };
  const std::vector<Case> cases = {
      {"an embedded code without its second trailing blank",
       [](Exercise702& t) {
         insertFieldCode(t.activeModel(), bookmarkSpan(t.activeModel(), "s01").start, " EMBED Excel.Sheet.8 ");
       },
       letter("A")},
      {"a chart, which is no worksheet", [](Exercise702& t) { insertChart(t.activeDocument(), t.s01()); }, letter("A")},
      {"a worksheet outside the bookmark",
       [](Exercise702& t) {
         insertObjectFromFile(t.activeDocument(), pointAt(t.activeDocument(), 0), t.session.working("Bureau.xls"),
                              false);
       },
       letter("A")},
      {"an embedded worksheet of another workbook",
       [](Exercise702& t) { t.embed(t.copyOfWorkbook(t.session.root + "Budget.xls")); }, right()},
      {"a worksheet beside a date field, which does not count",
       [](Exercise702& t) {
         t.activeDocument().get("Fields").call("Add", named("Range", t.s01().value()), named("Type", int32_t(31)));
         t.embed(t.session.working("Bureau.xls"));
       },
       right()},
      {"two embedded worksheets",
       [](Exercise702& t) {
         t.embed(t.session.working("Bureau.xls"));
         t.embed(t.session.working("Bureau.xls"));
       },
       letter("B")},
      {"one embedded and one linked worksheet",
       [](Exercise702& t) {
         t.embed(t.session.working("Bureau.xls"));
         t.link(t.session.working("Bureau.xls"));
       },
       letter("B")},
      {"a link to another workbook", [](Exercise702& t) { t.link(t.copyOfWorkbook(t.session.working("Budget.xls"))); },
       letter("C")},
      {"a link to the workbook's name in lower case",
       [](Exercise702& t) { t.link(t.copyOfWorkbook(t.session.root + "Copies/bureau.xls")); }, letter("C")},
      {"a link to the workbook in another folder",
       [](Exercise702& t) { t.link(t.copyOfWorkbook(t.session.root + "Copies/Bureau.xls")); }, letter("D")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(session.root + "Copies");
    std::filesystem::remove(session.root + "Budget.xls");
    start(702);
    c.place(*this);
    EXPECT_EQ(check(), c.verdict);
  }
}

TEST_F(Exercise702, TheFirstLetterStaysOnceTheWorkIsRight) {
  EXPECT_EQ(check(), letter("A"));
  embed(session.working("Bureau.xls"));
  EXPECT_EQ(check(), letter("A"));
}

TEST_F(Exercise702, TheWorkbookIsClosedInARunningSpreadsheetWhichIsLeftRunning) {
  auto excel = standin::excel::ExcelApplication::start(session.desktop);
  auto workbook = excel->openWorkbook(session.working("Bureau.xls"));
  ASSERT_EQ(excel->workbooks().size(), 1u);

  start(702);
  EXPECT_TRUE(excel->workbooks().empty());
  EXPECT_EQ(session.trace({"Close"}).back(), "Workbook.Close(True, Missing, Missing, 1033) -> ok");

  excel->openWorkbook(session.working("Bureau.xls"));
  host.fermer();
  EXPECT_TRUE(excel->workbooks().empty());
  EXPECT_FALSE(excel->ended());
  EXPECT_EQ(session.desktop->runningObjects(standin::excel::kExcelClassName).size(), 1u);
}

TEST_F(Exercise702, NoSpreadsheetIsStartedWhenNoneRuns) {
  host.fermer();
  start(702);
  host.fermer();
  EXPECT_TRUE(session.desktop->runningObjects(standin::excel::kExcelClassName).empty());
  EXPECT_TRUE(session.trace({"Workbooks"}).empty());
}

TEST(Question0702Alone, AClosedDocumentIsReported) {
  StandInSession session;
  DirectQuestion direct(session, 702);
  direct.prepare();
  direct.word().get("Documents").get("Item", "Association.doc").call("Close", int32_t(0));
  const auto failure = failureOf([&] { direct.question->TestePoint(); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->source().rfind(sourceOf("Question0702", "TestePoint"), 0), 0u) << failure->source();
}

TEST(Question0702Alone, AMissingDocumentFailsPrepareAndTheSpreadsheetIsNotAsked) {
  StandInSession session;
  auto excel = standin::excel::ExcelApplication::start(session.desktop);
  auto question = CreeQuestion(702, session.desktop);
  DispatchPtr application = session.desktop->CreateObject(standin::word::kWordClassName);
  session.clearTrace();
  const auto failure = failureOf([&] { question->Prepare(application, session.workingFolder, Variant::missing()); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->source().rfind(sourceOf("Question0702", "Prepare"), 0), 0u) << failure->source();
  EXPECT_TRUE(session.trace({"GoTo", "Workbooks"}).empty());
}
