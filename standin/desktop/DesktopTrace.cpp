#include "standin/desktop/DesktopTrace.h"

#include <utility>

#include "standin/desktop/CallMonitor.h"
#include "standin/desktop/Desktop.h"

namespace k58627::standin {

namespace {

// Windows made and the foreground's moves are left out: they follow from the calls.
bool shownInTrace(DesktopEvent::Kind kind) {
  return kind != DesktopEvent::Kind::WindowCreated && kind != DesktopEvent::Kind::Foreground;
}

}  // namespace

DesktopTrace::DesktopTrace(std::shared_ptr<Desktop> desktop) : desktop_(std::move(desktop)) {
  desktop_->setEventListener([this](const DesktopEvent& event) { onEvent(event); });
}

DesktopTrace::~DesktopTrace() { desktop_->setEventListener(nullptr); }

void DesktopTrace::setTracing(bool on) {
  tracing_ = on;
  desktop_->monitor()->setRecording(on);
  desktop_->monitor()->clearCalls();
  lines_.clear();
}

std::vector<std::string> DesktopTrace::take() {
  takeCalls();
  return std::exchange(lines_, {});
}

void DesktopTrace::onEvent(const DesktopEvent& event) {
  if (!tracing_ || !shownInTrace(event.kind)) return;
  takeCalls();  // the calls recorded so far came first
  lines_.push_back("desktop: " + event.toString());
}

void DesktopTrace::takeCalls() {
  for (const auto& call : desktop_->monitor()->calls()) lines_.push_back(call.toString());
  desktop_->monitor()->clearCalls();
}

}  // namespace k58627::standin
