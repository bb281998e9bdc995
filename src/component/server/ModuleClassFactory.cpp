#include "component/server/ModuleClassFactory.h"

#include <atomic>
#include <new>

#include "automation/AutomationError.h"
#include "component/abi/Identifiers.h"
#include "component/abi/ModuleReference.h"
#include "component/server/ObjectCount.h"
#include "component/server/ServedModule.h"

namespace k58627::component {

namespace {

class ModuleClassFactory final : public com::ClassFactory {
 public:
  explicit ModuleClassFactory(ModuleMaker maker) : maker_(std::move(maker)) { objectCreated(); }

  com::ResultCode QueryInterface(const com::Guid& iid, void** object) override {
    if (!object) return com::kInvalidPointer;
    *object = nullptr;
    if (iid != com::kIidUnknown && iid != com::kIidClassFactory) return com::kNoInterface;
    AddRef();
    *object = static_cast<com::ClassFactory*>(this);
    return com::kOk;
  }

  uint32_t AddRef() override { return ++references_; }

  uint32_t Release() override {
    uint32_t left = --references_;
    if (left == 0) {
      delete this;
      objectReleased();
    }
    return left;
  }

  com::ResultCode CreateInstance(com::Unknown* outer, const com::Guid& iid, void** object) override {
    if (!object) return com::kInvalidPointer;
    *object = nullptr;
    if (outer) return com::kClassNoAggregation;
    if (iid != com::kIidDispatch && iid != com::kIidAbstractModule) return com::kNoInterface;
    try {
      std::shared_ptr<socle::AbstractModule> module = maker_();
      if (!module) return com::kUnexpected;
      auto served = std::make_shared<ServedModule>(std::move(module));
      if (iid == com::kIidDispatch) *object = new com::ObjectReference(counted(DispatchPtr(served)));
      else
        *object = new com::ModuleReference(counted(std::shared_ptr<socle::AbstractModule>(served)));
      return com::kOk;
    } catch (const AutomationError& e) {
      return com::failureCode(e.number());
    } catch (const std::bad_alloc&) {
      return com::kOutOfMemory;
    } catch (...) {
      return com::kFail;
    }
  }

  com::ResultCode LockServer(int32_t lock) override {
    if (lock) lockTaken();
    else
      lockReleased();
    return com::kOk;
  }

 private:
  ~ModuleClassFactory() = default;

  ModuleMaker maker_;
  std::atomic<uint32_t> references_{1};
};

}  // namespace

com::ClassFactory* newModuleClassFactory(ModuleMaker maker) { return new ModuleClassFactory(std::move(maker)); }

}  // namespace k58627::component
