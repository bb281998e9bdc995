#pragma once
// WindowTable: the desktop's windows as data. Top-level windows form one order
// (topmost first); an owned window (a dialog) is a top-level window that names
// its owner; a child window belongs to its parent and sits in the parent's list
// of children. Handles are allocated upwards from 1 and never reused.
//
// The table answers questions and applies changes to the structure only; the
// Desktop adds the behaviour (foreground, close requests, the log).

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "automation/Platform.h"

namespace k58627::standin {

enum class WindowState { Normal, Minimized, Maximized };

// Handles a close request (message 16) for the window; supplied by the
// application that owns the window. It must not throw.
using CloseHandler = std::function<void(WindowHandle)>;

struct WindowSpec {
  std::string className;
  std::string caption;
  WindowHandle owner = 0;   // a top-level window's owner (0: none); ignored for a child
  WindowHandle parent = 0;  // non-zero makes a child window of that parent
  bool visible = true;
  int32_t exStyle = 0;          // extended style; win::kWsExDlgModalFrame marks a modal dialog
  bool activate = true;         // a visible top-level window becomes foreground when created
  CloseHandler onCloseRequest;  // empty: a close request destroys the window
};

struct WindowInfo {
  WindowHandle handle = 0;
  std::string className;
  std::string caption;
  WindowHandle owner = 0;
  WindowHandle parent = 0;
  bool visible = true;
  int32_t exStyle = 0;
  WindowState state = WindowState::Normal;
  CloseHandler onCloseRequest;
  std::vector<WindowHandle> children;  // first first

  bool isModalDialog() const { return (exStyle & win::kWsExDlgModalFrame) != 0; }
};

class WindowTable {
 public:
  // Adds the window (owner and parent already checked by the caller) and
  // returns its handle: top-level ones on top of the order, children last.
  WindowHandle add(const WindowSpec& wanted);
  // Removes one window (not its children or owned windows) from the table.
  void remove(WindowHandle handle);

  const WindowInfo* find(WindowHandle handle) const;
  WindowInfo* find(WindowHandle handle);

  // Top-level windows, topmost first.
  const std::vector<WindowHandle>& order() const { return order_; }
  // The siblings of the window: the order for a top-level window, the parent's
  // children for a child.
  const std::vector<WindowHandle>* siblings(WindowHandle handle) const;
  // The top-level windows the window owns, directly, topmost first.
  std::vector<WindowHandle> ownedBy(WindowHandle owner) const;
  // How many top-level windows have the modal dialog style, shown or hidden
  // (a window's style is fixed when it is made).
  size_t modalStyled() const { return modalStyled_; }
  // The top-level window the window belongs to (itself when top-level).
  WindowHandle topLevelOf(WindowHandle handle) const;

  // Moves the window and every window it owns (recursively) to the top of the
  // order, keeping their relative order.
  void raiseWithOwned(WindowHandle handle);

 private:
  std::map<WindowHandle, WindowInfo> windows_;
  std::vector<WindowHandle> order_;
  size_t modalStyled_ = 0;
  WindowHandle nextHandle_ = 1;
};

}  // namespace k58627::standin
