#include "win32/standin/WindowMirror.h"

#include <vector>

#include "win32/automation/Utf16.h"
#include "win32/automation/WindowOwner.h"

namespace k58627::win32 {

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

// Every desktop window, each after its owner and parent: top-level windows from
// the bottom of the order up (so that each new real window lands on top, as
// the desktop's order says), each followed by its children.
void collect(const standin::Desktop& desktop, WindowHandle window, std::vector<WindowHandle>& out) {
  out.push_back(window);
  for (WindowHandle child : desktop.childWindows(window)) collect(desktop, child, out);
}

std::vector<WindowHandle> creationOrder(const standin::Desktop& desktop) {
  std::vector<WindowHandle> order = desktop.windowOrder();
  std::vector<WindowHandle> all;
  for (auto it = order.rbegin(); it != order.rend(); ++it) collect(desktop, *it, all);
  return all;
}

// Shows the real window minimised, maximised or restored as the desktop's is.
void showState(HWND real, standin::WindowState state) {
  const bool iconic = IsIconic(real) != FALSE;
  const bool zoomed = IsZoomed(real) != FALSE;
  switch (state) {
    case standin::WindowState::Minimized:
      if (!iconic) ShowWindow(real, SW_SHOWMINNOACTIVE);
      break;
    case standin::WindowState::Maximized:
      if (!zoomed) ShowWindow(real, SW_SHOWMAXIMIZED);
      break;
    case standin::WindowState::Normal:
      if (iconic || zoomed) ShowWindow(real, SW_RESTORE);
      break;
  }
}

// The desktop's ShowWindow command for what a real window became from
// outside (another process's ShowWindow, the user); 0 when the desktop's
// window is in that state already.
int32_t showCommandFor(WPARAM sizeKind, standin::WindowState current) {
  using standin::WindowState;
  if (sizeKind == SIZE_MINIMIZED && current != WindowState::Minimized) return SW_SHOWMINIMIZED;
  if (sizeKind == SIZE_MAXIMIZED && current != WindowState::Maximized) return SW_SHOWMAXIMIZED;
  if (sizeKind == SIZE_RESTORED && current != WindowState::Normal) return SW_RESTORE;
  return 0;
}

}  // namespace

WindowMirror::WindowMirror(std::shared_ptr<standin::Desktop> desktop) : desktop_(std::move(desktop)) {}

WindowMirror::~WindowMirror() {
  for (auto& [window, real] : real_)
    if (IsWindow(real)) DestroyWindow(real);
}

HWND WindowMirror::realWindow(WindowHandle window) const {
  auto it = real_.find(window);
  return it == real_.end() ? nullptr : it->second;
}

WindowHandle WindowMirror::modelOf(HWND real) const {
  for (const auto& [window, hwnd] : real_)
    if (hwnd == real) return window;
  return 0;
}

void WindowMirror::sync() {
  if (syncing_) return;  // a real window's destruction reports back into the desktop
  syncing_ = true;
  std::vector<WindowHandle> live = creationOrder(*desktop_);
  for (auto it = real_.begin(); it != real_.end();) {
    if (desktop_->windowExists(it->first)) {
      ++it;
      continue;
    }
    if (IsWindow(it->second)) DestroyWindow(it->second);
    it = real_.erase(it);
  }
  for (WindowHandle window : live) {
    auto found = real_.find(window);
    if (found == real_.end()) create(window);
    else
      update(window, found->second);
  }
  WindowHandle foreground = desktop_->foregroundWindow();
  if (foreground != foreground_) {
    foreground_ = foreground;
    if (HWND real = realWindow(foreground)) SetForegroundWindow(real);
  }
  syncing_ = false;
}

void WindowMirror::registerClassOnce(const std::wstring& className) {
  if (!classes_.insert(className).second) return;
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = &WindowMirror::windowProcedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = classes_.find(className)->c_str();
  RegisterClassW(&windowClass);
}

void WindowMirror::create(WindowHandle window) {
  const standin::WindowInfo* info = desktop_->window(window);
  if (info == nullptr) return;
  std::wstring className = toUtf16(info->className);
  registerClassOnce(className);
  HWND relative = realWindow(info->parent != 0 ? info->parent : info->owner);
  DWORD style = info->parent != 0 ? WS_CHILD : (info->owner != 0 ? WS_POPUP | WS_CAPTION : WS_OVERLAPPEDWINDOW);
  HWND real = CreateWindowExW(static_cast<DWORD>(info->exStyle), className.c_str(), toUtf16(info->caption).c_str(),
                              style, 0, 0, kWidth, kHeight, relative, nullptr, GetModuleHandleW(nullptr), this);
  if (real == nullptr) return;
  real_[window] = real;
  if (info->visible) {
    ShowWindow(real, SW_SHOWNA);
    showState(real, info->state);
  }
}

void WindowMirror::update(WindowHandle window, HWND real) {
  const standin::WindowInfo* info = desktop_->window(window);
  if (info == nullptr) return;
  std::wstring caption = toUtf16(info->caption);
  std::wstring current(static_cast<size_t>(GetWindowTextLengthW(real)) + 1, L'\0');
  current.resize(static_cast<size_t>(GetWindowTextW(real, current.data(), static_cast<int>(current.size()))));
  if (current != caption) SetWindowTextW(real, caption.c_str());
  if ((IsWindowVisible(real) != FALSE) != info->visible) ShowWindow(real, info->visible ? SW_SHOWNA : SW_HIDE);
  if (info->visible) showState(real, info->state);
}

LRESULT CALLBACK WindowMirror::windowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return atWindowBoundary([&] {
    auto* mirror = windowOwner<WindowMirror>(hwnd, message, lParam);
    if (mirror == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
    return mirror->handle(hwnd, message, wParam, lParam);
  });
}

// A close request and Escape go to the desktop, which decides (a document
// window asks its application, a dialog closes); the real windows follow. A
// real window minimised, maximised or restored from outside is so on the
// desktop too.
LRESULT WindowMirror::handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowHandle window = modelOf(hwnd);
  if (window != 0 && message == WM_CLOSE) {
    desktop_->SendMessageA(window, WM_CLOSE, 0, 0);
    sync();
    return 0;
  }
  if (window != 0 && message == WM_KEYDOWN && wParam == VK_ESCAPE) {
    desktop_->SetForegroundWindow(desktop_->window(window)->parent != 0 ? desktop_->GetParent(window) : window);
    desktop_->SendKeys("{ESC}", false);
    sync();
    return 0;
  }
  if (window != 0 && message == WM_SIZE && !syncing_) {
    if (int32_t command = showCommandFor(wParam, desktop_->window(window)->state)) {
      desktop_->ShowWindow(window, command);
      sync();
    }
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace k58627::win32
