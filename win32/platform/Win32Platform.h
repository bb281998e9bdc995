#pragma once
// Win32Platform: the module's Platform on the real system. Window functions
// and keystrokes on user32, object activation on ole32/oleaut32 (by ProgID,
// the objects reached through the IDispatch bridge), files on kernel32 and
// imagehlp, the registry on advapi32 (keys under HKEY_CLASSES_ROOT), pauses
// with Sleep. Text crosses as UTF-16 (the wide functions), converted from
// and to the system's UTF-8.
//
// Failures use the automation runtime's numbers: 429 when no instance runs
// or can be made, 53 for a missing file, 58 when a rename's destination
// exists, 75 for any other refusal of a file or registry operation.

#include "automation/Platform.h"

#include <windows.h>

namespace k58627::win32 {

class Win32Platform final : public Platform {
 public:
  WindowHandle FindWindowA(const std::optional<std::string>& className,
                           const std::optional<std::string>& caption) override;
  WindowHandle FindWindowExA(WindowHandle parent, WindowHandle childAfter, const std::optional<std::string>& className,
                             const std::optional<std::string>& caption) override;
  WindowHandle GetWindow(WindowHandle window, uint32_t relation) override;
  int32_t GetWindowTextA(WindowHandle window, std::string& text, int32_t maxCount) override;
  int32_t GetWindowLongA(WindowHandle window, int32_t index) override;
  WindowHandle GetParent(WindowHandle window) override;
  int32_t GetClassNameA(WindowHandle window, std::string& className, int32_t maxCount) override;
  int32_t IsWindowVisible(WindowHandle window) override;
  int32_t IsIconic(WindowHandle window) override;
  int32_t ShowWindow(WindowHandle window, int32_t command) override;
  int32_t SetForegroundWindow(WindowHandle window) override;
  int32_t SendMessageA(WindowHandle window, uint32_t message, int32_t wParam, int32_t lParam) override;
  int32_t LockWindowUpdate(WindowHandle window) override;

  // Keys as the automation runtime writes them: characters, and {ESC},
  // {ENTER}, {TAB} (case ignored); any other {...} is error 5.
  void SendKeys(const std::string& keys, bool wait) override;

  DispatchPtr CreateObject(const std::string& className) override;

  void Name(const std::string& from, const std::string& to) override;
  int32_t MakeSureDirectoryPathExists(const std::string& path) override;

  void SetRegistryValue(const std::string& key, const std::string& valueName, const std::string& data) override;
  std::optional<std::string> QueryRegistryValue(const std::string& key, const std::string& valueName) override;
  bool RegKeyExists(const std::string& key) override;
  std::vector<std::string> RegEnumKeys(const std::string& key) override;
  void DeleteRegistryTree(const std::string& key) override;

  void Sleep(uint32_t milliseconds) override;

 private:
  int32_t runningObject(const std::string& className, DispatchPtr& object) override;
  int32_t setAttributes(const std::string& path, int32_t attributes) override;
  int32_t deleteFile(const std::string& path) override;
};

}  // namespace k58627::win32
