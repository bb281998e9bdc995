#pragma once
// ApplicationFactory: the class object the server registers for its class;
// CreateInstance hands out the server's application.

#include <unknwn.h>

#include "win32/automation/ComObject.h"

namespace k58627::win32 {

class StandInServer;

class ApplicationFactory final : public ComObject<IClassFactory> {
 public:
  explicit ApplicationFactory(StandInServer& server) : server_(server) {}

  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** object) override;
  HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override;

 private:
  StandInServer& server_;
};

}  // namespace k58627::win32
