#include "win32/standin/StandInServer.h"

#include "win32/standin/ApplicationFactory.h"

namespace k58627::win32 {

HRESULT STDMETHODCALLTYPE ApplicationFactory::QueryInterface(REFIID iid, void** object) {
  if (object == nullptr) return E_POINTER;
  if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IClassFactory)) {
    *object = static_cast<IClassFactory*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE ApplicationFactory::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&references_)); }

ULONG STDMETHODCALLTYPE ApplicationFactory::Release() {
  LONG left = InterlockedDecrement(&references_);
  if (left == 0) delete this;
  return static_cast<ULONG>(left);
}

HRESULT STDMETHODCALLTYPE ApplicationFactory::CreateInstance(IUnknown* outer, REFIID iid, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  if (outer != nullptr) return CLASS_E_NOAGGREGATION;
  return server_.createApplication(iid, object);
}

// The process lives as long as its application, whatever the locks.
HRESULT STDMETHODCALLTYPE ApplicationFactory::LockServer(BOOL) { return S_OK; }

}  // namespace k58627::win32
