#pragma once
// DialogMessageFilter: the server's IMessageFilter. While a modal dialog of the
// application is open, every incoming call is refused (SERVERCALL_RETRYLATER),
// so that the caller gets RPC_E_CALL_REJECTED (-2147418111), as the word
// processor answers while its user has a dialog box in front.

#include <objidl.h>

#include <functional>

#include "win32/automation/ComObject.h"

namespace k58627::win32 {

class DialogMessageFilter final : public ComObject<IMessageFilter> {
 public:
  // dialogOpen answers whether calls must be refused right now.
  explicit DialogMessageFilter(std::function<bool()> dialogOpen) : dialogOpen_(std::move(dialogOpen)) {}

  DWORD STDMETHODCALLTYPE HandleInComingCall(DWORD callType, HTASK caller, DWORD tickCount,
                                             LPINTERFACEINFO interfaceInfo) override;
  DWORD STDMETHODCALLTYPE RetryRejectedCall(HTASK callee, DWORD tickCount, DWORD rejectType) override;
  DWORD STDMETHODCALLTYPE MessagePending(HTASK callee, DWORD tickCount, DWORD pendingType) override;

 private:
  std::function<bool()> dialogOpen_;
};

}  // namespace k58627::win32
