#pragma once
// CallMonitor: the stand-in's observer of automation calls: the trace of the
// calls and the fault switches its objects consult. One monitor is shared by
// all the objects of a stand-in desktop; tests read its trace and set its
// faults.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "automation/AutomationError.h"
#include "automation/CallObserver.h"

namespace k58627 {

class CallMonitor final : public CallObserver {
 public:
  // Recording is off by default; calls are always counted.
  void setRecording(bool on) { recording_ = on; }
  bool recording() const override { return recording_; }
  const std::vector<CallRecord>& calls() const { return calls_; }
  void clearCalls() { calls_.clear(); }
  // Every call seen since the monitor was made (recorded or not).
  size_t callCount() const { return callCount_; }

  // Makes calls of a member fail with the given error: once (the next matching
  // call) or always. An empty objectClass matches any object. Names ignore case.
  void failOnce(std::string member, AutomationError error, std::string objectClass = {});
  void failAlways(std::string member, AutomationError error, std::string objectClass = {});
  // Makes the n-th call from now (1 = the next call), whatever it is, fail.
  void failCallNumber(size_t n, AutomationError error);
  void clearFaults();

  // The fault that applies to this call, if any (a one-shot fault is used
  // up). Counts the call.
  std::optional<AutomationError> takeFault(const Dispatch& object, std::string_view member) override;
  void record(CallRecord record) override;

 private:
  struct Fault {
    std::string member;
    std::string objectClass;
    AutomationError error;
    bool always;
  };
  bool recording_ = false;
  size_t callCount_ = 0;
  std::vector<CallRecord> calls_;
  std::vector<Fault> faults_;
  std::optional<std::pair<size_t, AutomationError>> failAtCall_;
};

}  // namespace k58627
