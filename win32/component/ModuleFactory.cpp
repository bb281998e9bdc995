// The project's headers come before the system's: these name some constants as Windows macros do.
#include "module/Module.h"

#include "component/server/ObjectCount.h"
#include "win32/component/ModuleFactory.h"
#include "win32/component/OwnModule.h"

#include <atomic>
#include <memory>

#include "component/server/ObjectCount.h"
#include "win32/automation/ComError.h"
#include "win32/automation/ComHolders.h"
#include "win32/automation/ServedDispatch.h"

namespace k58627::component {

namespace {

class ModuleFactory final : public IClassFactory {
 public:
  ModuleFactory() { objectCreated(); }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (iid != IID_IUnknown && iid != IID_IClassFactory) return E_NOINTERFACE;
    *object = static_cast<IClassFactory*>(this);
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    return win32::atComBoundary(nullptr, "K58627", [&] {
      prepareProcess();
      win32::ComPtr<IDispatch> served;
      served = win32::adopt(win32::ServedDispatch::serve(std::make_shared<Module>()));
      return served->QueryInterface(iid, object);
    });
  }

  HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override {
    if (lock) {
      lockTaken();
    } else {
      lockReleased();
    }
    return S_OK;
  }

 private:
  ~ModuleFactory() { objectReleased(); }
  std::atomic<ULONG> references_{1};
};

}  // namespace

IClassFactory* newModuleFactory() { return new ModuleFactory; }

}  // namespace k58627::component
