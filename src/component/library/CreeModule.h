#pragma once
// The one place where the library makes the object its class factory serves.

#include <memory>

#include "host/AbstractModule.h"

namespace k58627::component {

// A new Module on the process's current platform. Failure: AutomationError
// with the number kUnexpected when no platform is current (the module would
// have nothing to work on).
std::shared_ptr<socle::AbstractModule> CreeModule();

}  // namespace k58627::component
