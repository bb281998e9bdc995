#pragma once
// CallMonitor: the trace of automation calls and the fault switches that any
// DispatchObject consults. One monitor is shared by all the objects of a
// stand-in desktop; tests read its trace and set its faults.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "automation/AutomationError.h"
#include "automation/Dispatch.h"

namespace k58627 {

struct CallRecord {
  std::string object;             // the class name of the object called ("Document")
  std::string member;             // the member name as the object declares it ("Close")
  CallKind kind = CallKind::Get;
  std::vector<std::string> args;  // Variant::debugString of each argument, "Name:=value" when named
  bool failed = false;
  int32_t errorNumber = 0;        // when failed

  // "Document.Close(SaveChanges:=0) -> ok" / "... -> error 5941"
  std::string toString() const;
};

class CallMonitor {
 public:
  // Recording is off by default; calls are always counted.
  void setRecording(bool on) { recording_ = on; }
  bool recording() const { return recording_; }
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

  // Used by DispatchObject: the fault that applies to this call, if any (a
  // one-shot fault is used up). Counts the call.
  std::optional<AutomationError> takeFault(std::string_view objectClass, std::string_view member);
  void record(CallRecord record);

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
