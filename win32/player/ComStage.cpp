#include "win32/player/ComStage.h"

#include "automation/AutomationError.h"
#include "automation/Call.h"
#include "automation/Utf8Path.h"
#include "player/ScriptError.h"
#include "win32/automation/RemoteDispatch.h"
#include "win32/player/StandInServers.h"

namespace k58627::win32 {

namespace {

constexpr const char* kWordClass = "Word.application.11";
constexpr const char* kExcelClass = "Excel.application.11";
constexpr const wchar_t* kBalloonClass = L"MSOBALLOON";
constexpr const wchar_t* kBalloonChildClass = L"Button";

void registerBalloonClass() {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = DefWindowProcW;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = kBalloonClass;
  RegisterClassW(&windowClass);
}

}  // namespace

ComStage::ComStage(std::shared_ptr<Platform> platform) : platform_(std::move(platform)) { registerBalloonClass(); }

ComStage::~ComStage() {
  for (HWND balloon : balloons_)
    if (IsWindow(balloon)) DestroyWindow(balloon);
  for (DWORD process : runningServers()) killServer(process);
}

DispatchPtr ComStage::runningWord() {
  try {
    return platform_->GetRunningObject(kWordClass);
  } catch (const AutomationError&) {
    return nullptr;
  }
}

DWORD ComStage::serverOf(const DispatchPtr& application) const {
  auto remote = std::dynamic_pointer_cast<RemoteDispatch>(application);
  DWORD process = remote ? serverProcessOf(remote->comObject()) : 0;
  if (process == 0) throw player::ScriptError("not an instance of a stand-in application");
  return process;
}

void ComStage::command(const DispatchPtr& application, const std::string& text) {
  if (!sendServerCommand(serverOf(application), text))
    throw player::ScriptError("the stand-in application refused: " + text);
}

void ComStage::kill(const DispatchPtr& application) { killServer(serverOf(application)); }

void ComStage::hide(const DispatchPtr& application) { command(application, "hide"); }

void ComStage::openDialog(const DispatchPtr& application, const std::string& title) {
  command(application, "dialog " + title);
}

void ComStage::setClosePrompt(const DispatchPtr& application, player::ClosePrompt answer) {
  command(application, answer == player::ClosePrompt::Save      ? "prompt save"
                       : answer == player::ClosePrompt::Discard ? "prompt discard"
                                                                : "prompt cancel");
}

// The balloon and its children close on request (DefWindowProc destroys them).
void ComStage::showBalloon(int32_t children) {
  HWND balloon = CreateWindowExW(0, kBalloonClass, L"", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
  if (balloon == nullptr) throw player::ScriptError("cannot show a balloon");
  ShowWindow(balloon, SW_SHOWNA);
  for (int32_t i = 0; i < children; ++i) {
    CreateWindowExW(0, kBalloonChildClass, L"OK", WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, balloon, nullptr,
                    GetModuleHandleW(nullptr), nullptr);
  }
  balloons_.push_back(balloon);
}

DispatchPtr ComStage::startExcel(const std::optional<std::string>& workbook) {
  DispatchPtr excel = platform_->CreateObject(kExcelClass);
  if (workbook) Auto(excel).get("Workbooks").call("Open", Variant(*workbook));
  return excel;
}

bool ComStage::fileExists(const std::string& path) {
  return GetFileAttributesW(pathFromUtf8(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

void ComStage::makeReadOnly(const std::string& path) { platform_->SetAttr(path, FILE_ATTRIBUTE_READONLY); }

bool ComStage::isReadOnly(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(pathFromUtf8(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

}  // namespace k58627::win32
