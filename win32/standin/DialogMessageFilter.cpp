#include "win32/standin/DialogMessageFilter.h"

namespace k58627::win32 {

HRESULT STDMETHODCALLTYPE DialogMessageFilter::QueryInterface(REFIID iid, void** object) {
  if (object == nullptr) return E_POINTER;
  if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IMessageFilter)) {
    *object = static_cast<IMessageFilter*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE DialogMessageFilter::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&references_)); }

ULONG STDMETHODCALLTYPE DialogMessageFilter::Release() {
  LONG left = InterlockedDecrement(&references_);
  if (left == 0) delete this;
  return static_cast<ULONG>(left);
}

// Must not throw: it runs inside the COM runtime.
DWORD STDMETHODCALLTYPE DialogMessageFilter::HandleInComingCall(DWORD, HTASK, DWORD, LPINTERFACEINFO) {
  try {
    return dialogOpen_() ? SERVERCALL_RETRYLATER : SERVERCALL_ISHANDLED;
  } catch (...) {
    return SERVERCALL_ISHANDLED;
  }
}

// The server calls nobody; a refused call of its own is not retried.
DWORD STDMETHODCALLTYPE DialogMessageFilter::RetryRejectedCall(HTASK, DWORD, DWORD) { return static_cast<DWORD>(-1); }

DWORD STDMETHODCALLTYPE DialogMessageFilter::MessagePending(HTASK, DWORD, DWORD) { return PENDINGMSG_WAITDEFPROCESS; }

}  // namespace k58627::win32
