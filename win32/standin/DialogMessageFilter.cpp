#include "win32/standin/DialogMessageFilter.h"

namespace k58627::win32 {

// Runs inside the COM runtime: a failure to tell lets the call in.
DWORD STDMETHODCALLTYPE DialogMessageFilter::HandleInComingCall(DWORD, HTASK, DWORD, LPINTERFACEINFO) {
  return atQuietBoundary([](const std::exception_ptr&) { return DWORD{SERVERCALL_ISHANDLED}; },
                         [&] { return DWORD{dialogOpen_() ? SERVERCALL_RETRYLATER : SERVERCALL_ISHANDLED}; });
}

// The server calls nobody; a refused call of its own is not retried.
DWORD STDMETHODCALLTYPE DialogMessageFilter::RetryRejectedCall(HTASK, DWORD, DWORD) { return static_cast<DWORD>(-1); }

DWORD STDMETHODCALLTYPE DialogMessageFilter::MessagePending(HTASK, DWORD, DWORD) { return PENDINGMSG_WAITDEFPROCESS; }

}  // namespace k58627::win32
