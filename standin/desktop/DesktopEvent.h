#pragma once
// DesktopEvent: one entry of the desktop's log of what was done to it.

#include <string>

#include "automation/Platform.h"

namespace k58627::standin {

struct DesktopEvent {
  enum class Kind {
    WindowCreated,    // detail: class name
    WindowDestroyed,  // detail: class name
    CloseRequest,     // message 16 (or Escape on a dialog) delivered to the window
    Keystroke,        // window: the foreground window; detail: the keys
    Foreground,       // the window that became foreground
    Lock,             // drawing locked in the window
    LockRefused,      // window: the one asked for; another was locked
    Unlock,           // window: the one that was locked
    Pause,            // detail: the milliseconds
    FileDeleted,      // detail: the path
    FileRenamed,      // detail: "from -> to"
  };
  Kind kind;
  WindowHandle window = 0;
  std::string detail;

  // "CloseRequest 5", "Keystroke 3 {ESC}"
  std::string toString() const;
};

const char* eventKindName(DesktopEvent::Kind kind);

}  // namespace k58627::standin
