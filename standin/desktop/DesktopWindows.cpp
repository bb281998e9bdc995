// The desktop's windows: the application-facing window API and the window
// functions of the platform, with their Windows meanings.
#include <algorithm>
#include <utility>

#include "automation/Text.h"
#include "standin/desktop/Desktop.h"

namespace k58627::standin {

namespace {

// Style bits reported by GetWindowLongA(GWL_STYLE).
constexpr int32_t kStyleChild = 0x40000000;
constexpr int32_t kStyleMinimize = 0x20000000;
constexpr int32_t kStyleVisible = 0x10000000;
constexpr int32_t kStyleMaximize = 0x01000000;
constexpr int32_t kIndexStyle = -16;
constexpr int32_t kIndexOwner = -8;

constexpr uint32_t kRelationFirst = 0;
constexpr uint32_t kRelationLast = 1;
constexpr uint32_t kRelationNext = 2;
constexpr uint32_t kRelationOwner = 4;
constexpr uint32_t kRelationChild = 5;

bool matches(const WindowInfo& info, const std::optional<std::string>& className,
             const std::optional<std::string>& caption) {
  return (!className || equalsIgnoringCase(info.className, *className)) &&
         (!caption || equalsIgnoringCase(info.caption, *caption));
}

// Copies at most maxCount - 1 characters (code points) of text into out, as the
// Windows text functions fill a bounded buffer; returns the number copied.
int32_t copyBounded(const std::string& text, std::string& out, int32_t maxCount) {
  out.clear();
  int32_t copied = 0;
  size_t i = 0;
  while (i < text.size() && copied < maxCount - 1) {
    size_t next = i + 1;
    while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80) ++next;
    out.append(text, i, next - i);
    i = next;
    ++copied;
  }
  return copied;
}

}  // namespace

// --- the application-facing window API ---

WindowHandle Desktop::createWindow(WindowSpec wanted) {
  if (wanted.parent != 0 && !windows_.find(wanted.parent)) return 0;
  if (wanted.parent == 0 && wanted.owner != 0) {
    // Like Windows, a window owned by a child is owned by that child's top-level window.
    wanted.owner = windows_.topLevelOf(wanted.owner);
    if (wanted.owner == 0) return 0;
  }
  WindowHandle handle = windows_.add(wanted);
  record(DesktopEvent::Kind::WindowCreated, handle, wanted.className);
  if (wanted.parent == 0 && wanted.visible && wanted.activate) {
    foreground_ = handle;
    record(DesktopEvent::Kind::Foreground, handle);
  }
  windowsChanged();
  return handle;
}

void Desktop::destroyWindow(WindowHandle window) {
  const WindowInfo* info = windows_.find(window);
  if (info == nullptr) return;
  WindowHandle owner = info->owner != 0 ? info->owner : info->parent;
  bool hadForeground = foreground_ != 0;
  destroyTree(window);
  if (hadForeground && foreground_ == 0) foregroundAfterLoss(owner);
  windowsChanged();
}

void Desktop::destroyTree(WindowHandle window) {
  const WindowInfo* info = windows_.find(window);
  if (info == nullptr) return;
  std::vector<WindowHandle> dependents = info->children;
  for (WindowHandle owned : windows_.ownedBy(window)) dependents.push_back(owned);
  for (WindowHandle dependent : dependents) destroyTree(dependent);
  std::string className = windows_.find(window)->className;
  windows_.remove(window);
  record(DesktopEvent::Kind::WindowDestroyed, window, className);
  if (locked_ == window) {
    locked_ = 0;
    record(DesktopEvent::Kind::Unlock, window);
  }
  if (foreground_ == window) foreground_ = 0;
}

// The foreground passes to the lost window's owner (or to that owner's open
// dialog), or else to the topmost visible top-level window.
void Desktop::foregroundAfterLoss(WindowHandle owner) {
  WindowHandle next = windows_.topLevelOf(owner);
  if (next == 0) {
    for (WindowHandle handle : windows_.order()) {
      if (windows_.find(handle)->visible) {
        next = handle;
        break;
      }
    }
  }
  if (next == 0) return;
  WindowHandle dialog = openModalDialog(next);
  foreground_ = dialog != 0 ? dialog : next;
  record(DesktopEvent::Kind::Foreground, foreground_);
}

bool Desktop::windowExists(WindowHandle window) const { return windows_.find(window) != nullptr; }

const WindowInfo* Desktop::window(WindowHandle window) const { return windows_.find(window); }

void Desktop::setCaption(WindowHandle window, std::string caption) {
  if (WindowInfo* info = windows_.find(window)) info->caption = std::move(caption);
  windowsChanged();
}

void Desktop::setVisible(WindowHandle window, bool visible) {
  if (WindowInfo* info = windows_.find(window)) info->visible = visible;
  windowsChanged();
}

void Desktop::setWindowState(WindowHandle window, WindowState state) {
  if (WindowInfo* info = windows_.find(window)) info->state = state;
  windowsChanged();
}

void Desktop::windowsChanged() {
  if (windowWatcher_) windowWatcher_();
}

void Desktop::setCloseHandler(WindowHandle window, CloseHandler handler) {
  if (WindowInfo* info = windows_.find(window)) info->onCloseRequest = std::move(handler);
}

std::vector<WindowHandle> Desktop::windowOrder() const { return windows_.order(); }

std::vector<WindowHandle> Desktop::childWindows(WindowHandle parent) const {
  const WindowInfo* info = windows_.find(parent);
  return info == nullptr ? std::vector<WindowHandle>{} : info->children;
}

WindowHandle Desktop::openModalDialog(WindowHandle window) const {
  // Asked before every automation call: without any modal dialog on the
  // desktop there is nothing to look for.
  if (windows_.modalStyled() == 0) return 0;
  WindowHandle dialog = 0;
  WindowHandle current = windows_.topLevelOf(window);
  while (current != 0) {
    WindowHandle inner = 0;
    for (WindowHandle owned : windows_.ownedBy(current)) {
      const WindowInfo* info = windows_.find(owned);
      if (info->visible && info->isModalDialog()) {
        inner = owned;
        break;
      }
    }
    if (inner != 0) dialog = inner;
    current = inner;
  }
  return dialog;
}

size_t Desktop::closeRequests(WindowHandle window) const {
  auto it = closeRequests_.find(window);
  return it == closeRequests_.end() ? 0 : it->second;
}

void Desktop::requestClose(WindowHandle window) {
  const WindowInfo* info = windows_.find(window);
  if (info == nullptr) return;
  size_t& received = closeRequests_[window];
  if (closeRequestLimit_ != 0 && received >= closeRequestLimit_) {
    throw RepeatedCloseRequests("window " + std::to_string(window) + " (" + info->className + ") was asked to close " +
                                std::to_string(received + 1) + " times: something asks again and again");
  }
  ++received;
  record(DesktopEvent::Kind::CloseRequest, window);
  // A copy: the handler may destroy the window, and the stored handler with it.
  CloseHandler handler = info->onCloseRequest;
  if (handler) {
    handler(window);
  } else {
    destroyWindow(window);
  }
}

// --- window functions ---

WindowHandle Desktop::FindWindowA(const std::optional<std::string>& className,
                                  const std::optional<std::string>& caption) {
  for (WindowHandle handle : windows_.order()) {
    if (matches(*windows_.find(handle), className, caption)) return handle;
  }
  return 0;
}

WindowHandle Desktop::FindWindowExA(WindowHandle parent, WindowHandle childAfter,
                                    const std::optional<std::string>& className,
                                    const std::optional<std::string>& caption) {
  const std::vector<WindowHandle>* list = &windows_.order();
  if (parent != 0) {
    const WindowInfo* info = windows_.find(parent);
    if (info == nullptr) return 0;
    list = &info->children;
  }
  auto from = list->begin();
  if (childAfter != 0) {
    from = std::find(list->begin(), list->end(), childAfter);
    if (from == list->end()) return 0;
    ++from;
  }
  for (auto it = from; it != list->end(); ++it) {
    if (matches(*windows_.find(*it), className, caption)) return *it;
  }
  return 0;
}

WindowHandle Desktop::GetWindow(WindowHandle window, uint32_t relation) {
  const WindowInfo* info = windows_.find(window);
  if (info == nullptr) return 0;
  if (relation == kRelationOwner) return info->owner;
  if (relation == kRelationChild) return info->children.empty() ? 0 : info->children.front();
  const std::vector<WindowHandle>& siblings = *windows_.siblings(window);
  size_t at = static_cast<size_t>(std::find(siblings.begin(), siblings.end(), window) - siblings.begin());
  switch (relation) {
    case kRelationFirst:
      return siblings.front();
    case kRelationLast:
      return siblings.back();
    case kRelationNext:
      return at + 1 < siblings.size() ? siblings[at + 1] : 0;
    case win::kGwHwndPrev:
      return at > 0 ? siblings[at - 1] : 0;
    default:
      return 0;
  }
}

int32_t Desktop::GetWindowTextA(WindowHandle window, std::string& text, int32_t maxCount) {
  const WindowInfo* info = windows_.find(window);
  if (info == nullptr) {
    text.clear();
    return 0;
  }
  return copyBounded(info->caption, text, maxCount);
}

int32_t Desktop::GetClassNameA(WindowHandle window, std::string& className, int32_t maxCount) {
  const WindowInfo* info = windows_.find(window);
  if (info == nullptr) {
    className.clear();
    return 0;
  }
  return copyBounded(info->className, className, maxCount);
}

int32_t Desktop::GetWindowLongA(WindowHandle window, int32_t index) {
  const WindowInfo* info = windows_.find(window);
  if (info == nullptr) return 0;
  switch (index) {
    case win::kGwlExStyle:
      return info->exStyle;
    case kIndexOwner:
      return static_cast<int32_t>(info->owner);
    case kIndexStyle:
      return (info->parent != 0 ? kStyleChild : 0) | (info->visible ? kStyleVisible : 0) |
             (info->state == WindowState::Minimized ? kStyleMinimize : 0) |
             (info->state == WindowState::Maximized ? kStyleMaximize : 0);
    default:
      return 0;
  }
}

WindowHandle Desktop::GetParent(WindowHandle window) {
  const WindowInfo* info = windows_.find(window);
  if (info == nullptr) return 0;
  return info->parent != 0 ? info->parent : info->owner;
}

// Visible when the window and every parent above it are visible.
int32_t Desktop::IsWindowVisible(WindowHandle window) {
  const WindowInfo* info = windows_.find(window);
  if (info == nullptr) return 0;
  for (; info != nullptr; info = windows_.find(info->parent)) {
    if (!info->visible) return 0;
    if (info->parent == 0) break;
  }
  return 1;
}

int32_t Desktop::IsIconic(WindowHandle window) {
  const WindowInfo* info = windows_.find(window);
  return info != nullptr && info->state == WindowState::Minimized ? 1 : 0;
}

// Returns 1 when the window was visible before. Showing does not change the
// foreground window here; SetForegroundWindow does.
int32_t Desktop::ShowWindow(WindowHandle window, int32_t command) {
  WindowInfo* info = windows_.find(window);
  if (info == nullptr) return 0;
  int32_t wasVisible = info->visible ? 1 : 0;
  switch (command) {
    case 0:
      info->visible = false;
      break;  // hide
    case 1:
    case 9:
      info->visible = true;
      info->state = WindowState::Normal;
      break;  // normal, restore
    case 2:
    case 6:
    case 7:
    case 11:  // minimised
      info->visible = true;
      info->state = WindowState::Minimized;
      break;
    case 3:
      info->visible = true;
      info->state = WindowState::Maximized;
      break;  // maximised
    case 4:
    case 5:
    case 8:
    case 10:
      info->visible = true;
      break;  // show as it is
    default:
      break;
  }
  return wasVisible;
}

// Brings the window's top-level window forward with the windows it owns; the
// foreground goes to its innermost open modal dialog when there is one.
int32_t Desktop::SetForegroundWindow(WindowHandle window) {
  WindowHandle top = windows_.topLevelOf(window);
  if (top == 0) return 0;
  windows_.raiseWithOwned(top);
  WindowHandle dialog = openModalDialog(top);
  foreground_ = dialog != 0 ? dialog : top;
  record(DesktopEvent::Kind::Foreground, foreground_);
  return 1;
}

int32_t Desktop::SendMessageA(WindowHandle window, uint32_t message, int32_t /*wParam*/, int32_t /*lParam*/) {
  if (!windowExists(window)) return 0;
  if (message == win::kWmClose) requestClose(window);
  return 0;
}

// One window at a time: locking while a window is locked fails. 0 releases
// the lock (and returns 0 when nothing was locked).
int32_t Desktop::LockWindowUpdate(WindowHandle window) {
  if (window == 0) {
    if (locked_ == 0) return 0;
    record(DesktopEvent::Kind::Unlock, locked_);
    locked_ = 0;
    return 1;
  }
  if (!windowExists(window)) return 0;
  if (locked_ != 0) {
    record(DesktopEvent::Kind::LockRefused, window);
    return 0;
  }
  locked_ = window;
  record(DesktopEvent::Kind::Lock, window);
  return 1;
}

}  // namespace k58627::standin
