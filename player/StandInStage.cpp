#include "player/StandInStage.h"

#include <cstdlib>
#include <filesystem>

#include "automation/AutomationError.h"
#include "player/ScriptError.h"
#include "standin/StandIn.h"
#include "standin/desktop/Desktop.h"
#include "standin/excel/ExcelApplication.h"
#include "standin/word/WordApplication.h"

namespace fs = std::filesystem;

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
  std::string pattern = (fs::temp_directory_path() / "k58627-desktop-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw ScriptError("cannot make a folder for the stand-in desktop", pattern);
  root_ = pattern;
  try {
    desktop_ = standin::makeStandIn(root_ + "/bureau");
  } catch (const AutomationError& e) {
    std::error_code ec;
    fs::remove_all(root_, ec);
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
  desktop_.reset();
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(root_, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec))
    fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(root_, ec);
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

bool StandInStage::fileExists(const std::string& path) { return desktop_->pathExists(path); }

void StandInStage::makeReadOnly(const std::string& path) { desktop_->SetAttr(path, 1); }

bool StandInStage::isReadOnly(const std::string& path) { return desktop_->isReadOnly(path); }

void StandInStage::setTracing(bool on) {
  desktop_->monitor()->setRecording(on);
  desktop_->monitor()->clearCalls();
}

std::vector<std::string> StandInStage::takeTrace() {
  std::vector<std::string> lines;
  for (const auto& call : desktop_->monitor()->calls()) lines.push_back(call.toString());
  desktop_->monitor()->clearCalls();
  return lines;
}

}  // namespace k58627::player
