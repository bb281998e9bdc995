#pragma once
// StandInServer: one process of the stand-in server, serving one instance of
// the word processor or of the spreadsheet application over COM.
//
// Started by COM for a CreateObject ("-Embedding"), it registers a class
// object for its class; the first CreateInstance starts the application on a
// stand-in desktop of its own (hidden, as automation starts it), withdraws the
// class object and starts another server ahead (the next CreateObject gets
// another process, another instance, without waiting for it to start), and
// registers the application in the running object table, so that GetObject
// finds it. A server whose instance nobody asks for leaves after a minute. Started by hand, it starts the application
// visible at once. The desktop's windows are real windows (WindowMirror); a modal dialog refuses incoming calls
// (DialogMessageFilter); a control window takes the desktop actions of a user and hands its trace over
// (ServerProtocol.h). When the application ends (Quit, or its main window closed) the process leaves; the callers'
// references then fail with "server unavailable", which the automation
// runtime reports as 462.

#include <memory>
#include <string>

#include "automation/Dispatch.h"
#include "standin/desktop/Desktop.h"
#include "standin/desktop/DesktopTrace.h"
#include "win32/automation/ComHolders.h"
#include "win32/standin/ServerClasses.h"
#include "win32/standin/ServerProtocol.h"
#include "win32/standin/WindowMirror.h"

#include <windows.h>
#include <oaidl.h>

namespace k58627::win32 {

class StandInServer {
 public:
  StandInServer(const ServerClass& served, std::string rootFolder);
  ~StandInServer();
  StandInServer(const StandInServer&) = delete;
  StandInServer& operator=(const StandInServer&) = delete;

  // Serves until the application ends; returns the process's exit status.
  int run(bool startedByCom);

  // For the class factory: the application's IDispatch, started on first use.
  HRESULT createApplication(REFIID iid, void** object);

 private:
  void startApplication(bool visible);
  void afterWindowChange();
  bool dialogOpen() const;
  void lingerForReplies();
  void registerRunning();
  void revokeRunning();
  void makeControlWindow();
  static LRESULT CALLBACK controlProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  void control(const std::string& command);
  // "trace on", "trace off", "trace take WINDOW"; false for another command.
  bool traceControl(const std::string& command);

  const ServerClass& served_;
  std::string rootFolder_;
  std::shared_ptr<standin::Desktop> desktop_;
  std::unique_ptr<WindowMirror> mirror_;
  std::unique_ptr<standin::DesktopTrace> trace_;
  DispatchPtr application_;
  ComPtr<IDispatch> servedApplication_;
  DWORD classCookie_ = 0;
  DWORD activeCookie_ = 0;
  DWORD itemCookie_ = 0;
  HWND controlWindow_ = nullptr;
  bool ending_ = false;
};

}  // namespace k58627::win32
