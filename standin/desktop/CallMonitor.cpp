#include "standin/desktop/CallMonitor.h"

#include <utility>

#include "automation/Text.h"

namespace k58627 {

void CallMonitor::failOnce(std::string member, AutomationError error, std::string objectClass) {
  faults_.push_back(Fault{std::move(member), std::move(objectClass), std::move(error), false});
}

void CallMonitor::failAlways(std::string member, AutomationError error, std::string objectClass) {
  faults_.push_back(Fault{std::move(member), std::move(objectClass), std::move(error), true});
}

void CallMonitor::failCallNumber(size_t n, AutomationError error) {
  failAtCall_.emplace(callCount_ + n, std::move(error));
}

void CallMonitor::clearFaults() {
  faults_.clear();
  failAtCall_.reset();
}

std::optional<AutomationError> CallMonitor::takeFault(const Dispatch& object, std::string_view member) {
  ++callCount_;
  if (failAtCall_ && failAtCall_->first == callCount_) {
    AutomationError error = std::move(failAtCall_->second);
    failAtCall_.reset();
    return error;
  }
  if (faults_.empty()) return std::nullopt;
  const std::string objectClass = object.className();
  for (auto it = faults_.begin(); it != faults_.end(); ++it) {
    if (!equalsIgnoringCase(it->member, member)) continue;
    if (!it->objectClass.empty() && !equalsIgnoringCase(it->objectClass, objectClass)) continue;
    AutomationError error = it->error;
    if (!it->always) faults_.erase(it);
    return error;
  }
  return std::nullopt;
}

void CallMonitor::record(CallRecord record) {
  if (recording_) calls_.push_back(std::move(record));
}

}  // namespace k58627
