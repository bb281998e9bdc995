#include "host/AbstractModule.h"

namespace socle {
ComplementInfo::~ComplementInfo() = default;
AbstractModule::~AbstractModule() = default;
}  // namespace socle
