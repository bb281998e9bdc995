#pragma once
// WindowMirror: the stand-in desktop's windows shown as real Win32 windows of
// the server process, so that other processes find them (FindWindowA), read
// them (class, caption, extended style, owner, visibility) and act on them.
//
// The desktop stays the model: each of its windows gets one real window of the
// same class (registered on first use), caption, extended style, owner or
// parent, visibility and state (minimised, maximised), created in the
// desktop's order so that a dialog lies above its owner. What reaches a real
// window goes back to the desktop: a close request (WM_CLOSE), Escape
// (WM_KEYDOWN VK_ESCAPE), which closes the dialog in front, and the window
// minimised, maximised or restored from outside (WM_SIZE). Its owner calls
// sync after every change the desktop reports.
//
// Single-threaded: the server's thread, which pumps the windows' messages.

#include <map>
#include <memory>
#include <set>
#include <string>

#include "standin/desktop/Desktop.h"

#include <windows.h>

namespace k58627::win32 {

class WindowMirror {
 public:
  explicit WindowMirror(std::shared_ptr<standin::Desktop> desktop);
  ~WindowMirror();
  WindowMirror(const WindowMirror&) = delete;
  WindowMirror& operator=(const WindowMirror&) = delete;

  // Brings the real windows in line with the desktop's.
  void sync();
  // The real window of a desktop window; nullptr for none.
  HWND realWindow(WindowHandle window) const;

 private:
  static LRESULT CALLBACK windowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  void create(WindowHandle window);
  void update(WindowHandle window, HWND real);
  void registerClassOnce(const std::wstring& className);
  WindowHandle modelOf(HWND real) const;

  std::shared_ptr<standin::Desktop> desktop_;
  std::map<WindowHandle, HWND> real_;
  std::set<std::wstring> classes_;
  WindowHandle foreground_ = 0;
  bool syncing_ = false;
};

}  // namespace k58627::win32
