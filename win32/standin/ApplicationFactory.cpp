#include "win32/standin/StandInServer.h"

#include "win32/standin/ApplicationFactory.h"

namespace k58627::win32 {

HRESULT STDMETHODCALLTYPE ApplicationFactory::CreateInstance(IUnknown* outer, REFIID iid, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  if (outer != nullptr) return CLASS_E_NOAGGREGATION;
  return server_.createApplication(iid, object);
}

// The process lives as long as its application, whatever the locks.
HRESULT STDMETHODCALLTYPE ApplicationFactory::LockServer(BOOL) { return S_OK; }

}  // namespace k58627::win32
