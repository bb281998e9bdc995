// The built library loaded as a host loads it: its class factory, the
// objects' lifetime as DllCanUnloadNow reports it, and the real Module's
// failures reaching the host intact.

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "ComponentFixture.h"
#include "automation/AutomationError.h"
#include "component/abi/ModuleReference.h"
#include "component/abi/ResultCode.h"
#include "support/Failures.h"

using namespace k58627;
using k58627::testing::failureOf;

namespace {

using LoadedLibrary = k58627::testing::ComponentTest;

}  // namespace

TEST_F(LoadedLibrary, HandsOutAFactoryOnlyForModule) {
  void* object = reinterpret_cast<void*>(1);
  const com::Guid other = com::guid("599A322F-E9C4-48C1-B527-04AD505420F2");  // FichiersDeTravail: not creatable
  EXPECT_EQ(library->getClassObject(other, com::kIidClassFactory, &object), com::kClassNotAvailable);
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(library->getClassObject(com::kIidAbstractModule, com::kIidClassFactory, &object), com::kClassNotAvailable);
  EXPECT_EQ(library->getClassObject(com::kClsidModule, com::kIidAbstractModule, &object), com::kNoInterface);
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(library->getClassObject(com::kClsidModule, com::kIidClassFactory, nullptr), com::kInvalidPointer);
  EXPECT_EQ(library->canUnloadNow(), com::kOk) << "a refusal leaves nothing alive";

  ASSERT_EQ(library->getClassObject(com::kClsidModule, com::kIidUnknown, &object), com::kOk);
  ASSERT_NE(object, nullptr);
  static_cast<com::Unknown*>(object)->Release();
}

TEST_F(LoadedLibrary, CanUnloadOnlyOnceTheFactoryAndTheModuleAreReleased) {
  com::ClassFactory* f = factory();
  EXPECT_EQ(library->canUnloadNow(), com::kFalse) << "the factory is alive";
  void* object = nullptr;
  ASSERT_EQ(f->CreateInstance(nullptr, com::kIidAbstractModule, &object), com::kOk);
  std::unique_ptr<com::ModuleReference> reference(static_cast<com::ModuleReference*>(object));
  f->Release();
  EXPECT_EQ(library->canUnloadNow(), com::kFalse) << "the module is alive";
  std::shared_ptr<socle::AbstractModule> copy = *reference;
  reference.reset();
  EXPECT_EQ(library->canUnloadNow(), com::kFalse) << "a copy of the module is alive";
  EXPECT_FALSE(copy->ErreurGenerale());
  copy.reset();
  EXPECT_EQ(library->canUnloadNow(), com::kOk);
}

TEST_F(LoadedLibrary, ALockHeldKeepsTheLibrary) {
  com::ClassFactory* f = factory();
  EXPECT_EQ(f->LockServer(1), com::kOk);
  f->Release();
  EXPECT_EQ(library->canUnloadNow(), com::kFalse);
  f = factory();
  EXPECT_EQ(f->LockServer(0), com::kOk);
  f->Release();
  EXPECT_EQ(library->canUnloadNow(), com::kOk);
}

TEST_F(LoadedLibrary, CreatesNoModuleWithoutACurrentPlatform) {
  com::ClassFactory* f = factory();
  setCurrentPlatform(nullptr);
  void* object = reinterpret_cast<void*>(1);
  EXPECT_EQ(f->CreateInstance(nullptr, com::kIidAbstractModule, &object), com::kUnexpected);
  EXPECT_EQ(object, nullptr);
  f->Release();
}

TEST_F(LoadedLibrary, TheModulesFailuresReachTheHostWithNumberSourceAndDescription) {
  std::shared_ptr<socle::AbstractModule> module = createModule();
  ASSERT_NE(module, nullptr);
  // No word processor is registered on this desktop: the module cannot attach one.
  DispatchPtr application;
  int32_t handle = -1;
  std::optional<AutomationError> failure =
      failureOf([&] { module->InitQuestion(701, scratch.path() + "/", application, handle, Variant::missing()); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->number(), errc::CannotCreateObject);
  EXPECT_EQ(failure->source(), "DLL K58627 - CLASSE Module\n\r - SERVICE GetApplication - OBJET ");
  EXPECT_EQ(failure->description(), "ActiveX component can't create object");
  // The verdict cannot be read while no question is current.
  failure = failureOf([&] { module->CauseErreur(); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->number(), errc::ObjectVariableNotSet);
}
