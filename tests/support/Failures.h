#pragma once
// Catching what an action raises, for assertions on a failure's number,
// source and description:
//
//   EXPECT_EQ(failureOf([&] { host.quitter(); })->number(), 91);
//   EXPECT_EQ(errorOf([&] { list->item(9); }), 9);
//
// Only AutomationError is caught; any other exception passes and fails the test.

#include <cstdint>
#include <functional>
#include <optional>

#include "automation/AutomationError.h"

namespace k58627::testing {

// The failure the action raised; nullopt when it ran through.
inline std::optional<AutomationError> failureOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const AutomationError& e) {
    return e;
  }
  return std::nullopt;
}

// The number of the failure the action raised; 0 when it ran through.
inline int32_t errorOf(const std::function<void()>& action) {
  std::optional<AutomationError> failure = failureOf(action);
  return failure ? failure->number() : 0;
}

}  // namespace k58627::testing
