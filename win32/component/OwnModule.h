#pragma once
// What K58627.dll knows of itself: its module handle and file, its type
// library description (a resource of the DLL), and the one-time setup of the
// process for the objects it serves.

#include "component/typelib/TypeLibrary.h"

#include <windows.h>

#include <string>

namespace k58627::component {

// The DLL's module handle (set by DllMain).
HMODULE ownModule();
void setOwnModule(HMODULE module);

// The DLL file's full path, as the registry records it.
std::string ownPath();

// The type library description the DLL carries (resource K58627_TYPELIB_TEXT).
// Failure: AutomationError 321 when it is missing or malformed.
TypeLibrary ownTypeLibraryDescription();

// Once per process, before the first object is made: the Win32 platform as
// the current one unless a host set another, the dual interfaces the served
// objects answer, and the records and type information of the DLL's type
// library for the bridge.
void prepareProcess();

}  // namespace k58627::component
