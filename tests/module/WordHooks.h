#pragma once
// What the tests do to the stand-in word processor from outside automation, as
// the learner or the system would: open a dialog, find its main window.

#include <memory>
#include <string>

#include "automation/Platform.h"
#include "standin/word/WordApplication.h"
#include "support/StandInSession.h"

namespace k58627::testing {

// The class name of the word processor's Windows collection, for fault switches.
inline constexpr const char* kWindowsClass = "Windows";

inline std::shared_ptr<standin::word::WordApplication> wordOf(const DispatchPtr& application) {
  auto word = std::dynamic_pointer_cast<standin::word::WordApplication>(application);
  if (!word) throw std::logic_error("not a stand-in word processor");
  return word;
}

inline WindowHandle mainWindowOf(const StandInSession&, const DispatchPtr& application) {
  return wordOf(application)->mainWindow();
}

// A modal dialog opened in the word processor, as when the learner opens one.
inline WindowHandle openDialog(const StandInSession&, const DispatchPtr& application, const std::string& title) {
  return wordOf(application)->openDialog(title);
}

// Closes every dialog of the word processor, innermost first.
inline void closeDialogs(const StandInSession& session, const DispatchPtr& application) {
  const WindowHandle main = wordOf(application)->mainWindow();
  while (WindowHandle dialog = session.desktop->openModalDialog(main)) {
    session.desktop->SendMessageA(dialog, win::kWmClose, 0, 0);
  }
}

}  // namespace k58627::testing
