// The spreadsheet application: started by class name, it is the running
// instance; its workbooks are opened, found by name and closed.
#include <gtest/gtest.h>

#include "WordFixture.h"
#include "standin/excel/ExcelApplication.h"

namespace k58627::testing {
namespace {

constexpr const char* kWorkbook =
    R"({"format": "k58627-workbook", "version": 1, "sheets": [{"name": "Feuil1", "cells": {"A1": "Bureau"}}]})";

class SpreadsheetTest : public ::testing::Test {
 protected:
  SpreadsheetTest() {
    StandInSession::writeFile(session.working("Bureau.xls"), kWorkbook);
    excelObject = std::dynamic_pointer_cast<standin::excel::ExcelApplication>(
        session.desktop->CreateObject("Excel.application.11"));
    excel = Auto(excelObject);
  }
  StandInSession session;
  std::shared_ptr<standin::excel::ExcelApplication> excelObject;
  Auto excel;
};

TEST_F(SpreadsheetTest, AStartedInstanceIsTheRunningOneAndNothingRunsBefore) {
  StandInSession fresh;
  EXPECT_EQ(errorOf([&] { fresh.desktop->GetRunningObject("Excel.application.11"); }), 429);
  EXPECT_EQ(errorOf([&] { fresh.desktop->GetRunningObject("Word.application.11"); }), 429);
  EXPECT_TRUE(sameValue(Variant(session.desktop->GetRunningObject("excel.application.11")), excel.value()));
  EXPECT_NE(session.desktop->FindWindowA("XLMAIN", std::nullopt), 0u);
}

TEST_F(SpreadsheetTest, WorkbooksAreOpenedFoundByNameAndClosedWithALocale) {
  Auto opened = excel.get("Workbooks").call("Open", session.working("Bureau.xls"));
  EXPECT_EQ(excel.get("Workbooks").get("Count").toInt(), 1);
  EXPECT_TRUE(same(excel.get("Workbooks").get("Item", "bureau.xls"), opened));
  EXPECT_TRUE(same(excel.get("Workbooks", "Bureau.xls"), opened));
  AutomationError missing = expectFailure([&] { excel.get("Workbooks").get("Item", "Historique.xls"); });
  EXPECT_EQ(missing.source(), "Microsoft Excel");
  excel.get("Workbooks").get("Item", "Bureau.xls").call("Close", true, Variant::missing(), Variant::missing(), 1033);
  EXPECT_EQ(excel.get("Workbooks").get("Count").toInt(), 0);
  EXPECT_EQ(StandInSession::readFile(session.working("Bureau.xls")), kWorkbook);  // unchanged: nothing written
}

TEST_F(SpreadsheetTest, AMalformedWorkbookFailsToOpenAndAKilledInstanceAnswers462) {
  StandInSession::writeFile(session.working("Casse.xls"), "{");
  AutomationError error = expectFailure([&] { excel.get("Workbooks").call("Open", session.working("Casse.xls")); });
  EXPECT_NE(error.description().find("Casse.xls"), std::string::npos);
  Auto workbooks = excel.get("Workbooks");
  excelObject->kill();
  EXPECT_EQ(errorOf([&] { workbooks.get("Count"); }), 462);
  EXPECT_EQ(errorOf([&] { session.desktop->GetRunningObject("Excel.application.11"); }), 429);
}

}  // namespace
}  // namespace k58627::testing
