#include <gtest/gtest.h>

#include "standin/excel/WorkbookFile.h"
#include "support/TempFolder.h"

using k58627::testing::TempFolder;

using namespace k58627::standin::excel;

TEST(WorkbookFile, SaveAndReopenKeepsSheetsAndCells) {
  TempFolder folder;
  WorkbookContent workbook{
      {{"Feuil1", {{"A1", std::string("Président")}, {"B2", 1200.5}, {"AB12", 3.0}}}, {"Feuil2", {}}}};
  writeWorkbookFile(workbook, folder.file("Bureau.xls"));
  EXPECT_EQ(folder.entries(), std::vector<std::string>{"Bureau.xls"});
  EXPECT_EQ(folder.read("Bureau.xls").rfind("{\n  \"format\": \"k58627-workbook\",\n  \"version\": 1,", 0), 0u);
  EXPECT_EQ(readWorkbookFile(folder.file("Bureau.xls")), workbook);
}

TEST(WorkbookFile, MalformedWorkbooksAreRefusedNamingFileAndProblem) {
  const std::string head = R"({"format": "k58627-workbook", "version": 1, )";
  const std::pair<std::string, std::string> cases[] = {
      {"{",
       "not valid JSON: parse error at line 1, column 2: syntax error while parsing object key - unexpected end "
       "of input; expected string literal"},
      {R"({"format": "k58627-document", "version": 1, "sheets": []})",
       "format: \"k58627-document\" is not the workbook format \"k58627-workbook\""},
      {head + "\"sheets\": []}", "sheets: a workbook needs at least one sheet"},
      {head + "\"sheets\": [{\"name\": \"A\"}, {\"name\": \"a\"}]}", "sheets[1]: the sheet name \"a\" is already used"},
      {head + "\"sheets\": [{\"name\": \"A\", \"cells\": {\"b2\": 1}}]}",
       "sheets[0].cells.b2: \"b2\" is not a cell reference such as \"B3\""},
      {head + "\"sheets\": [{\"name\": \"A\", \"cells\": {\"B2\": true}}]}",
       "sheets[0].cells.B2: a cell holds a number or a string"},
  };
  TempFolder folder;
  for (const auto& [content, problem] : cases) {
    folder.write("Bureau.xls", content);
    try {
      readWorkbookFile(folder.file("Bureau.xls"));
      ADD_FAILURE() << "accepted: " << content;
    } catch (const WorkbookFileError& error) {
      EXPECT_EQ(error.kind(), WorkbookFileError::Kind::Malformed);
      EXPECT_EQ(error.problem(), problem);
      EXPECT_EQ(std::string(error.what()), folder.file("Bureau.xls") + ": " + problem);
    }
    EXPECT_EQ(folder.read("Bureau.xls"), content);
  }
}

TEST(WorkbookFile, AMissingWorkbookIsNotFound) {
  TempFolder folder;
  try {
    readWorkbookFile(folder.file("Historique.xls"));
    ADD_FAILURE() << "a missing workbook was read";
  } catch (const WorkbookFileError& error) {
    EXPECT_EQ(error.kind(), WorkbookFileError::Kind::NotFound);
    EXPECT_EQ(error.file(), folder.file("Historique.xls"));
  }
}
