#pragma once
// The object a window of our own serves: the last argument of CreateWindowExW,
// kept in the window's user data from WM_NCCREATE on, so that a window
// procedure can hand each message to it; and the guard every window
// procedure of ours runs behind.

#include <windows.h>

#include <exception>
#include <utility>

#include "win32/automation/ComError.h"

namespace k58627::win32 {

// Call first in the window procedure; null for the few messages before WM_NCCREATE.
template <class Owner>
Owner* windowOwner(HWND hwnd, UINT message, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  return reinterpret_cast<Owner*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

// Runs a window procedure's body so that an exception it throws ends here
// (the message answered 0), never in DispatchMessage.
template <class Body>
LRESULT atWindowBoundary(Body&& body) noexcept {
  return atQuietBoundary([](const std::exception_ptr&) { return LRESULT{0}; }, std::forward<Body>(body));
}

}  // namespace k58627::win32
