#pragma once
// ExcelApplication: one running instance of the stand-in spreadsheet
// application (class "Excel.application.11"), its automation "Application"
// object. It holds open workbooks (files on disk) and registers itself as the
// running instance when started. Its main window has the class "XLMAIN".
//
// Calls may carry a trailing locale argument, as calls made through the
// spreadsheet's type library do; it is accepted and ignored.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "standin/excel/WorkbookFile.h"
#include "standin/word/AppObject.h"

namespace k58627::standin {
class Desktop;
}

namespace k58627::standin::excel {

inline constexpr const char* kExcelClassName = "Excel.application.11";
inline constexpr const char* kExcelWindowClass = "XLMAIN";
inline constexpr const char* kExcelTitle = "Microsoft Excel";

class WorkbookObject;

class ExcelApplication : public AppObject {
 public:
  // The class's members, read without an object (the object model's reference).
  static const MemberTable& memberTable();
  // Starts an instance, hidden, with no workbook, registered as running.
  static std::shared_ptr<ExcelApplication> start(const std::shared_ptr<Desktop>& desktop);
  ~ExcelApplication() override;

  std::string className() const override { return "Application"; }
  std::shared_ptr<ExcelApplication> shared() { return self<ExcelApplication>(); }

  // --- test hooks ---
  // Opens a workbook as the user would (what Workbooks.Open does).
  std::shared_ptr<WorkbookObject> openWorkbook(const std::string& path);
  // Ends the instance at once: nothing saved, window gone, no longer running.
  void kill();
  bool ended() const { return session()->ended; }
  WindowHandle mainWindow() const { return session()->mainWindow; }

  // --- for the workbooks ---
  const std::vector<std::shared_ptr<WorkbookObject>>& workbooks() const { return workbooks_; }
  void forgetWorkbook(const WorkbookObject& workbook);
  std::shared_ptr<Desktop> desktop() const;
  void quit();

 protected:
  const MemberTable& members() const override { return memberTable(); }

 private:
  explicit ExcelApplication(std::shared_ptr<AppSession> session);
  void endInstance();
  void refreshCaption();

  std::vector<std::shared_ptr<WorkbookObject>> workbooks_;
  std::shared_ptr<AppObject> workbooksCollection_;
};

// The open workbooks of an instance (class "Workbooks").
class WorkbooksObject : public AppObject {
 public:
  // The class's members, read without an object (the object model's reference).
  static const MemberTable& memberTable();
  WorkbooksObject(std::shared_ptr<AppSession> session, std::weak_ptr<ExcelApplication> app);
  std::string className() const override { return "Workbooks"; }

 protected:
  const MemberTable& members() const override { return memberTable(); }

 private:
  ExcelApplication& app() const;
  std::weak_ptr<ExcelApplication> app_;
};

// One open workbook (class "Workbook").
class WorkbookObject : public AppObject {
 public:
  // The class's members, read without an object (the object model's reference).
  static const MemberTable& memberTable();
  WorkbookObject(std::shared_ptr<AppSession> session, std::weak_ptr<ExcelApplication> app, WorkbookContent content,
                 std::string name, std::string folder);
  std::string className() const override { return "Workbook"; }

  const std::string& name() const { return name_; }
  std::string fullName() const;
  bool saved = true;
  // Closes it, saving it first when asked to and it has changes.
  void close(bool save);
  void save();

 protected:
  const MemberTable& members() const override { return memberTable(); }
  void checkUsable() const override;

 private:
  ExcelApplication& app() const;
  std::weak_ptr<ExcelApplication> app_;
  WorkbookContent content_;
  std::string name_;
  std::string folder_;
  bool closed_ = false;
};

}  // namespace k58627::standin::excel
