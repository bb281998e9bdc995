#include "automation/Platform.h"

#include <utility>

namespace k58627 {

namespace {
std::shared_ptr<Platform>& slot() {
  static std::shared_ptr<Platform> current;
  return current;
}
}  // namespace

Platform::~Platform() = default;

std::shared_ptr<Platform> currentPlatform() { return slot(); }

void setCurrentPlatform(std::shared_ptr<Platform> platform) { slot() = std::move(platform); }

}  // namespace k58627
