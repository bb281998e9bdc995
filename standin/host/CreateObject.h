#pragma once
// Creating a component's object from its programmatic identifier, the way
// the platform's component model does it for an in-process server: read the
// class identifier and the library's path from the registry, load the
// library, ask its class factory for the object.
//
//   auto module = standin::createModule(*desktop, "K58627.Module");
//   module->InitQuestion(701, folder, application, handle, Variant::missing());
//
// The object keeps its library loaded; once the last copy of the returned
// pointer is gone, the library is unloaded when it can unload (see
// ComponentLibrary).

#include <memory>
#include <string>

#include "automation/Platform.h"
#include "module/AbstractModule.h"

namespace k58627::standin {

// Where the registry says the class of progId is served.
struct RegisteredServer {
  std::string clsid;          // "{0BCBDFAC-...}"
  std::string libraryPath;    // the InprocServer32 path
  std::string threadingModel;  // "Apartment"
};

// Failure: AutomationError 429 whose description says what is missing.
RegisteredServer findRegisteredServer(Platform& registry, const std::string& progId);

// The object of progId, as its AbstractModule interface. Failure:
// AutomationError 429 whose description names the step and, for a refusal of
// the library, its result code.
std::shared_ptr<socle::AbstractModule> createModule(Platform& registry, const std::string& progId);

}  // namespace k58627::standin
