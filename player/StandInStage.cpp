#include "player/StandInStage.h"

#include <utility>

#include "automation/AutomationError.h"
#include "automation/Text.h"
#include "player/ScriptError.h"
#include "player/TemporaryFolder.h"
#include "standin/StandIn.h"
#include "standin/desktop/Desktop.h"
#include "standin/desktop/DesktopTrace.h"
#include "standin/excel/ExcelApplication.h"
#include "standin/word/DocumentObject.h"
#include "standin/word/WordApplication.h"
#include "standin/word/model/ModelError.h"
#include "standin/word/model/io/DocumentFormat.h"

namespace k58627::player {

namespace {

constexpr const char* kBalloonChildClass = "Button";

std::shared_ptr<standin::word::WordApplication> wordApplication(const DispatchPtr& application) {
  auto word = std::dynamic_pointer_cast<standin::word::WordApplication>(application);
  if (!word) throw ScriptError("not an instance of the stand-in word processor");
  return word;
}

}  // namespace

StandInStage::StandInStage() {
  root_ = makeTemporaryFolder("k58627-desktop");
  try {
    desktop_ = standin::makeStandIn(root_ + std::string(kPathSeparator) + "bureau");
    trace_ = std::make_unique<standin::DesktopTrace>(desktop_);
  } catch (const AutomationError& e) {
    removeFolderTree(root_);
    throw ScriptError("cannot start the stand-in desktop: " + e.description(), root_);
  }
}

StandInStage::~StandInStage() {
  // Instances still running end with the desktop, as when the session closes.
  for (const auto& object : desktop_->runningObjects(standin::word::kWordClassName))
    if (auto word = std::dynamic_pointer_cast<standin::word::WordApplication>(object)) word->kill();
  for (const auto& object : desktop_->runningObjects(standin::excel::kExcelClassName))
    if (auto excel = std::dynamic_pointer_cast<standin::excel::ExcelApplication>(object)) excel->kill();
  if (currentPlatform() == desktop_) setCurrentPlatform(nullptr);
  trace_.reset();
  desktop_.reset();
  removeFolderTree(root_);
}

std::shared_ptr<Platform> StandInStage::platform() { return desktop_; }

DispatchPtr StandInStage::runningWord() {
  auto running = desktop_->runningObjects(standin::word::kWordClassName);
  return running.empty() ? nullptr : running.front();
}

void StandInStage::kill(const DispatchPtr& application) {
  if (auto excel = std::dynamic_pointer_cast<standin::excel::ExcelApplication>(application)) return excel->kill();
  wordApplication(application)->kill();
}

void StandInStage::hide(const DispatchPtr& application) { wordApplication(application)->hide(); }

void StandInStage::openDialog(const DispatchPtr& application, const std::string& title) {
  wordApplication(application)->openDialog(title);
}

void StandInStage::setClosePrompt(const DispatchPtr& application, ClosePrompt answer) {
  using standin::word::ClosePrompt;
  wordApplication(application)
      ->setClosePrompt(answer == player::ClosePrompt::Save      ? ClosePrompt::SaveAll
                       : answer == player::ClosePrompt::Discard ? ClosePrompt::DontSave
                                                                : ClosePrompt::Cancel);
}

void StandInStage::showBalloon(int32_t children) {
  standin::WindowSpec balloon;
  balloon.className = standin::word::kBalloonWindowClass;
  balloon.activate = false;
  WindowHandle handle = desktop_->createWindow(balloon);
  for (int32_t i = 0; i < children; ++i) {
    standin::WindowSpec child;
    child.className = kBalloonChildClass;
    child.caption = "OK";
    child.parent = handle;
    desktop_->createWindow(child);
  }
}

DispatchPtr StandInStage::startExcel(const std::optional<std::string>& workbook) {
  auto excel = standin::excel::ExcelApplication::start(desktop_);
  if (workbook) excel->openWorkbook(*workbook);
  return excel;
}

void StandInStage::registerComponent(const std::function<void()>& registration) {
  desktop_->asOneRegistryUpdate(registration);
}

bool StandInStage::writeDocumentState(const DispatchPtr& document, const std::string& path, bool asPackage) {
  using namespace standin::word;
  auto object = std::dynamic_pointer_cast<DocumentObject>(document);
  if (!object) throw ScriptError("not a document of the stand-in word processor");
  try {
    writeDocumentFileAs(object->model(), path, asPackage ? DocumentFileFormat::Ooxml : object->fileFormat());
  } catch (const ModelError& e) {
    throw ScriptError(e.what(), path);
  }
  return true;
}

bool StandInStage::fileExists(const std::string& path) { return desktop_->pathExists(path); }

void StandInStage::makeReadOnly(const std::string& path) { desktop_->SetAttr(path, 1); }

bool StandInStage::isReadOnly(const std::string& path) { return desktop_->isReadOnly(path); }

void StandInStage::setTracing(bool on) { trace_->setTracing(on); }

std::vector<std::string> StandInStage::takeTrace() { return trace_->take(); }

}  // namespace k58627::player
