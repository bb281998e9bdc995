#pragma once
// Creating a component's object from its programmatic identifier, the way
// the platform's component model does it for an in-process server: read the
// class identifier and the library's path from the registry, load the
// library, ask its class factory for the object as a plain dispatch object.
// The caller narrows it to the interface it expects:
//
//   DispatchPtr object = standin::createObject(*desktop, "K58627.Module");
//   auto module = std::dynamic_pointer_cast<socle::AbstractModule>(object);
//
// The object keeps its library loaded; once the last copy of the returned
// pointer is gone, the library is unloaded when it can unload (see
// ComponentLibrary).

#include <memory>
#include <string>

#include "automation/Dispatch.h"
#include "automation/Platform.h"

namespace k58627::standin {

// Where the registry says the class of progId is served.
struct RegisteredServer {
  std::string clsid;           // "{0BCBDFAC-...}"
  std::string libraryPath;     // the InprocServer32 path
  std::string threadingModel;  // "Apartment"
};

// Failure: AutomationError 429 whose description says what is missing.
RegisteredServer findRegisteredServer(Platform& registry, const std::string& progId);

// The object of progId, as a plain dispatch object. Failure: AutomationError
// 429 whose description names the step and, for a refusal of the library,
// its result code.
DispatchPtr createObject(Platform& registry, const std::string& progId);

}  // namespace k58627::standin
