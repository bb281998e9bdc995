// The four functions K58627.dll exports (K58627.def), and DllMain.

// The project's headers come before the system's: these name some constants as Windows macros do.
#include "component/abi/Identifiers.h"
#include "component/server/ObjectCount.h"
#include "component/server/Registration.h"
#include "win32/platform/Win32Platform.h"

#include <windows.h>
#include <objbase.h>
#include <olectl.h>

#include <cstring>
#include <memory>

#include "win32/automation/ServedDispatch.h"
#include "win32/component/ModuleFactory.h"
#include "win32/component/OwnModule.h"

using namespace k58627;

namespace {

// The identifiers of the project's own Guid type, as the system's GUID.
bool same(REFGUID system, const com::Guid& own) {
  static_assert(sizeof(GUID) == sizeof(com::Guid));
  return std::memcmp(&system, &own, sizeof(GUID)) == 0;
}

// Registration goes to the system's registry, whatever platform a host made current.
template <class Work>
HRESULT withLibrary(Work&& work) {
  try {
    TypeLibrary library = component::ownTypeLibraryDescription();
    win32::Win32Platform registry;
    return work(registry, library);
  } catch (...) {
    return SELFREG_E_TYPELIB;
  }
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    component::setOwnModule(instance);
    DisableThreadLibraryCalls(instance);
  }
  return TRUE;
}

STDAPI DllCanUnloadNow() {
  return component::canUnload() && win32::ServedDispatch::liveObjects() == 0 ? S_OK : S_FALSE;
}

STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (!same(clsid, com::kClsidModule)) return CLASS_E_CLASSNOTAVAILABLE;
  if (iid != IID_IClassFactory && iid != IID_IUnknown) return E_NOINTERFACE;
  try {
    *object = component::newModuleFactory();
    return S_OK;
  } catch (...) {
    return E_OUTOFMEMORY;
  }
}

STDAPI DllRegisterServer() {
  return withLibrary([](Platform& registry, const TypeLibrary& library) {
    return component::registerServer(registry, library, component::ownPath());
  });
}

STDAPI DllUnregisterServer() {
  return withLibrary(
      [](Platform& registry, const TypeLibrary& library) { return component::unregisterServer(registry, library); });
}
