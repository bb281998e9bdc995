#include "player/StandInStage.h"

#include <cstdlib>
#include <filesystem>

#include "automation/AutomationError.h"
#include "player/ScriptError.h"
#include "standin/desktop/Desktop.h"

namespace fs = std::filesystem;

namespace k58627::player {

namespace {
constexpr const char* kWordClass = "Word.application.11";
constexpr const char* kExcelClass = "Excel.application.11";
constexpr const char* kBalloonClass = "MSOBALLOON";
}  // namespace

StandInStage::StandInStage() {
  std::string pattern = (fs::temp_directory_path() / "k58627-desktop-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw ScriptError("cannot make a folder for the stand-in desktop", pattern);
  root_ = pattern;
  try {
    desktop_ = standin::Desktop::create(root_);
  } catch (const AutomationError& e) {
    std::error_code ec;
    fs::remove_all(root_, ec);
    throw ScriptError("cannot start the stand-in desktop: " + e.description(), root_);
  }
}

StandInStage::~StandInStage() {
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
  auto running = desktop_->runningObjects(kWordClass);
  return running.empty() ? nullptr : running.front();
}

void StandInStage::kill(const DispatchPtr&) { throw ScriptError("the stand-in word processor is not available yet"); }
void StandInStage::hide(const DispatchPtr&) { throw ScriptError("the stand-in word processor is not available yet"); }
void StandInStage::openDialog(const DispatchPtr&, const std::string&) {
  throw ScriptError("the stand-in word processor is not available yet");
}
void StandInStage::setClosePrompt(const DispatchPtr&, ClosePrompt) {
  throw ScriptError("the stand-in word processor is not available yet");
}

void StandInStage::showBalloon(int32_t children) {
  standin::WindowSpec balloon;
  balloon.className = kBalloonClass;
  balloon.caption = "";
  balloon.activate = false;
  WindowHandle handle = desktop_->createWindow(balloon);
  for (int32_t i = 0; i < children; ++i) {
    standin::WindowSpec child;
    child.className = "Button";
    child.caption = "OK";
    child.parent = handle;
    desktop_->createWindow(child);
  }
}

DispatchPtr StandInStage::startExcel(const std::optional<std::string>&) {
  return desktop_->CreateObject(kExcelClass);
}

bool StandInStage::fileExists(const std::string& path) { return desktop_->pathExists(path); }

void StandInStage::makeReadOnly(const std::string& path) { desktop_->SetAttr(path, 1); }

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
