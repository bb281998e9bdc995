#pragma once
// Catching what an action raises, for assertions on a failure's number,
// source and description:
//
//   EXPECT_EQ(failureOf([&] { host.quitter(); })->number(), 91);
//   EXPECT_EQ(errorOf([&] { list->item(9); }), 9);
//   AutomationError error = failureRaisedBy([&] { object.get("Member"); });
//
// Only AutomationError is caught; any other exception passes and fails the test.

#include <cstdint>
#include <functional>
#include <optional>

#include <gtest/gtest.h>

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

// The failure the action must raise; when it runs through, the test fails and
// an error numbered 0 stands in for the missing one.
inline AutomationError failureRaisedBy(const std::function<void()>& action) {
  std::optional<AutomationError> failure = failureOf(action);
  if (!failure) {
    ADD_FAILURE() << "the action raised no failure";
    return AutomationError(0, "", "");
  }
  return *failure;
}

}  // namespace k58627::testing
