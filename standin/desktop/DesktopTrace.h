#pragma once
// DesktopTrace: the trace of a stand-in desktop while tracing is on, one line
// each, in the order things happened: the automation calls made on its
// objects and, between them, what the desktop did that a trace shows
// (windows closed, keystrokes, pauses, drawing locks, files deleted and
// renamed) as "desktop: ...". Takes the desktop's event listener while it
// lives.

#include <memory>
#include <string>
#include <vector>

namespace k58627::standin {

class Desktop;
struct DesktopEvent;

class DesktopTrace {
 public:
  explicit DesktopTrace(std::shared_ptr<Desktop> desktop);
  ~DesktopTrace();
  DesktopTrace(const DesktopTrace&) = delete;
  DesktopTrace& operator=(const DesktopTrace&) = delete;

  // Turning tracing on or off forgets what was not taken.
  void setTracing(bool on);
  bool tracing() const { return tracing_; }
  // The lines since the last take.
  std::vector<std::string> take();

 private:
  void onEvent(const DesktopEvent& event);
  void takeCalls();

  std::shared_ptr<Desktop> desktop_;
  bool tracing_ = false;
  std::vector<std::string> lines_;
};

}  // namespace k58627::standin
