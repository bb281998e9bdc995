#include "win32/player/ServerTrace.h"

#include <cstdint>
#include <utility>

#include "win32/automation/WindowOwner.h"
#include "win32/standin/ServerProtocol.h"

namespace k58627::win32 {

ServerTrace::ServerTrace() {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = &ServerTrace::windowProcedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = kTraceWindowClass;
  RegisterClassW(&windowClass);
}

ServerTrace::~ServerTrace() { setTracing(false); }

void ServerTrace::setTracing(bool on) {
  lines_.clear();
  if (on && window_ == nullptr) {
    window_ = CreateWindowExW(0, kTraceWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                              GetModuleHandleW(nullptr), this);
  } else if (!on && window_ != nullptr) {
    DestroyWindow(window_);
    window_ = nullptr;
  }
  for (DWORD process : everyServer()) sendServerCommand(process, on ? "trace on" : "trace off");
}

std::vector<std::string> ServerTrace::take() {
  if (window_ == nullptr) return {};
  const std::string command = "trace take " + std::to_string(reinterpret_cast<uintptr_t>(window_));
  for (DWORD process : everyServer()) sendServerCommand(process, command);
  return std::exchange(lines_, {});
}

LRESULT CALLBACK ServerTrace::windowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return atWindowBoundary([&]() -> LRESULT {
    auto* trace = windowOwner<ServerTrace>(hwnd, message, lParam);
    if (trace != nullptr && message == WM_COPYDATA) {
      const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
      trace->receive(std::string(static_cast<const char*>(data->lpData), data->cbData));
      return TRUE;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
  });
}

// One line each, ended by a line feed.
void ServerTrace::receive(const std::string& text) {
  size_t start = 0;
  for (size_t end = text.find('\n'); end != std::string::npos; start = end + 1, end = text.find('\n', start))
    lines_.push_back(text.substr(start, end - start));
}

}  // namespace k58627::win32
