#pragma once
// What the class factory of Module stores for kIidAbstractModule: the host's
// interface itself, for a host that asks for it by its identifier rather than
// narrowing a dispatch object.

#include <memory>

#include "host/AbstractModule.h"

namespace k58627::com {

using ModuleReference = std::shared_ptr<socle::AbstractModule>;

}  // namespace k58627::com
