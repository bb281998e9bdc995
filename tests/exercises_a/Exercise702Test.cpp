// Exercise 702: the worksheet of "Bureau.xls" embedded or linked at the
// bookmark "s01" of "Association.doc", graded through the module.

#include <gtest/gtest.h>

#include "ExerciseFixture.h"
#include "Learner.h"

using namespace k58627;
using namespace k58627::testing;

namespace {

class Exercise702 : public ExerciseTest {
 protected:
  void SetUp() override { start(702); }
  // The working folder as a link's SourcePath gives it: no final separator.
  std::string workingFolderPath() const {
    return session.workingFolder.substr(0, session.workingFolder.size() - 1);
  }
  LinkSource linkTo(const std::string& name, const std::string& path) const { return LinkSource{name, path}; }
  void link(const std::string& name, const std::string& path) {
    insertObjectAtBookmark(activeModel(), "s01", linkedWorksheetCode(path + "/" + name), linkTo(name, path));
  }
};

}  // namespace

TEST_F(Exercise702, PrepareOpensTheDocumentAtTheStartOfTheLineOfTheBookmark) {
  EXPECT_EQ(activeName(), "Association.doc");
  EXPECT_TRUE(session.exists(session.working("Bureau.xls")));
  const auto steps = session.trace({"Open", "Activate", "GoTo", "HomeKey"});
  const std::vector<std::string> expected = {
      "Documents.Open(\"" + session.working("Association.doc") + "\") -> ok",
      "Document.Activate() -> ok",
      "Selection.GoTo(What:=-1, Name:=\"s01\") -> ok",
      "Selection.HomeKey(Unit:=5) -> ok",
  };
  ASSERT_GE(steps.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(steps.begin(), steps.begin() + expected.size()), expected);
  // s01 starts its line: the insertion point is there.
  const Span s01 = bookmarkSpan(activeModel(), "s01");
  EXPECT_EQ(activeModel().selection, (Span{s01.start, s01.start}));
}

TEST_F(Exercise702, UntouchedDocumentHasNoWorksheet) { EXPECT_EQ(check(), letter("A")); }

TEST_F(Exercise702, EmbeddedWorksheetIsRight) {
  insertObjectAtBookmark(activeModel(), "s01", kEmbeddedWorksheet);
  EXPECT_EQ(check(), right());
}

TEST_F(Exercise702, WorksheetLinkedToTheWorkbookOfTheWorkingFolderIsRight) {
  link("Bureau.xls", workingFolderPath());
  EXPECT_EQ(check(), right());
}

TEST_F(Exercise702, VerdictOfEachPlacedObject) {
  struct Case {
    const char* what;
    std::function<void(Exercise702&)> place;
    Verdict verdict;
  };
  const std::string tmp = "/tmp";
  const std::vector<Case> cases = {
      {"an embedded code without its second trailing blank",
       [](Exercise702& t) { insertObjectAtBookmark(t.activeModel(), "s01", " EMBED Excel.Sheet.8 "); }, letter("A")},
      {"an embedded code in another case",
       [](Exercise702& t) { insertObjectAtBookmark(t.activeModel(), "s01", " EMBED excel.Sheet.8  "); }, letter("A")},
      {"a chart, which is no worksheet",
       [](Exercise702& t) { insertObjectAtBookmark(t.activeModel(), "s01", kEmbeddedChart); }, letter("A")},
      {"a worksheet outside the bookmark",
       [](Exercise702& t) { insertObject(t.activeModel(), 0, kEmbeddedWorksheet); }, letter("A")},
      {"two embedded worksheets",
       [](Exercise702& t) {
         insertObjectAtBookmark(t.activeModel(), "s01", kEmbeddedWorksheet);
         insertObjectAtBookmark(t.activeModel(), "s01", kEmbeddedWorksheet);
       },
       letter("B")},
      {"one embedded and one linked worksheet",
       [](Exercise702& t) {
         insertObjectAtBookmark(t.activeModel(), "s01", kEmbeddedWorksheet);
         t.link("Bureau.xls", t.workingFolderPath());
       },
       letter("B")},
      {"a worksheet beside a date field, which does not count",
       [](Exercise702& t) {
         insertObjectAtBookmark(t.activeModel(), "s01", " DATE \\@ \"dd/MM/yyyy\" ");
         insertObjectAtBookmark(t.activeModel(), "s01", kEmbeddedWorksheet);
       },
       right()},
      {"a link to another workbook", [](Exercise702& t) { t.link("Budget.xls", t.workingFolderPath()); },
       letter("C")},
      {"a link to the workbook's name in lower case",
       [](Exercise702& t) { t.link("bureau.xls", t.workingFolderPath()); }, letter("C")},
      {"a link to the workbook in another folder", [tmp](Exercise702& t) { t.link("Bureau.xls", tmp); },
       letter("D")},
      {"a link whose path keeps the final separator",
       [](Exercise702& t) { t.link("Bureau.xls", t.session.workingFolder); }, letter("D")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    start(702);
    c.place(*this);
    EXPECT_EQ(check(), c.verdict);
  }
}

TEST_F(Exercise702, TheFirstLetterStaysOnceTheWorkIsRight) {
  EXPECT_EQ(check(), letter("A"));
  insertObjectAtBookmark(activeModel(), "s01", kEmbeddedWorksheet);
  EXPECT_EQ(check(), letter("A"));
}

TEST_F(Exercise702, ThePreCheckInterceptsAMissingOrInactiveDocument) {
  struct Case {
    const char* what;
    std::function<void(Exercise702&)> spoil;
    Verdict verdict;
  };
  const std::vector<Case> cases = {
      {"document closed", [](Exercise702& t) { t.documents().get("Item", "Association.doc").call("Close", int32_t(0)); },
       general("C")},
      {"another document active", [](Exercise702& t) { t.documents().call("Add"); }, general("A")},
      {"bookmark s01 deleted",
       [](Exercise702& t) { t.activeDocument().get("Bookmarks").get("Item", "s01").call("Delete"); }, general("D")},
      {"bookmark e01 deleted",
       [](Exercise702& t) { t.activeDocument().get("Bookmarks").get("Item", "e01").call("Delete"); }, general("D")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    start(702);
    c.spoil(*this);
    EXPECT_EQ(check(), c.verdict);
  }
}

TEST(Question0702Alone, AMissingBookmarkIsReportedAndLeavesNoLetter) {
  StandInSession session;
  DirectQuestion direct(session, 702);
  direct.word().get("ActiveDocument").get("Bookmarks").get("Item", "s01").call("Delete");
  const auto failure = failureOf([&] { direct.question->TestePoint(); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->source().rfind(sourceFrom("Question0702", "TestePoint"), 0), 0u) << failure->source();
  EXPECT_EQ(direct.question->GetCauseErreur(), "");
}

TEST(Question0702Alone, AClosedDocumentIsReported) {
  StandInSession session;
  DirectQuestion direct(session, 702);
  direct.word().get("Documents").get("Item", "Association.doc").call("Close", int32_t(0));
  const auto failure = failureOf([&] { direct.question->TestePoint(); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->source().rfind(sourceFrom("Question0702", "TestePoint"), 0), 0u) << failure->source();
}

TEST(Question0702Alone, AMissingDocumentFailsPrepareAndTheSpreadsheetIsNotAsked) {
  StandInSession session;
  auto question = CreeQuestion(702, session.desktop);
  DispatchPtr application = session.desktop->CreateObject(standin::word::kWordClassName);
  session.clearTrace();
  const auto failure = failureOf([&] { question->Prepare(application, session.workingFolder, Variant::missing()); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->source().rfind(sourceFrom("Question0702", "Prepare"), 0), 0u) << failure->source();
  EXPECT_TRUE(session.trace({"GoTo", "Workbooks"}).empty());
}
