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

  const HostStep& step(const std::string& name) const;
  // The step during which the numbered call was made; nullptr when none.
  const HostStep* stepOfCall(size_t call) const;
};

// Runs the session on an exercise whose files the host has delivered.
HostSessionResult runHostSession(HostCalls& host, const CallMonitor& monitor, int numero,
                                 const std::string& workingFolder);

}  // namespace k58627::testing
