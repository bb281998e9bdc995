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

// The class of a programmatic identifier; false when it names none.
bool classOf(const std::string& className, CLSID& clsid) {
  return SUCCEEDED(CLSIDFromProgID(toUtf16(className).c_str(), &clsid));
}

// The object's dispatch interface through the bridge; null when it has none.
DispatchPtr dispatchOf(IUnknown* object) {
  ComPtr<IDispatch> dispatch;
  if (!object || FAILED(object->QueryInterface(IID_PPV_ARGS(&dispatch)))) return nullptr;
  return RemoteDispatch::of(dispatch.Get());
}

}  // namespace

int32_t Win32Platform::runningObject(const std::string& className, DispatchPtr& object) {
  CLSID clsid{};
  if (!classOf(className, clsid)) return errc::CannotCreateObject;
  ComPtr<IUnknown> running;
  if (FAILED(GetActiveObject(clsid, nullptr, &running))) return errc::CannotCreateObject;
  DispatchPtr dispatch = dispatchOf(running.Get());
  if (!dispatch) return errc::CannotCreateObject;
  object = std::move(dispatch);
  return 0;
}

DispatchPtr Win32Platform::CreateObject(const std::string& className) {
  CLSID clsid{};
  ComPtr<IUnknown> created;
  if (!classOf(className, clsid) || FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_SERVER, IID_PPV_ARGS(&created))))
    throw AutomationError::standard(errc::CannotCreateObject);
  DispatchPtr dispatch = dispatchOf(created.Get());
  if (!dispatch) throw AutomationError::standard(errc::CannotCreateObject);
  return dispatch;
}

}  // namespace k58627::win32
