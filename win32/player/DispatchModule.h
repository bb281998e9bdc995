#pragma once
// DispatchModule: the host's AbstractModule over a module reached by name
// through automation (the component created by CoCreateInstance and bridged
// into a Dispatch), the way a host written for automation calls it. The
// verdict's complement list is wrapped likewise. Failures come back as the
// AutomationErrors the bridge raises.

#include <memory>

#include "automation/Dispatch.h"
#include "host/AbstractModule.h"

namespace k58627::win32 {

std::shared_ptr<socle::AbstractModule> moduleOverDispatch(DispatchPtr module);

}  // namespace k58627::win32
