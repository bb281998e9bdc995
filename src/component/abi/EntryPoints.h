#pragma once
// The four entry points of the component library, with C linkage: the
// in-process server entry points of the platform's component model, with
// result codes as 32-bit integers and identifiers as 16-byte Guids.
// A host finds them with dlsym by these names; their types are given below.

#include "component/abi/Guid.h"
#include "component/abi/ResultCode.h"

extern "C" {

// kOk when no object of the library is alive and no lock is held, kFalse otherwise.
k58627::com::ResultCode DllCanUnloadNow();
// The class factory of clsid, asked for as iid (kIidClassFactory or kIidUnknown):
// kOk with *object set; kClassNotAvailable for a class the library does not
// serve; kNoInterface for another iid; kInvalidPointer for a null argument.
k58627::com::ResultCode DllGetClassObject(const k58627::com::Guid* clsid, const k58627::com::Guid* iid, void** object);
// Writes the registration into the current platform's registry; kOk, or
// kSelfRegTypeLib / kSelfRegClass for the part that failed (what was
// written is then removed again); kUnexpected when no platform is current.
k58627::com::ResultCode DllRegisterServer();
// Removes what DllRegisterServer writes and nothing else; same results.
k58627::com::ResultCode DllUnregisterServer();

}  // extern "C"

namespace k58627::com {

using DllCanUnloadNowFunction = ResultCode (*)();
using DllGetClassObjectFunction = ResultCode (*)(const Guid*, const Guid*, void**);
using DllRegisterServerFunction = ResultCode (*)();
using DllUnregisterServerFunction = ResultCode (*)();

}  // namespace k58627::com
