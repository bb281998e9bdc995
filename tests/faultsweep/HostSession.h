#pragma once
// HostSession: one full session of the host with one exercise (InitQuestion,
// TestePoint, the verdict, Fermer, Quitter), each call run to its end whatever
// the calls before it did, as a host that shows an error and goes on would.
// Each step keeps what reached the host and the range of automation calls it
// made (numbered from 1 at the start of the session).

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "automation/AutomationError.h"
#include "standin/desktop/CallMonitor.h"
#include "support/HostCalls.h"

namespace k58627::testing {

struct HostStep {
  std::string name;      // the host member called
  size_t firstCall = 0;  // the number of its first automation call
  size_t endCall = 0;    // one past its last automation call
  std::optional<AutomationError> error;
  std::optional<std::string> foreignFailure;  // anything but an AutomationError: what() of it
  std::string value;                          // what a verdict read returned
};

struct HostSessionResult {
  std::vector<HostStep> steps;
  size_t callCount = 0;  // automation calls made by the whole session
  // What the learner's work between InitQuestion and TestePoint raised, if anything.
  std::optional<AutomationError> learnerError;

  const HostStep& step(const std::string& name) const;
  // The step during which the numbered call was made; nullptr when none.
  const HostStep* stepOfCall(size_t call) const;
};

// Runs the session on an exercise whose files the host has delivered; the
// learner's work, when given, runs between InitQuestion and TestePoint (its
// failures are the learner's to see, not the host's).
HostSessionResult runHostSession(HostCalls& host, const CallMonitor& monitor, int numero,
                                 const std::string& workingFolder, const std::function<void()>& learner = {});

}  // namespace k58627::testing
