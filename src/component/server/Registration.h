#pragma once
// Registration of the component in the platform's registry, as the platform
// registers an in-process automation server from its type library:
//
//   TypeLib\{libid}\<major.minor>              = help string
//       \FLAGS = "0", \HELPDIR = the library's folder, \<lcid hex>\<target> = the library's path
//   Interface\{iid}                            = interface name          (each class's default interface)
//       \ProxyStubClsid, \ProxyStubClsid32     = the type-library marshaller
//       \TypeLib = {libid}, value Version = "<major.minor>"
//   <progid>                                   = <progid>                (each creatable class)
//       \Clsid = {clsid}
//   CLSID\{clsid}                              = <progid>
//       \InprocServer32 = the library's path, value ThreadingModel = "Apartment"
//       \ProgID = <progid>, \VERSION = "<major.minor>", \TypeLib = {libid}, \Programmable
//
// Unregistration deletes exactly these keys (TypeLib\{libid} itself only when
// no other version is left under it) and leaves every other key alone.
// Both may run any number of times. Failures: the registry's AutomationError.

#include <string>
#include <vector>

#include "automation/Platform.h"
#include "component/abi/FailureCode.h"
#include "component/typelib/TypeLibrary.h"

namespace k58627::component {

// The keys registration writes and unregistration deletes, in writing order.
std::vector<std::string> registeredKeys(const TypeLibrary& library);

// Writes the type library's entries (the library and the interfaces).
void registerTypeLibrary(Platform& registry, const TypeLibrary& library, const std::string& libraryPath);
// Writes the creatable classes as in-process servers at libraryPath.
void registerClasses(Platform& registry, const TypeLibrary& library, const std::string& libraryPath);

void unregisterClasses(Platform& registry, const TypeLibrary& library);
void unregisterTypeLibrary(Platform& registry, const TypeLibrary& library);

// What DllRegisterServer does: the type library's entries, then the classes.
// kOk, or kSelfRegTypeLib / kSelfRegClass for the part that failed, after
// removing what was written. Never throws.
com::ResultCode registerServer(Platform& registry, const TypeLibrary& library, const std::string& libraryPath);
// What DllUnregisterServer does: removes both parts; the first part's failure code when one fails.
com::ResultCode unregisterServer(Platform& registry, const TypeLibrary& library);

}  // namespace k58627::component
