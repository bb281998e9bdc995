#pragma once
// The class factory of Module, as DllGetClassObject hands it out: each
// CreateInstance makes a Module on the current platform and serves it as
// IDispatch (win32/automation/ServedDispatch). Counted as an object of the
// DLL until its last Release; LockServer takes and releases the DLL's locks.

#include <unknwn.h>

namespace k58627::component {

// A new factory, counted once for the caller.
IClassFactory* newModuleFactory();

}  // namespace k58627::component
