#include "component/library/CreeModule.h"

#include "automation/AutomationError.h"
#include "automation/Platform.h"
#include "component/abi/ResultCode.h"

#if __has_include("module/Module.h")
#include "module/Module.h"
#define K58627_HAS_MODULE 1
#endif

namespace k58627::component {

std::shared_ptr<socle::AbstractModule> CreeModule() {
  if (!currentPlatform()) throw AutomationError(com::E_UNEXPECTED, "K58627", "No platform is current");
#ifdef K58627_HAS_MODULE
  return std::make_shared<Module>();
#else
  throw AutomationError(com::E_NOTIMPL, "K58627", "Module is not part of this build yet");
#endif
}

}  // namespace k58627::component
