#include "standin/desktop/DesktopEvent.h"

namespace k58627::standin {

const char* eventKindName(DesktopEvent::Kind kind) {
  switch (kind) {
    case DesktopEvent::Kind::WindowCreated:
      return "WindowCreated";
    case DesktopEvent::Kind::WindowDestroyed:
      return "WindowDestroyed";
    case DesktopEvent::Kind::CloseRequest:
      return "CloseRequest";
    case DesktopEvent::Kind::Keystroke:
      return "Keystroke";
    case DesktopEvent::Kind::Foreground:
      return "Foreground";
    case DesktopEvent::Kind::Lock:
      return "Lock";
    case DesktopEvent::Kind::LockRefused:
      return "LockRefused";
    case DesktopEvent::Kind::Unlock:
      return "Unlock";
    case DesktopEvent::Kind::Pause:
      return "Pause";
    case DesktopEvent::Kind::FileDeleted:
      return "FileDeleted";
    case DesktopEvent::Kind::FileRenamed:
      return "FileRenamed";
  }
  return "?";
}

std::string DesktopEvent::toString() const {
  std::string text = eventKindName(kind);
  text += ' ';
  text += std::to_string(window);
  if (!detail.empty()) text += ' ' + detail;
  return text;
}

}  // namespace k58627::standin
