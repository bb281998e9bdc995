// Win32Platform: window functions and keystrokes (user32).

// The project's headers come before the system's: these name some constants as Windows macros do.
#include "win32/platform/Win32Platform.h"

#include <windows.h>

#include <cstdint>
#include <vector>

#include "automation/AutomationError.h"
#include "automation/Text.h"
#include "win32/automation/Utf16.h"

namespace k58627::win32 {

namespace {

// How long SendKeys waits for the foreground window to handle its keystrokes.
constexpr UINT kInputWaitMilliseconds = 5000;

// Window handles are 32-bit values on every Windows, also in a 64-bit
// process, which widens them with their sign (as HandleToLong and
// LongToHandle do): a handle with its high bit set names the same window in a
// 32-bit and a 64-bit process only so.
HWND hwnd(WindowHandle window) { return reinterpret_cast<HWND>(static_cast<intptr_t>(static_cast<int32_t>(window))); }
WindowHandle handle(HWND window) { return static_cast<WindowHandle>(reinterpret_cast<intptr_t>(window)); }

// A nullopt text stands for NULL.
struct OptionalText {
  explicit OptionalText(const std::optional<std::string>& text) : given(text.has_value()) {
    if (given) wide = toUtf16(*text);
  }
  const wchar_t* get() const { return given ? wide.c_str() : nullptr; }
  bool given;
  std::wstring wide;
};

// Reads at most maxCount - 1 characters with a wide function into text.
template <class Read>
int32_t readText(std::string& text, int32_t maxCount, Read&& read) {
  text.clear();
  if (maxCount <= 0) return 0;
  std::vector<wchar_t> buffer(static_cast<size_t>(maxCount), L'\0');
  const int copied = read(buffer.data(), maxCount);
  if (copied <= 0) return 0;
  text = toUtf8(std::wstring_view(buffer.data(), static_cast<size_t>(copied)));
  return copied;
}

void pressKey(BYTE key) {
  keybd_event(key, 0, 0, 0);
  keybd_event(key, 0, KEYEVENTF_KEYUP, 0);
}

// The virtual key of a {NAME}; 0 for a name this platform does not send.
BYTE namedKey(std::string_view name) {
  const std::string lowered = lowerText(name);
  if (lowered == "esc" || lowered == "escape") return VK_ESCAPE;
  if (lowered == "enter") return VK_RETURN;
  if (lowered == "tab") return VK_TAB;
  return 0;
}

void typeCharacter(wchar_t character) {
  const SHORT key = VkKeyScanW(character);
  if (key == -1) throw AutomationError::standard(errc::InvalidProcedureCall);
  const bool shift = (key & 0x100) != 0;
  if (shift) keybd_event(VK_SHIFT, 0, 0, 0);
  pressKey(static_cast<BYTE>(key & 0xFF));
  if (shift) keybd_event(VK_SHIFT, 0, KEYEVENTF_KEYUP, 0);
}

// Returns once the foreground window's thread has handled the keystrokes sent
// so far. A thread handles the messages sent to it before its queued input, so
// the first empty message comes back before the keystrokes are handled; the
// second can only be handled once the thread has come back for more, after
// the input queued before it.
void waitForInputHandled() {
  HWND foreground = ::GetForegroundWindow();
  if (!foreground) return;
  for (int round = 0; round < 2; ++round) {
    DWORD_PTR ignored = 0;
    if (!::SendMessageTimeoutW(foreground, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, kInputWaitMilliseconds, &ignored)) return;
  }
}

}  // namespace

WindowHandle Win32Platform::FindWindowA(const std::optional<std::string>& className,
                                        const std::optional<std::string>& caption) {
  return handle(::FindWindowW(OptionalText(className).get(), OptionalText(caption).get()));
}

WindowHandle Win32Platform::FindWindowExA(WindowHandle parent, WindowHandle childAfter,
                                          const std::optional<std::string>& className,
                                          const std::optional<std::string>& caption) {
  return handle(
      ::FindWindowExW(hwnd(parent), hwnd(childAfter), OptionalText(className).get(), OptionalText(caption).get()));
}

WindowHandle Win32Platform::GetWindow(WindowHandle window, uint32_t relation) {
  return handle(::GetWindow(hwnd(window), relation));
}

int32_t Win32Platform::GetWindowTextA(WindowHandle window, std::string& text, int32_t maxCount) {
  return readText(text, maxCount,
                  [&](wchar_t* buffer, int size) { return ::GetWindowTextW(hwnd(window), buffer, size); });
}

int32_t Win32Platform::GetWindowLongA(WindowHandle window, int32_t index) {
  return static_cast<int32_t>(::GetWindowLongW(hwnd(window), index));
}

WindowHandle Win32Platform::GetParent(WindowHandle window) { return handle(::GetParent(hwnd(window))); }

int32_t Win32Platform::GetClassNameA(WindowHandle window, std::string& className, int32_t maxCount) {
  return readText(className, maxCount,
                  [&](wchar_t* buffer, int size) { return ::GetClassNameW(hwnd(window), buffer, size); });
}

int32_t Win32Platform::IsWindowVisible(WindowHandle window) { return ::IsWindowVisible(hwnd(window)); }
int32_t Win32Platform::IsIconic(WindowHandle window) { return ::IsIconic(hwnd(window)); }
int32_t Win32Platform::ShowWindow(WindowHandle window, int32_t command) { return ::ShowWindow(hwnd(window), command); }
int32_t Win32Platform::SetForegroundWindow(WindowHandle window) { return ::SetForegroundWindow(hwnd(window)); }

int32_t Win32Platform::SendMessageA(WindowHandle window, uint32_t message, int32_t wParam, int32_t lParam) {
  return static_cast<int32_t>(::SendMessageW(hwnd(window), message, static_cast<WPARAM>(wParam), lParam));
}

int32_t Win32Platform::LockWindowUpdate(WindowHandle window) { return ::LockWindowUpdate(hwnd(window)); }

void Win32Platform::SendKeys(const std::string& keys, bool wait) {
  const std::wstring wide = toUtf16(keys);
  for (size_t i = 0; i < wide.size(); ++i) {
    if (wide[i] != L'{') {
      typeCharacter(wide[i]);
      continue;
    }
    const size_t end = wide.find(L'}', i + 1);
    if (end == std::wstring::npos) throw AutomationError::standard(errc::InvalidProcedureCall);
    const BYTE key = namedKey(toUtf8(wide.substr(i + 1, end - i - 1)));
    if (!key) throw AutomationError::standard(errc::InvalidProcedureCall);
    pressKey(key);
    i = end;
  }
  if (wait) waitForInputHandled();
}

void Win32Platform::Sleep(uint32_t milliseconds) { ::Sleep(milliseconds); }

}  // namespace k58627::win32
