#pragma once
// ignoreFailure: one step of a stretch that runs with failures ignored. The
// step runs; an automation failure it raises is dropped and the caller goes on
// with its next step. Write one call per step, so that a failing step skips
// only itself:
//
//   ignoreFailure([&] { Word().put("WindowState", int32_t(kWindowStateMaximize)); });
//   ignoreFailure([&] { Auto(excel).get("Workbooks").get("Item", "Bureau.xls").call("Close"); });
//
// The platform's GetRunningObject, SetAttr and Kill have a form of their own for such
// a step, which throws nothing (resumeNext: Platform.h).
//
// A step that reads a value gives it as an optional, empty when it failed:
//
//   std::optional<int32_t> type = valueIgnoringFailure([&] { return field.get("Type").toInt(); });
//
// Only AutomationError is caught; any other exception is a fault and passes.

#include <optional>
#include <type_traits>
#include <utility>

#include "automation/AutomationError.h"

namespace k58627 {

// Runs the step; returns true when it ended normally, false when it failed.
template <class Step>
bool ignoreFailure(Step&& step) {
  try {
    std::forward<Step>(step)();
    return true;
  } catch (const AutomationError&) {
    return false;
  }
}

// Runs the step; returns its value, or nothing when it failed.
template <class Step>
auto valueIgnoringFailure(Step&& step) -> std::optional<std::decay_t<decltype(step())>> {
  std::optional<std::decay_t<decltype(step())>> value;
  ignoreFailure([&] { value = std::forward<Step>(step)(); });
  return value;
}

}  // namespace k58627
