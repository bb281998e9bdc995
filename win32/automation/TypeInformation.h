#pragma once
// The type information a served object offers through IDispatch::GetTypeInfo:
// the dispatch form of its class's default interface in the type library the
// component registers (its own), found by the class's name.
//
// It is offered only where it describes the object truly: the interface lists
// members, and the object answers each of them by its name with the listed
// identifier. A class whose default interface lists none (Module,
// ComplementInfo: their members are the host's interfaces', whose
// identifiers the library does not fix) offers nothing, so that no client is
// told the object has no members or given identifiers it would not answer.

#include <oaidl.h>

#include "automation/Dispatch.h"
#include "win32/automation/ComHolders.h"

namespace k58627::win32 {

// The library whose classes served objects may be; replaces an earlier one.
void registerServedTypeLibrary(ITypeLib* library);

// The type information the object offers; null when it offers none.
ComPtr<ITypeInfo> offeredTypeInfo(Dispatch& object);

}  // namespace k58627::win32
