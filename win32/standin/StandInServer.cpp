#include "win32/standin/StandInServer.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "automation/AutomationError.h"
#include "automation/Call.h"
#include "standin/StandIn.h"
#include "standin/word/AppObject.h"
#include "standin/word/WordApplication.h"
#include "win32/automation/ComError.h"
#include "win32/automation/ComObject.h"
#include "win32/automation/ServedDispatch.h"
#include "win32/automation/WindowOwner.h"
#include "win32/standin/ApplicationFactory.h"
#include "win32/standin/DialogMessageFilter.h"

namespace k58627::win32 {

namespace {

std::shared_ptr<standin::AppObject> appObject(const DispatchPtr& application) {
  return std::dynamic_pointer_cast<standin::AppObject>(application);
}

// How long a server started ahead waits for its instance to be asked for, and
// how often it looks whether it is still the class's registered server.
constexpr UINT kIdleMilliseconds = 60000;
constexpr UINT kCheckMilliseconds = 500;
// How long a server that its application ended stays for the last replies.
constexpr ULONGLONG kLingerMilliseconds = 250;

// Whether the class still names a local server: a spare server whose class was
// unregistered (the end of a run) leaves, even one that started too late to be
// told to retire.
bool stillRegistered(const ServerClass& served) {
  const std::wstring key = std::wstring(L"CLSID\\") + served.clsidText + L"\\LocalServer32";
  HKEY opened = nullptr;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS) return false;
  RegCloseKey(opened);
  return true;
}

std::wstring processText() { return std::to_wstring(GetCurrentProcessId()); }

// Starts another server for the class, as COM would (-Embedding), detached:
// no standard handle and no other handle of ours, since it may outlive
// whoever reads our output. COM waits a second for a server it starts
// itself; one started ahead is ready.
void startSpareServer(const ServerClass& served) {
  std::wstring exe = thisExecutable();
  std::wstring command = L"\"" + exe + L"\" " + served.kind + L" -Embedding";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, FALSE, DETACHED_PROCESS, nullptr, nullptr, &startup,
                     &process)) {
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
}

}  // namespace

StandInServer::StandInServer(const ServerClass& served, std::string rootFolder)
    : served_(served), rootFolder_(std::move(rootFolder)) {
  desktop_ = standin::makeStandIn(rootFolder_);
  setCurrentPlatform(desktop_);
  mirror_ = std::make_unique<WindowMirror>(desktop_);
  trace_ = std::make_unique<standin::DesktopTrace>(desktop_);
  if (FindWindowExW(HWND_MESSAGE, nullptr, kTraceWindowClass, nullptr) != nullptr) trace_->setTracing(true);
  desktop_->watchWindows([this] { afterWindowChange(); });
}

StandInServer::~StandInServer() {
  desktop_->watchWindows(nullptr);
  revokeRunning();
  if (servedApplication_) {
    // Callers still holding the application now get "disconnected".
    CoDisconnectObject(servedApplication_.Get(), 0);
    servedApplication_.Reset();
  }
  if (auto app = appObject(application_); app && !app->session()->ended) {
    if (auto word = std::dynamic_pointer_cast<standin::word::WordApplication>(application_)) word->kill();
  }
  application_.reset();
  trace_.reset();
  mirror_.reset();
  if (controlWindow_ != nullptr) DestroyWindow(controlWindow_);
  if (currentPlatform() == desktop_) setCurrentPlatform(nullptr);
  desktop_.reset();
}

int StandInServer::run(bool startedByCom) {
  ComPtr<IMessageFilter> previous;
  CoRegisterMessageFilter(makeComObject<DialogMessageFilter>([this] { return dialogOpen(); }).Get(), &previous);
  makeControlWindow();
  if (startedByCom) {
    const HRESULT registered = CoRegisterClassObject(served_.clsid, makeComObject<ApplicationFactory>(*this).Get(),
                                                     CLSCTX_LOCAL_SERVER, REGCLS_SINGLEUSE, &classCookie_);
    if (FAILED(registered)) return 1;
  } else {
    startApplication(true);
  }
  // A server that nobody asked for an instance leaves after a while, or as
  // soon as its class is no longer registered.
  UINT_PTR idle = startedByCom ? SetTimer(nullptr, 0, kCheckMilliseconds, nullptr) : 0;
  UINT waited = 0;
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (idle != 0 && message.message == WM_TIMER && message.hwnd == nullptr && message.wParam == idle) {
      waited += kCheckMilliseconds;
      if (application_) {
        KillTimer(nullptr, idle);
        idle = 0;
      } else if (waited >= kIdleMilliseconds || !stillRegistered(served_)) {
        break;
      }
      continue;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  if (ending_) lingerForReplies();
  if (classCookie_ != 0) CoRevokeClassObject(classCookie_);
  classCookie_ = 0;
  CoRegisterMessageFilter(previous.Get(), nullptr);
  return 0;
}

HRESULT StandInServer::createApplication(REFIID iid, void** object) {
  return atComBoundary(nullptr, served_.standInClass, [&] {
    if (!application_) startApplication(false);
    if (classCookie_ != 0) {
      // One instance per process: the next CreateObject is served by another
      // process, started now so that its class object is ready when asked for.
      CoRevokeClassObject(classCookie_);
      classCookie_ = 0;
      startSpareServer(served_);
    }
    return servedApplication_->QueryInterface(iid, object);
  });
}

void StandInServer::startApplication(bool visible) {
  application_ = desktop_->CreateObject(served_.standInClass);
  if (visible) Auto(application_).put("Visible", Variant(true));
  servedApplication_ = adopt(ServedDispatch::serve(application_));
  registerRunning();
  mirror_->sync();
}

// Every window change is shown for real; an application that ended ends the process.
void StandInServer::afterWindowChange() {
  mirror_->sync();
  auto app = appObject(application_);
  if (app && app->session()->ended && !ending_) {
    ending_ = true;
    revokeRunning();
    PostQuitMessage(0);
  }
}

// Wine's COM sends the reply to a call from a thread of its own once the call
// has run in ours: a server that left right after the Quit that ended it could
// take the reply with it (the caller then got "the remote procedure call
// failed"). The server stays a moment, still serving messages, before it goes.
void StandInServer::lingerForReplies() {
  const ULONGLONG until = GetTickCount64() + kLingerMilliseconds;
  for (ULONGLONG now = GetTickCount64(); now < until; now = GetTickCount64()) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(until - now), QS_ALLINPUT);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
}

bool StandInServer::dialogOpen() const {
  auto app = appObject(application_);
  return app && !app->session()->ended && desktop_->openModalDialog(app->session()->mainWindow) != 0;
}

void StandInServer::registerRunning() {
  RegisterActiveObject(servedApplication_.Get(), served_.clsid, ACTIVEOBJECT_STRONG, &activeCookie_);
  ComPtr<IRunningObjectTable> table;
  ComPtr<IMoniker> item;
  std::wstring name = std::wstring(kServerItemPrefix) + processText();
  if (SUCCEEDED(GetRunningObjectTable(0, &table)) && SUCCEEDED(CreateItemMoniker(L"!", name.c_str(), &item))) {
    table->Register(0, servedApplication_.Get(), item.Get(), &itemCookie_);
  }
}

void StandInServer::revokeRunning() {
  if (activeCookie_ != 0) RevokeActiveObject(activeCookie_, nullptr);
  activeCookie_ = 0;
  ComPtr<IRunningObjectTable> table;
  if (itemCookie_ != 0 && SUCCEEDED(GetRunningObjectTable(0, &table))) table->Revoke(itemCookie_);
  itemCookie_ = 0;
}

void StandInServer::makeControlWindow() {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = &StandInServer::controlProcedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = kControlWindowClass;
  RegisterClassW(&windowClass);
  controlWindow_ = CreateWindowExW(0, kControlWindowClass, processText().c_str(), 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                   GetModuleHandleW(nullptr), this);
}

// A command that fails answers FALSE.
LRESULT CALLBACK StandInServer::controlProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return atWindowBoundary([&]() -> LRESULT {
    auto* server = windowOwner<StandInServer>(hwnd, message, lParam);
    if (server != nullptr && message == WM_COPYDATA) {
      const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
      server->control(std::string(static_cast<const char*>(data->lpData), data->cbData));
      return TRUE;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
  });
}

// "dialog TITLE", "hide", "prompt save|discard|cancel": what a user does in
// the word processor, from outside automation (never refused); "retire"; the
// trace's commands.
void StandInServer::control(const std::string& command) {
  if (command == "retire") {
    if (!application_) PostQuitMessage(0);
    return;
  }
  if (traceControl(command)) return;
  auto word = std::dynamic_pointer_cast<standin::word::WordApplication>(application_);
  if (!word) throw AutomationError::standard(errc::ObjectRequired);
  using standin::word::ClosePrompt;
  if (command.rfind("dialog ", 0) == 0) {
    word->openDialog(command.substr(7));
  } else if (command == "hide") {
    word->hide();
  } else if (command == "prompt save") {
    word->setClosePrompt(ClosePrompt::SaveAll);
  } else if (command == "prompt discard") {
    word->setClosePrompt(ClosePrompt::DontSave);
  } else if (command == "prompt cancel") {
    word->setClosePrompt(ClosePrompt::Cancel);
  } else {
    throw AutomationError::standard(5);  // invalid procedure call
  }
  mirror_->sync();
}

bool StandInServer::traceControl(const std::string& command) {
  constexpr std::string_view kTake = "trace take ";
  if (command == "trace on" || command == "trace off") {
    trace_->setTracing(command == "trace on");
    return true;
  }
  if (command.rfind(kTake, 0) != 0) return false;
  const auto window = reinterpret_cast<HWND>(static_cast<uintptr_t>(std::stoull(command.substr(kTake.size()))));
  std::string text;
  for (const std::string& line : trace_->take()) text += line + "\n";
  if (!text.empty() && !sendText(window, text)) throw AutomationError::standard(5);  // invalid procedure call
  return true;
}

}  // namespace k58627::win32
