#include "standin/excel/ExcelApplication.h"

#include <algorithm>
#include <filesystem>

#include "automation/Text.h"
#include "automation/Utf8Path.h"
#include "standin/desktop/Desktop.h"
#include "standin/word/WordErrors.h"

namespace k58627::standin::excel {

namespace {

AutomationError subscriptOutOfRange() { return excelError(errc::SubscriptOutOfRange, "Subscript out of range"); }

AutomationError gone() { return AutomationError::standard(errc::ServerUnavailable, kExcelSource); }

}  // namespace

ExcelApplication::ExcelApplication(std::shared_ptr<AppSession> session) : AppObject(std::move(session)) {}

std::shared_ptr<ExcelApplication> ExcelApplication::start(const std::shared_ptr<Desktop>& desktop) {
  auto session = std::make_shared<AppSession>();
  session->desktop = desktop;
  session->monitor = desktop->monitor();
  session->source = kExcelSource;
  std::shared_ptr<ExcelApplication> app(new ExcelApplication(session));
  WindowSpec wanted;
  wanted.className = kExcelWindowClass;
  wanted.caption = kExcelTitle;
  wanted.visible = false;
  wanted.activate = false;
  std::weak_ptr<ExcelApplication> weak = app;
  wanted.onCloseRequest = [weak](WindowHandle) {
    if (std::shared_ptr<ExcelApplication> self = weak.lock()) self->quit();
  };
  session->mainWindow = desktop->createWindow(wanted);
  desktop->registerRunning(kExcelClassName, app);
  return app;
}

ExcelApplication::~ExcelApplication() {
  std::shared_ptr<Desktop> host = session()->desktopOrNull();
  if (host && !session()->ended) host->destroyWindow(session()->mainWindow);
}

std::shared_ptr<Desktop> ExcelApplication::desktop() const {
  std::shared_ptr<Desktop> host = session()->desktopOrNull();
  if (!host) throw gone();
  return host;
}

std::shared_ptr<WorkbookObject> ExcelApplication::openWorkbook(const std::string& path) {
  std::string resolved = desktop()->resolvePath(path);
  for (const auto& open : workbooks_) {
    if (equalsIgnoringCase(open->fullName(), resolved)) return open;
  }
  WorkbookContent content;
  try {
    content = readWorkbookFile(resolved);
  } catch (const WorkbookFileError& error) {
    if (error.kind() == WorkbookFileError::Kind::NotFound) {
      throw excelError(1004, "'" + path + "' could not be found.");
    }
    throw excelError(1004, std::string("The file is not in a recognizable format. (") + error.what() + ")");
  }
  auto workbook = std::make_shared<WorkbookObject>(session(), shared(), std::move(content), fileNameOf(resolved),
                                                   parentFolderOf(resolved));
  workbooks_.push_back(workbook);
  refreshCaption();
  return workbook;
}

void ExcelApplication::forgetWorkbook(const WorkbookObject& workbook) {
  workbooks_.erase(
      std::remove_if(workbooks_.begin(), workbooks_.end(), [&](const auto& w) { return w.get() == &workbook; }),
      workbooks_.end());
  refreshCaption();
}

void ExcelApplication::refreshCaption() {
  std::shared_ptr<Desktop> host = session()->desktopOrNull();
  if (!host || session()->ended) return;
  host->setCaption(mainWindow(), workbooks_.empty() ? std::string(kExcelTitle)
                                                    : std::string(kExcelTitle) + " - " + workbooks_.back()->name());
}

void ExcelApplication::kill() {
  if (!session()->ended) endInstance();
}

void ExcelApplication::quit() {
  // Unsaved workbooks are closed without saving, as after "No" to the prompt.
  endInstance();
}

void ExcelApplication::endInstance() {
  std::shared_ptr<ExcelApplication> keep = shared();
  session()->ended = true;
  if (std::shared_ptr<Desktop> host = session()->desktopOrNull()) {
    host->destroyWindow(session()->mainWindow);
    host->revokeRunning(kExcelClassName, keep);
  }
  workbooks_.clear();
  workbooksCollection_.reset();
}

const MemberTable& ExcelApplication::memberTable() {
  using T = ExcelApplication;
  static const MemberTable table =
      Members<T>()
          .prop("Application", [](T& t, Params&) { return Variant(t.shared()); })
          .prop("Name", [](T&, Params&) { return Variant(kExcelTitle); })
          .variadic("Workbooks",
                    [](T& t, Params& p) {
                      if (!t.workbooksCollection_) {
                        t.workbooksCollection_ = std::make_shared<WorkbooksObject>(t.session(), t.shared());
                      }
                      if (!p.has(0)) return Variant(t.workbooksCollection_);
                      std::vector<Arg> args{Arg{p[0], nullptr, {}}};
                      return t.workbooksCollection_->invokeByName("Item", CallKind::Get, args);
                    })
          .prop(
              "Visible",
              [](T& t, Params&) {
                const WindowInfo* info = t.desktop()->window(t.mainWindow());
                return Variant(info != nullptr && info->visible);
              },
              [](T& t, Params& p) { t.desktop()->setVisible(t.mainWindow(), p.value().toBool()); })
          .variadic("Quit",
                    [](T& t, Params&) {
                      t.quit();
                      return Variant();
                    })
          .byDefault("Name")
          .build();
  return table;
}

// --- Workbooks ---

WorkbooksObject::WorkbooksObject(std::shared_ptr<AppSession> session, std::weak_ptr<ExcelApplication> app)
    : AppObject(std::move(session)), app_(std::move(app)) {}

ExcelApplication& WorkbooksObject::app() const {
  std::shared_ptr<ExcelApplication> app = app_.lock();
  if (!app) throw gone();
  return *app;
}

const MemberTable& WorkbooksObject::memberTable() {
  using T = WorkbooksObject;
  static const MemberTable table =
      Members<T>()
          .variadic("Count", [](T& t, Params&) { return Variant(int32_t(t.app().workbooks().size())); })
          .variadic("Item",
                    [](T& t, Params& p) {
                      const auto& workbooks = t.app().workbooks();
                      const Variant& index = p.required(0);
                      if (index.isNumeric()) {
                        int32_t position = index.toInt32();
                        if (position < 1 || size_t(position) > workbooks.size()) throw subscriptOutOfRange();
                        return Variant(workbooks[size_t(position) - 1]);
                      }
                      std::string name = index.toString();
                      for (const auto& workbook : workbooks) {
                        if (equalsIgnoringCase(workbook->name(), name)) return Variant(workbook);
                      }
                      throw subscriptOutOfRange();
                    })
          .variadic("Open", [](T& t, Params& p) { return Variant(t.app().openWorkbook(p.required(0).toString())); })
          .byDefault("Item")
          .build();
  return table;
}

// --- Workbook ---

WorkbookObject::WorkbookObject(std::shared_ptr<AppSession> session, std::weak_ptr<ExcelApplication> app,
                               WorkbookContent content, std::string name, std::string folder)
    : AppObject(std::move(session)),
      app_(std::move(app)),
      content_(std::move(content)),
      name_(std::move(name)),
      folder_(std::move(folder)) {}

ExcelApplication& WorkbookObject::app() const {
  std::shared_ptr<ExcelApplication> app = app_.lock();
  if (!app) throw gone();
  return *app;
}

void WorkbookObject::checkUsable() const {
  if (closed_) throw excelError(-2147417848, "The object invoked has disconnected from its clients.");
}

std::string WorkbookObject::fullName() const { return folder_ + std::string(kPathSeparator) + name_; }

void WorkbookObject::save() {
  try {
    writeWorkbookFile(content_, fullName());
  } catch (const WorkbookFileError& error) {
    throw excelError(1004, std::string("The workbook cannot be saved. (") + error.what() + ")");
  }
  saved = true;
}

void WorkbookObject::close(bool saveFirst) {
  if (saveFirst && !saved) save();
  std::shared_ptr<WorkbookObject> keep = self<WorkbookObject>();
  closed_ = true;
  app().forgetWorkbook(*this);
}

const MemberTable& WorkbookObject::memberTable() {
  using T = WorkbookObject;
  static const MemberTable table = Members<T>()
                                       .variadic("Name", [](T& t, Params&) { return Variant(t.name_); })
                                       .variadic("Path", [](T& t, Params&) { return Variant(t.folder_); })
                                       .variadic("FullName", [](T& t, Params&) { return Variant(t.fullName()); })
                                       .prop(
                                           "Saved", [](T& t, Params&) { return Variant(t.saved); },
                                           [](T& t, Params& p) { t.saved = p.value().toBool(); })
                                       .method("Close", {"SaveChanges", "Filename", "RouteWorkbook", "LocaleID"},
                                               [](T& t, Params& p) {
                                                 t.close(p.get(0, false).toBool());
                                                 return Variant();
                                               })
                                       .variadic("Save",
                                                 [](T& t, Params&) {
                                                   t.save();
                                                   return Variant();
                                                 })
                                       .byDefault("Name")
                                       .build();
  return table;
}

}  // namespace k58627::standin::excel
