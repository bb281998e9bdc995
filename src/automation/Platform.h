#pragma once
// Platform: the system services the module calls besides automation objects:
// the window functions, keystrokes, object activation by class name, file
// operations, folder creation and timed pauses. The module receives one
// Platform; a Module made by the class factory uses the process's current one.
//
// Window functions keep the meaning and return values of their Windows
// namesakes (0 for "none" or failure); they never throw. Object activation
// and file operations fail with an AutomationError, as the automation runtime
// does for GetObject (GetRunningObject), CreateObject, SetAttr, Kill and Name.
//
// GetRunningObject, SetAttr and Kill also have a form for a step whose failure is
// expected and skipped (the runtime's On Error Resume Next): given resumeNext,
// it gives back the error's number (0 when it succeeded) instead of raising
// it, so that nothing is thrown and unwound. The raising form is that same
// work with the number raised as the runtime's standard error of that number:
//
//   platform.SetAttr(chemin, win::kAttributeNormal, resumeNext);
//   platform.Kill(chemin, resumeNext);
//   platform.GetRunningObject("Excel.application.11", excel, resumeNext);  // excel kept when none runs

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "automation/Dispatch.h"

namespace k58627 {

using WindowHandle = uint32_t;  // 32-bit, non-zero for a live window

namespace win {
inline constexpr uint32_t kGwHwndPrev = 3;   // GetWindow: the previous window in the order
inline constexpr int32_t kGwlExStyle = -20;  // GetWindowLongA: the extended style
inline constexpr int32_t kWsExDlgModalFrame = 1;
inline constexpr uint32_t kWmClose = 16;
inline constexpr int32_t kSwShowMinimized = 2;
inline constexpr int32_t kSwShowMaximized = 3;
inline constexpr int32_t kTextBufferSize = 255;
inline constexpr int32_t kAttributeNormal = 0;
}  // namespace win

// The tag of the file operations' form that gives back its failure's number.
struct ResumeNext {
  explicit constexpr ResumeNext() = default;
};
inline constexpr ResumeNext resumeNext{};

class Platform {
 public:
  virtual ~Platform();

  // --- window functions (user32); a nullopt class or caption stands for NULL ---
  virtual WindowHandle FindWindowA(const std::optional<std::string>& className,
                                   const std::optional<std::string>& caption) = 0;
  virtual WindowHandle FindWindowExA(WindowHandle parent, WindowHandle childAfter,
                                     const std::optional<std::string>& className,
                                     const std::optional<std::string>& caption) = 0;
  virtual WindowHandle GetWindow(WindowHandle window, uint32_t relation) = 0;
  // Copies at most maxCount - 1 characters into text; returns the number copied.
  virtual int32_t GetWindowTextA(WindowHandle window, std::string& text, int32_t maxCount) = 0;
  virtual int32_t GetWindowLongA(WindowHandle window, int32_t index) = 0;
  virtual WindowHandle GetParent(WindowHandle window) = 0;
  // Returns the length of the class name, 0 when the handle names no window.
  virtual int32_t GetClassNameA(WindowHandle window, std::string& className, int32_t maxCount) = 0;
  virtual int32_t IsWindowVisible(WindowHandle window) = 0;
  virtual int32_t IsIconic(WindowHandle window) = 0;
  virtual int32_t ShowWindow(WindowHandle window, int32_t command) = 0;
  virtual int32_t SetForegroundWindow(WindowHandle window) = 0;
  // Synchronous: returns once the window's owner has handled the message.
  virtual int32_t SendMessageA(WindowHandle window, uint32_t message, int32_t wParam, int32_t lParam) = 0;
  // Locks drawing in one window at a time; 0 releases. Returns non-zero on success.
  virtual int32_t LockWindowUpdate(WindowHandle window) = 0;

  // --- keystrokes to the active (foreground) window, e.g. "{ESC}" ---
  virtual void SendKeys(const std::string& keys, bool wait) = 0;

  // --- object activation by class name ("Word.application.11") ---
  // The running instance registered for the class (GetObject(, class)); error 429 when none.
  DispatchPtr GetRunningObject(const std::string& className);
  // The same into object, which a failure leaves as it was, as a failed Set does.
  int32_t GetRunningObject(const std::string& className, DispatchPtr& object, ResumeNext) {
    return runningObject(className, object);
  }
  // A new instance (CreateObject(class)); error 429 when the class is unknown.
  virtual DispatchPtr CreateObject(const std::string& className) = 0;

  // --- files ---
  void SetAttr(const std::string& path, int32_t attributes);  // 53 when missing
  int32_t SetAttr(const std::string& path, int32_t attributes, ResumeNext) { return setAttributes(path, attributes); }
  void Kill(const std::string& path);  // 53 when missing
  int32_t Kill(const std::string& path, ResumeNext) { return deleteFile(path); }
  // Rename or move; 53 when the source is missing, 58 when the destination exists.
  virtual void Name(const std::string& from, const std::string& to) = 0;
  // Creates every missing folder of the path up to its last separator; non-zero on success.
  virtual int32_t MakeSureDirectoryPathExists(const std::string& path) = 0;

  // --- registry: keys are paths separated by a backslash (CLSID\{...}\InprocServer32);
  // a value name "" is the key's default value. Names ignore case. ---
  virtual void SetRegistryValue(const std::string& key, const std::string& valueName, const std::string& data) = 0;
  virtual std::optional<std::string> QueryRegistryValue(const std::string& key, const std::string& valueName) = 0;
  virtual bool RegKeyExists(const std::string& key) = 0;
  // The names of the key's direct sub-keys.
  virtual std::vector<std::string> RegEnumKeys(const std::string& key) = 0;
  // Deletes the key with its values and sub-keys (no effect when absent).
  virtual void DeleteRegistryTree(const std::string& key) = 0;

  // --- time ---
  virtual void Sleep(uint32_t milliseconds) = 0;

 protected:
  // The work of GetRunningObject, SetAttr and Kill: the automation runtime's error
  // number of the failure, 0 on success (GetObject's instance in object, left
  // alone on a failure).
  virtual int32_t runningObject(const std::string& className, DispatchPtr& object) = 0;
  virtual int32_t setAttributes(const std::string& path, int32_t attributes) = 0;
  virtual int32_t deleteFile(const std::string& path) = 0;
};

// The process's current platform (set by the host or the stand-in); null until set.
std::shared_ptr<Platform> currentPlatform();
void setCurrentPlatform(std::shared_ptr<Platform> platform);

}  // namespace k58627
