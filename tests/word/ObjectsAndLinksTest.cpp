// Objects embedded or linked in the text, charts, fields and hyperlinks, as
// a learner puts them at a bookmark and as the grading reads them back.
#include "WordFixture.h"

#include <filesystem>

#include "standin/excel/WorkbookFile.h"
#include "standin/word/model/io/DocumentFormat.h"
#include "standin/word/model/json/JsonDocument.h"

namespace k58627::testing {
namespace {

constexpr const char* kPlace = R"("text": ["Le bureau\r", "Ici : \r", "Fin du texte.\r"],
  "bookmarks": [{"name": "s01", "after": "Ici : "}, {"name": "_Croissance_constatée", "find": "Fin"}])";

class ObjectsTest : public WordTest {
 protected:
  ObjectsTest() {
    StandInSession::writeFile(
        session.working("Bureau.xls"),
        R"({"format": "k58627-workbook", "version": 1, "sheets": [{"name": "Feuil1", "cells": {}}]})");
    document = open(writeDocument("Association.doc", kPlace));
  }
  Auto s01() const { return word.get("ActiveDocument").get("Bookmarks").get("Item", "s01").get("Range"); }
  std::vector<std::string> codesAt(const Auto& range) const {
    std::vector<std::string> codes;
    int32_t n = range.get("Fields").get("Count").toInt();
    for (int32_t i = 1; i <= n; ++i) codes.push_back(range.get("Fields").get("Item", i).get("Code").get("Text").str());
    return codes;
  }
  Auto document;
};

TEST_F(ObjectsTest, AnEmbeddedWorksheetAtABookmarkHasTheApplicationsCode) {
  s01()
      .get("InlineShapes")
      .call("AddOLEObject", named("FileName", session.working("Bureau.xls")), named("LinkToFile", false));
  EXPECT_EQ(codesAt(s01()), (std::vector<std::string>{" EMBED Excel.Sheet.8  "}));
  Auto field = s01().get("Fields").get("Item", 1);
  EXPECT_TRUE(field.get("LinkFormat").isNothing());
  EXPECT_TRUE(same(field, document.get("Fields").get("Item", 1)));
}

TEST_F(ObjectsTest, ALinkedWorksheetNamesItsFileAndFolderAndSurvivesSaving) {
  document.get("InlineShapes")
      .call("AddOLEObject", named("ClassType", "Excel.Sheet.8"), named("FileName", session.working("Bureau.xls")),
            named("LinkToFile", true), named("Range", s01()));
  std::vector<std::string> codes = codesAt(s01());
  ASSERT_EQ(codes.size(), 1u);
  EXPECT_EQ(codes[0].substr(0, 20), " LINK Excel.Sheet.8 ");
  Auto link = s01().get("Fields").get("Item", 1).get("LinkFormat");
  EXPECT_EQ(link.get("SourceName").str(), "Bureau.xls");
  EXPECT_EQ(link.get("SourcePath").str(), session.root + "Travail");

  document.call("Close", named("SaveChanges", -1));
  open(session.working("Association.doc"));
  EXPECT_EQ(codesAt(s01()), codes);
  EXPECT_EQ(s01().get("Fields").get("Item", 1).get("LinkFormat").get("SourceName").str(), "Bureau.xls");
  EXPECT_EQ(s01().get("InlineShapes").get("Item", 1).get("Type").toInt(), 2);
}

TEST_F(ObjectsTest, AChartAfterTheBookmarkIsInTheRangeToTheEndOfTheDocument) {
  Auto end = document.call("Range", s01().get("End").toInt() + 3, s01().get("End").toInt() + 3);
  end.get("InlineShapes").call("AddOLEObject", named("ClassType", "MSGraph.Chart.8"));
  Auto range = document.call("Range", s01().get("Start").toInt(), document.call("Range").get("End").toInt());
  std::vector<std::string> codes = codesAt(range);
  ASSERT_EQ(codes.size(), 1u);
  EXPECT_EQ(codes[0].substr(0, 23), " EMBED MSGraph.Chart.8 ");
  EXPECT_EQ(codesAt(s01()).size(), 0u);  // after the bookmark, not in it
  EXPECT_EQ(document.call("Range", 0, 2).get("Fields").get("Count").toInt(), 0);
}

TEST_F(ObjectsTest, FieldsAddedWithACodeAndMissingFilesRefused) {
  document.get("Fields").call("Add", document.call("Range", 0, 0), -1, "DATE");
  EXPECT_EQ(document.get("Fields").get("Item", 1).get("Code").get("Text").str(), " DATE ");
  EXPECT_EQ(errorOf([&] {
              s01()
                  .get("InlineShapes")
                  .call("AddOLEObject", named("FileName", session.working("Absent.xls")), named("LinkToFile", true));
            }),
            5174);
  EXPECT_EQ(expectFailure([&] { document.get("Fields").get("Item", 2); }).number(), 5941);
}

TEST_F(ObjectsTest, AHyperlinkToAPlaceOfTheDocumentIsReadFromTheBookmarksRange) {
  document.get("Hyperlinks")
      .call("Add", named("Anchor", s01()), named("Address", ""), named("SubAddress", "_Croissance_constatée"),
            named("TextToDisplay", "voir plus bas"));
  Auto links = s01().get("Hyperlinks");
  ASSERT_EQ(links.get("Count").toInt16(), 1);
  EXPECT_EQ(links.get("Item", 1).get("SubAddress").str(), "_Croissance_constatée");
  EXPECT_EQ(s01().get("Text").str(), "voir plus bas");

  document.get("Hyperlinks").call("Add", document.call("Range", 0, 2), "http://www.example.org/");
  EXPECT_EQ(document.get("Hyperlinks").get("Count").toInt(), 2);
  EXPECT_EQ(s01().get("Hyperlinks").get("Count").toInt(), 1);
  document.call("Save");
  document.call("Close");
  Auto reopened = open(session.working("Association.doc"));
  EXPECT_EQ(s01().get("Hyperlinks").get("Item", 1).get("SubAddress").str(), "_Croissance_constatée");
  EXPECT_EQ(reopened.get("Hyperlinks").get("Item", 1).get("Address").str(), "http://www.example.org/");
}

TEST_F(ObjectsTest, ALinkFieldTakesItsSourceFromTheFileItsCodeNames) {
  const std::string file = session.working("Bureau.xls");
  struct Case {
    const char* what;
    int32_t type;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"a LINK field, as Insert > Field makes it", 56, "Excel.Sheet.8 \"" + file + "\" \"Feuil1!L1C1:L4C3\" \\a \\p"},
      {"the whole code in an empty field", -1, "LINK Excel.Sheet.8 \"" + file + "\" \"\" \\a \\p"},
      {"an EMBED field that names its file", 58, "Excel.Sheet.8 \"" + file + "\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Auto field = document.get("Fields").call("Add", s01(), c.type, c.text);
    Auto link = field.get("LinkFormat");
    ASSERT_FALSE(link.isNothing());
    EXPECT_EQ(link.get("SourceName").str(), "Bureau.xls");
    EXPECT_EQ(link.get("SourcePath").str(), session.root + "Travail");
    EXPECT_EQ(link.get("SourceFullName").str(), file);
    EXPECT_EQ(s01().get("InlineShapes").get("Item", 1).get("Type").toInt(), 2);  // a linked object
    field.call("Delete");
  }
  // A name without folder has no path; fields that name no file have no link.
  EXPECT_EQ(document.get("Fields")
                .call("Add", s01(), 56, "Excel.Sheet.8 Bureau.xls")
                .get("LinkFormat")
                .get("SourcePath")
                .str(),
            "");
  EXPECT_TRUE(document.get("Fields").call("Add", s01(), 58, "MSGraph.Chart.8 \\s").get("LinkFormat").isNothing());
  EXPECT_TRUE(document.get("Fields").call("Add", s01(), 31, "").get("LinkFormat").isNothing());
}

TEST_F(ObjectsTest, ALinkFieldOfAFileWithoutAnExplicitSourceReadsItFromItsCode) {
  Auto linked = open(writeDocument("Lien.doc", R"("text": "Tableau \uFFFC\r",
    "fields": [{"code": " LINK Excel.Sheet.8 \"/ailleurs/Budget.xls\" \"\" \\a \\p ", "find": "\uFFFC"}])"));
  Auto link = linked.get("Fields").get("Item", 1).get("LinkFormat");
  EXPECT_EQ(link.get("SourceName").str(), "Budget.xls");
  EXPECT_EQ(link.get("SourcePath").str(), "/ailleurs");
  // An explicit source still wins over the code.
  Auto explicitLink = open(writeDocument("Explicite.doc", R"("text": "Tableau \uFFFC\r",
    "fields": [{"code": " LINK Excel.Sheet.8 \"/ailleurs/Budget.xls\" ", "find": "\uFFFC",
                "link": {"sourceName": "Bureau.xls", "sourcePath": "/ici"}}])"));
  EXPECT_EQ(explicitLink.get("Fields").get("Item", 1).get("LinkFormat").get("SourceName").str(), "Bureau.xls");
}

TEST_F(ObjectsTest, AFileThatIsNoWorkbookIsRefusedNamingTheFile) {
  const std::string file = session.working("Bureau.xls");
  StandInSession::writeFile(file, "\x3f\x12 pas un classeur");
  for (bool linkToFile : {false, true}) {
    SCOPED_TRACE(linkToFile);
    AutomationError failure = expectFailure([&] {
      s01()
          .get("InlineShapes")
          .call("AddOLEObject", named("ClassType", "Excel.Sheet.8"), named("FileName", file),
                named("LinkToFile", linkToFile));
    });
    EXPECT_EQ(failure.number(), 5792);
    EXPECT_EQ(failure.source(), "Microsoft Word");
    EXPECT_NE(failure.description().find(file + ": not valid JSON"), std::string::npos) << failure.description();
    EXPECT_EQ(document.get("Fields").get("Count").toInt(), 0);
    EXPECT_TRUE(document.get("Saved").toBool());
  }
}

TEST_F(ObjectsTest, AnEmbeddedWorksheetKeepsItsOwnCopyOfTheWorkbook) {
  const std::string file = session.working("Bureau.xls");
  StandInSession::writeFile(file, R"({"format": "k58627-workbook", "version": 1,
    "sheets": [{"name": "Feuil1", "cells": {"A1": "Présidente", "B1": 1200.5}}]})");
  s01().get("InlineShapes").call("AddOLEObject", named("FileName", file));
  document.call("Close", named("SaveChanges", -1));
  std::filesystem::remove(file);

  // Opened and saved again without the workbook, the document still holds the sheet.
  Auto reopened = open(session.working("Association.doc"));
  EXPECT_EQ(codesAt(s01()), (std::vector<std::string>{" EMBED Excel.Sheet.8  "}));
  reopened.get("Content").call("InsertAfter", "Suite.\r");
  reopened.call("Close", named("SaveChanges", -1));
  const standin::word::Document saved = standin::word::readDocumentFile(session.working("Association.doc"));
  ASSERT_EQ(saved.fields().size(), 1u);
  ASSERT_TRUE(saved.fields()[0].objectContent);
  const standin::excel::WorkbookContent sheet = standin::excel::parseWorkbook(*saved.fields()[0].objectContent, "");
  ASSERT_EQ(sheet.sheets.size(), 1u);
  EXPECT_EQ(std::get<std::string>(sheet.sheets[0].cells.at("A1")), "Présidente");
  EXPECT_EQ(std::get<double>(sheet.sheets[0].cells.at("B1")), 1200.5);
}

TEST_F(ObjectsTest, AHyperlinkFieldIsAHyperlinkOfTheDocumentAndOfItsRange) {
  Auto field = document.get("Fields").call("Add", named("Range", s01()), named("Type", 88),
                                           named("Text", "\\l \"_Croissance_constatée\""));
  EXPECT_EQ(field.get("Code").get("Text").str(), " HYPERLINK \\l \"_Croissance_constatée\" ");
  Auto links = s01().get("Hyperlinks");
  ASSERT_EQ(links.get("Count").toInt(), 1);
  Auto link = links.get("Item", 1);
  EXPECT_EQ(link.get("SubAddress").str(), "_Croissance_constatée");
  EXPECT_EQ(link.get("Address").str(), "");
  EXPECT_EQ(link.get("TextToDisplay").str(), "_Croissance_constatée");
  EXPECT_TRUE(same(link, document.get("Hyperlinks").get("Item", 1)));

  // An address and a place, from a code typed whole; the link follows the field when text comes before it.
  Auto other = document.get("Fields").call("Add", document.call("Range", 0, 0), -1,
                                           "HYPERLINK \"http://www.example.org/\" \\l \"haut\" \\o \"Aide\"");
  ASSERT_EQ(document.get("Hyperlinks").get("Count").toInt(), 2);
  Auto first = document.get("Hyperlinks").get("Item", 1);
  EXPECT_EQ(first.get("Address").str(), "http://www.example.org/");
  EXPECT_EQ(first.get("SubAddress").str(), "haut");
  document.call("Range", 0, 0).call("InsertBefore", "Voir : ");
  EXPECT_EQ(first.get("Range").get("Text").str(), "http://www.example.org/");
  EXPECT_EQ(other.get("Result").get("Text").str(), "http://www.example.org/");

  // Changing the link's place rewrites the field's code.
  first.put("SubAddress", "bas");
  EXPECT_EQ(other.get("Code").get("Text").str(), " HYPERLINK \"http://www.example.org/\" \\l \"bas\" ");
}

TEST_F(ObjectsTest, DeletingAHyperlinkFieldsLinkDeletesTheFieldAndDeletingTheFieldTheLink) {
  document.get("Fields").call("Add", s01(), 88, "\\l \"_Croissance_constatée\"");
  document.get("Fields").call("Add", document.call("Range", 0, 0), 88, "\"http://www.example.org/\"");
  ASSERT_EQ(document.get("Hyperlinks").get("Count").toInt(), 2);
  s01().get("Hyperlinks").get("Item", 1).call("Delete");
  EXPECT_EQ(document.get("Hyperlinks").get("Count").toInt(), 1);
  EXPECT_EQ(document.get("Fields").get("Count").toInt(), 1);
  EXPECT_EQ(s01().get("Text").str(), "_Croissance_constatée");  // the text stays
  document.get("Fields").get("Item", 1).call("Delete");
  EXPECT_EQ(document.get("Hyperlinks").get("Count").toInt(), 0);
  // A field given another code is no link any more.
  Auto field = document.get("Fields").call("Add", s01(), 88, "\\l \"x\"");
  field.get("Code").put("Text", " PAGE ");
  EXPECT_EQ(document.get("Hyperlinks").get("Count").toInt(), 0);
}

TEST_F(ObjectsTest, AHyperlinkFieldInAFileIsReadAsAHyperlinkAndNotWrittenTwice) {
  const std::string path = writeDocument("Lien.doc", R"("text": "Voir plus bas\r",
    "fields": [{"code": " HYPERLINK \\l \"_Croissance_constatée\" ", "find": "plus bas"}])");
  Auto linked = open(path);
  ASSERT_EQ(linked.get("Hyperlinks").get("Count").toInt(), 1);
  EXPECT_EQ(linked.get("Hyperlinks").get("Item", 1).get("TextToDisplay").str(), "plus bas");
  linked.call("Close", named("SaveChanges", -1));
  const standin::word::Document saved = standin::word::readDocumentFile(path);
  EXPECT_EQ(saved.fields().size(), 1u);
  EXPECT_EQ(saved.hyperlinks().size(), 1u);
  EXPECT_EQ(StandInSession::readFile(path).find("\"subAddress\""), std::string::npos);
}

}  // namespace
}  // namespace k58627::testing
