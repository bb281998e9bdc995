#pragma once
// ScopeExit: runs an action when the scope ends, on the normal path and when
// an exception leaves it alike ("do this on both paths"). On the normal path
// the action's own failure propagates; while an exception unwinds, the
// action's failure is dropped and the first exception goes on.

#include <exception>
#include <utility>

namespace k58627 {

template <class Action>
class [[nodiscard]] ScopeExit {
 public:
  explicit ScopeExit(Action action) : action_(std::move(action)), exceptions_(std::uncaught_exceptions()) {}
  ScopeExit(const ScopeExit&) = delete;
  ScopeExit& operator=(const ScopeExit&) = delete;
  ~ScopeExit() noexcept(false) {
    if (std::uncaught_exceptions() == exceptions_) {
      action_();
      return;
    }
    try {
      action_();
    } catch (...) {  // the exception under way is the one to report
    }
  }

 private:
  Action action_;
  int exceptions_;
};

}  // namespace k58627
