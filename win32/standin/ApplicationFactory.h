#pragma once
// ApplicationFactory: the class object the server registers for its class;
// CreateInstance hands out the server's application.

#include <unknwn.h>

namespace k58627::win32 {

class StandInServer;

class ApplicationFactory : public IClassFactory {
 public:
  explicit ApplicationFactory(StandInServer& server) : server_(server) {}
  virtual ~ApplicationFactory() = default;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** object) override;
  HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override;

 private:
  StandInServer& server_;
  LONG references_ = 1;
};

}  // namespace k58627::win32
