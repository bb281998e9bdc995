#pragma once
// Desktop: the stand-in platform under the module. It keeps the windows of the
// stand-in applications (an order, owners, children, styles, visibility,
// foreground, the drawing lock), delivers keystrokes and close requests to
// them, activates applications by class name, keeps a registry persisted under
// its root folder, works on real files with the case rule of the original
// platform (a name that differs only in case finds the file), and records
// what was done to it for tests to read. Pauses are recorded, never waited.
//
// Ownership: the desktop holds class factories, running objects and close
// handlers strongly. Whatever they capture must refer to the desktop weakly
// (weak() gives a std::weak_ptr), or the two keep each other alive.
//
// Errors raised by object activation and file operations are AutomationErrors
// with the standard number and description and an empty source: the automation
// runtime names the calling project there, which the caller knows and the
// desktop does not.
//
// Single-threaded, like the host thread it stands for. Close handlers and
// factories may call back into the desktop (destroy windows, open others).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "automation/Dispatch.h"
#include "automation/Platform.h"
#include "standin/desktop/CallMonitor.h"
#include "standin/desktop/CaseFoldedPath.h"
#include "standin/desktop/DesktopEvent.h"
#include "standin/desktop/ObjectTable.h"
#include "standin/desktop/OpenFileHandle.h"
#include "standin/desktop/RegistryStore.h"
#include "standin/desktop/WindowTable.h"

namespace k58627::standin {

class Desktop : public k58627::Platform, public std::enable_shared_from_this<Desktop> {
 public:
  // A desktop whose registry lives under rootFolder (created when missing; a
  // registry file left there by an earlier desktop is loaded). Fails with an
  // AutomationError (75) when the folder cannot be made or the registry file is
  // unreadable or malformed.
  static std::shared_ptr<Desktop> create(std::string rootFolder);
  ~Desktop() override;

  const std::string& rootFolder() const { return rootFolder_; }
  // The trace and fault switches shared by every stand-in object of this desktop.
  const std::shared_ptr<CallMonitor>& monitor() const { return monitor_; }
  std::weak_ptr<Desktop> weak() { return weak_from_this(); }

  // --- windows, for the applications ---

  // Creates a window and returns its new handle (never 0, never reused). A
  // top-level window goes to the top of the order (so an owned window lies
  // above its owner); a visible one with wanted.activate becomes the foreground
  // window. A child window (wanted.parent != 0) joins its parent's children last.
  // Returns 0 when the owner or parent names no window.
  WindowHandle createWindow(WindowSpec wanted);
  // Destroys the window with its children and the windows it owns (deepest
  // first). No effect on a dead handle. The foreground passes to the owner, or
  // else to the topmost visible window; a drawing lock on it is released.
  void destroyWindow(WindowHandle window);
  bool windowExists(WindowHandle window) const;
  // The window's record, or nullptr for a dead handle (valid until the next change).
  const WindowInfo* window(WindowHandle window) const;
  void setCaption(WindowHandle window, std::string caption);
  void setVisible(WindowHandle window, bool visible);
  void setWindowState(WindowHandle window, WindowState state);
  // Replaces the window's close-request handler (an empty one: destroy on request).
  void setCloseHandler(WindowHandle window, CloseHandler handler);
  // Called after every window is created or destroyed and every caption,
  // visibility or state change (a host that shows the windows for real follows
  // them from there). It must not throw; empty: nobody watches.
  void watchWindows(std::function<void()> watcher) { windowWatcher_ = std::move(watcher); }
  // How many close requests the window has received.
  size_t closeRequests(WindowHandle window) const;
  // A guard for tests of close-down loops: a window that has received this
  // many close requests refuses the next one with RepeatedCloseRequests (no
  // AutomationError, so that no skipped-failure region swallows it), so that
  // a loop that asks again and again fails at once. 0: no limit (the default).
  void limitCloseRequests(size_t perWindow) { closeRequestLimit_ = perWindow; }

  // Top-level windows, topmost first.
  std::vector<WindowHandle> windowOrder() const;
  // The window's children in their order, first first.
  std::vector<WindowHandle> childWindows(WindowHandle parent) const;
  WindowHandle foregroundWindow() const { return foreground_; }
  // The window locked against drawing, 0 when none.
  WindowHandle lockedWindow() const { return locked_; }
  // The innermost visible modal dialog above the window (owned by it, or by one
  // of its dialogs); 0 when none.
  WindowHandle openModalDialog(WindowHandle window) const;

  // --- classes and running objects (class names ignore case) ---

  // The factory that CreateObject calls to start a new instance of the class.
  void registerClass(std::string className, ClassFactory factory);
  // Makes the object the class's running instance unless one registered earlier
  // is still there; GetObject answers with the earliest one still registered.
  void registerRunning(std::string className, DispatchPtr object);
  // Withdraws that very object (no effect when it was not registered).
  void revokeRunning(const std::string& className, const DispatchPtr& object);
  // The running objects registered for the class, earliest first.
  std::vector<DispatchPtr> runningObjects(const std::string& className) const;

  // --- files ---

  // The path itself when it names an existing file or folder; otherwise the
  // path whose existing components match it without regard to case (the first
  // in name order when several do); components that match nothing are kept as
  // written. Never fails.
  std::string resolvePath(const std::string& path) const;
  // As resolvePath, with the status of what it found (ResolvedPath), for a
  // caller that goes on to look at the file.
  ResolvedPath resolveEntry(const std::string& path) const;
  // Whether resolvePath finds an existing file or folder.
  bool pathExists(const std::string& path) const;
  // Whether the file resolvePath finds is read-only (has no write permission).
  bool isReadOnly(const std::string& path) const;
  // Marks a file as held open by an application (a document open in the word
  // processor): while held, Kill and Name fail with 75, as a file open in
  // another program cannot be deleted or renamed. Holds are counted per file
  // (case ignored); each hold needs its release.
  void holdFile(const std::string& path);
  void releaseFile(const std::string& path);
  bool fileHeld(const std::string& path) const;
  // Runs rewrite (the holder saving over its own file) with the file's real
  // handle let go, where the system keeps one (OpenFileHandle.h); the hold
  // itself stays.
  void rewriteHeldFile(const std::string& path, const std::function<void()>& rewrite);

  // --- clock ---

  // The pauses asked for through Sleep, in order (the most recent ones, at
  // least kKeptRecords of them), and the sum of all of them.
  const std::vector<uint32_t>& pauses() const { return pauses_; }
  uint64_t totalPause() const { return totalPause_; }

  // --- what was done to the desktop ---

  // The log keeps the most recent events, at least kKeptRecords of them, so
  // that a long session does not grow it without end.
  static constexpr std::size_t kKeptRecords = 4096;
  const std::vector<DesktopEvent>& log() const { return log_; }
  std::vector<DesktopEvent> log(DesktopEvent::Kind kind) const;
  // Every keystroke string sent, in order.
  std::vector<std::string> keystrokes() const;
  void clearLog() { log_.clear(); }
  // Told of every event as it is logged, in order (none: nobody is told).
  using EventListener = std::function<void(const DesktopEvent&)>;
  void setEventListener(EventListener listener) { eventListener_ = std::move(listener); }

  // --- Platform: window functions ---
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

  // --- Platform: keystrokes, activation, files, registry, time ---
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
  // Runs changes to the registry (a component's registration) as one update:
  // the registry file is written once, at the end.
  void asOneRegistryUpdate(const std::function<void()>& changes) { registry_.asOneWrite(changes); }

 private:
  explicit Desktop(std::string rootFolder);

  void record(DesktopEvent::Kind kind, WindowHandle window, std::string detail = {});
  // Delivers a close request: the handler runs, or the window is destroyed.
  void requestClose(WindowHandle window);
  // Picks the next foreground window once the foreground one is gone.
  void foregroundAfterLoss(WindowHandle owner);
  void destroyTree(WindowHandle window);
  void windowsChanged();
  // The key of a file for holds: its absolute resolved path, lowered.
  std::string holdKey(const std::string& path) const;
  // The work of Platform::GetRunningObject, SetAttr and Kill, giving back the error number.
  int32_t runningObject(const std::string& className, DispatchPtr& object) override;
  int32_t setAttributes(const std::string& path, int32_t attributes) override;
  int32_t deleteFile(const std::string& path) override;

  std::string rootFolder_;
  std::shared_ptr<CallMonitor> monitor_;
  WindowTable windows_;
  WindowHandle foreground_ = 0;
  WindowHandle locked_ = 0;
  std::function<void()> windowWatcher_;
  ObjectTable objects_;
  RegistryStore registry_;
  struct HeldFile {
    int holds = 0;
    std::unique_ptr<OpenFileHandle> handle;
  };
  std::map<std::string, HeldFile> heldFiles_;  // by holdKey
  std::vector<uint32_t> pauses_;
  uint64_t totalPause_ = 0;
  std::vector<DesktopEvent> log_;
  EventListener eventListener_;
  std::map<WindowHandle, size_t> closeRequests_;
  size_t closeRequestLimit_ = 0;
};

// What a window refuses a close request with beyond the limit of limitCloseRequests.
class RepeatedCloseRequests : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

}  // namespace k58627::standin
