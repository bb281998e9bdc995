#pragma once
// Helpers for the stretches of the module where a failing step is skipped and
// the next one runs. Each step is wrapped on its own, so that a failure never
// skips more than the one step it happened in.

#include <utility>

#include "automation/AutomationError.h"

namespace k58627 {

// Runs one step; an automation failure ends that step only.
template <class Step>
void IgnoreFailure(Step&& step) {
  try {
    std::forward<Step>(step)();
  } catch (const AutomationError&) {
  }
}

// Runs one step and tells whether it ran without an automation failure.
template <class Step>
bool Succeeds(Step&& step) {
  try {
    std::forward<Step>(step)();
    return true;
  } catch (const AutomationError&) {
    return false;
  }
}

}  // namespace k58627
