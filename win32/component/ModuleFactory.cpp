// The project's headers come before the system's: these name some constants as Windows macros do.
#include "module/Module.h"

#include "component/server/ObjectCount.h"
#include "win32/component/ModuleFactory.h"
#include "win32/component/OwnModule.h"

#include <memory>

#include "win32/automation/ComError.h"
#include "win32/automation/ComHolders.h"
#include "win32/automation/ComObject.h"
#include "win32/automation/ServedDispatch.h"

namespace k58627::component {

namespace {

class ModuleFactory final : public win32::ComObject<IClassFactory> {
 public:
  ModuleFactory() { objectCreated(); }
  ~ModuleFactory() override { objectReleased(); }

  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    return win32::atComBoundary(nullptr, "K58627", [&] {
      prepareProcess();
      const win32::ComPtr<IDispatch> served = win32::adopt(win32::ServedDispatch::serve(std::make_shared<Module>()));
      return served->QueryInterface(iid, object);
    });
  }

  HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override {
    return win32::atComBoundary(nullptr, "K58627", [&] {
      if (lock) {
        lockTaken();
      } else {
        lockReleased();
      }
      return S_OK;
    });
  }
};

}  // namespace

IClassFactory* newModuleFactory() { return new ModuleFactory; }

}  // namespace k58627::component
