// Win32Platform: objects by class name, as GetObject and CreateObject reach
// them (ole32, oleaut32), through the IDispatch bridge.

// The project's headers come before the system's: these name some constants as Windows macros do.
#include "win32/platform/Win32Platform.h"

#include <objbase.h>
#include <oleauto.h>

#include "automation/AutomationError.h"
#include "win32/automation/ComHolders.h"
#include "win32/automation/RemoteDispatch.h"
#include "win32/automation/Utf16.h"

namespace k58627::win32 {

namespace {

[[noreturn]] void cannotCreate() { throw AutomationError::standard(errc::CannotCreateObject); }

CLSID classOf(const std::string& className) {
  CLSID clsid{};
  if (FAILED(CLSIDFromProgID(toUtf16(className).c_str(), &clsid))) cannotCreate();
  return clsid;
}

DispatchPtr dispatchOf(IUnknown* object) {
  ComPtr<IDispatch> dispatch;
  if (!object || FAILED(object->QueryInterface(IID_PPV_ARGS(&dispatch)))) cannotCreate();
  return RemoteDispatch::of(dispatch.Get());
}

}  // namespace

DispatchPtr Win32Platform::GetObject(const std::string& className) {
  const CLSID clsid = classOf(className);
  ComPtr<IUnknown> running;
  if (FAILED(GetActiveObject(clsid, nullptr, &running))) cannotCreate();
  return dispatchOf(running.Get());
}

DispatchPtr Win32Platform::CreateObject(const std::string& className) {
  const CLSID clsid = classOf(className);
  ComPtr<IUnknown> created;
  if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_SERVER, IID_PPV_ARGS(&created)))) cannotCreate();
  return dispatchOf(created.Get());
}

}  // namespace k58627::win32
