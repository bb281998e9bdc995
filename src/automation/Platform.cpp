#include "automation/Platform.h"

#include <utility>

#include "automation/AutomationError.h"

namespace k58627 {

namespace {
std::shared_ptr<Platform>& slot() {
  static std::shared_ptr<Platform> current;
  return current;
}
}  // namespace

Platform::~Platform() = default;

// Raised from a frame that holds nothing to destroy.
DispatchPtr Platform::GetRunningObject(const std::string& className) {
  DispatchPtr object;
  if (const int32_t error = runningObject(className, object)) throw AutomationError::standard(error);
  return object;
}

void Platform::SetAttr(const std::string& path, int32_t attributes) {
  if (const int32_t error = setAttributes(path, attributes)) throw AutomationError::standard(error);
}

void Platform::Kill(const std::string& path) {
  if (const int32_t error = deleteFile(path)) throw AutomationError::standard(error);
}

std::shared_ptr<Platform> currentPlatform() { return slot(); }

void setCurrentPlatform(std::shared_ptr<Platform> platform) { slot() = std::move(platform); }

}  // namespace k58627
