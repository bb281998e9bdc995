#pragma once
// CallObserver: what a DispatchObject tells an onlooker about its calls, and
// the one question it asks first. The automation layer only declares it; a
// platform that wants a trace of its objects' calls or failures on demand (the
// stand-in's call monitor) implements it and hands it to its objects.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "automation/AutomationError.h"
#include "automation/Dispatch.h"

namespace k58627 {

// One call as it ended.
struct CallRecord {
  std::string object;  // the class name of the object called ("Document")
  std::string member;  // the member name as the object declares it ("Close")
  CallKind kind = CallKind::Get;
  std::vector<std::string> args;  // Variant::debugString of each argument, "Name:=value" when named;
                                  // a password's value is shown as "***"
  bool failed = false;
  int32_t errorNumber = 0;  // when failed

  // "Document.Close(SaveChanges:=0) -> ok" / "... -> error 5941"
  std::string toString() const;
};

class CallObserver {
 public:
  virtual ~CallObserver();

  // Asked once per call, after the object accepted it and before its body
  // runs: a failure to raise instead of running the call, if any.
  // The object's class name is asked of it only when a fault may apply.
  virtual std::optional<AutomationError> takeFault(const Dispatch& object, std::string_view member) = 0;
  // Whether the observer keeps records of the calls (making one costs).
  virtual bool recording() const = 0;
  // Told of every call that reached a member while recording, with its outcome.
  virtual void record(CallRecord record) = 0;
};

}  // namespace k58627
