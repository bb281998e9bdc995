#pragma once
// The class factory of Module, as DllGetClassObject hands it out.

#include <functional>
#include <memory>

#include "component/abi/ClassFactory.h"
#include "host/AbstractModule.h"

namespace k58627::component {

// Makes the module a factory serves; may fail with an AutomationError.
using ModuleMaker = std::function<std::shared_ptr<socle::AbstractModule>()>;

// A new factory, counted once for the caller and as an object of the
// library until its last Release. CreateInstance makes a module with maker
// and hands it out as a ServedModule, counted until its last release: as an
// ObjectReference for kIidDispatch, as a ModuleReference for
// kIidAbstractModule; a failure of maker becomes failureCode(number).
com::ClassFactory* newModuleClassFactory(ModuleMaker maker);

}  // namespace k58627::component
