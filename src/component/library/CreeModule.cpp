#include "component/library/CreeModule.h"

#include "automation/AutomationError.h"
#include "automation/Platform.h"
#include "component/abi/ResultCode.h"
#include "module/Module.h"

namespace k58627::component {

std::shared_ptr<socle::AbstractModule> CreeModule() {
  if (!currentPlatform()) throw AutomationError(com::kUnexpected, "K58627", "No platform is current");
  return std::make_shared<Module>();
}

}  // namespace k58627::component
