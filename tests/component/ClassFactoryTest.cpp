// The class factory and the module as the library serves it, in-process with
// a scripted module in place of Module: counting, refusals, and failures that
// cross to the host intact.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "automation/AutomationError.h"
#include "component/abi/Identifiers.h"
#include "component/abi/ModuleReference.h"
#include "component/server/ModuleClassFactory.h"
#include "component/server/ObjectCount.h"
#include "component/server/ServedModule.h"
#include "lists/ComplementInfo.h"
#include "support/Failures.h"

using namespace k58627;
using k58627::testing::failureOf;

namespace {

// A module whose every member runs the same scripted action.
class ScriptedModule : public socle::AbstractModule {
 public:
  std::function<void()> action = [] {};
  bool BravoNuance() override { return action(), true; }
  std::shared_ptr<socle::ComplementInfo> Complement() override {
    action();
    return std::make_shared<k58627::ComplementInfo>();
  }
  std::string CauseErreur() override { return action(), "B"; }
  bool ErreurGenerale() override { return action(), false; }
  void Fermer() override { action(); }
  void InitQuestion(int32_t, const std::string&, DispatchPtr&, int32_t& ioHandleLogiciel, const Variant&) override {
    action();
    ioHandleLogiciel = 42;
  }
  void Quitter(DispatchPtr&, int32_t&) override { action(); }
  void TestePoint() override { action(); }
};

// Every member of AbstractModule, called as a host calls it.
const std::vector<std::pair<const char*, std::function<void(socle::AbstractModule&)>>> kMembers = {
    {"BravoNuance", [](socle::AbstractModule& m) { m.BravoNuance(); }},
    {"Complement", [](socle::AbstractModule& m) { m.Complement(); }},
    {"CauseErreur", [](socle::AbstractModule& m) { m.CauseErreur(); }},
    {"ErreurGenerale", [](socle::AbstractModule& m) { m.ErreurGenerale(); }},
    {"Fermer", [](socle::AbstractModule& m) { m.Fermer(); }},
    {"InitQuestion",
     [](socle::AbstractModule& m) {
       DispatchPtr application;
       int32_t handle = -1;
       m.InitQuestion(701, "/travail/", application, handle, Variant::missing());
     }},
    {"Quitter",
     [](socle::AbstractModule& m) {
       DispatchPtr application;
       int32_t handle = -1;
       m.Quitter(application, handle);
     }},
    {"TestePoint", [](socle::AbstractModule& m) { m.TestePoint(); }},
};

class ServedModuleTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(component::canUnload()); }
  void TearDown() override { EXPECT_TRUE(component::canUnload()) << "a test left an object or a lock"; }

  // A factory serving the scripted module; CreateInstance's result in *module.
  com::ResultCode create(component::ModuleMaker maker, std::shared_ptr<socle::AbstractModule>* module) {
    com::ClassFactory* factory = component::newModuleClassFactory(std::move(maker));
    void* object = nullptr;
    com::ResultCode result = factory->CreateInstance(nullptr, com::kIidAbstractModule, &object);
    factory->Release();
    std::unique_ptr<com::ModuleReference> reference(static_cast<com::ModuleReference*>(object));
    if (reference) *module = *reference;
    return result;
  }

  std::shared_ptr<ScriptedModule> scripted = std::make_shared<ScriptedModule>();
};

}  // namespace

TEST_F(ServedModuleTest, EveryFailureReachesTheHostWithItsNumberSourceDescriptionAndHelp) {
  std::shared_ptr<socle::AbstractModule> module;
  ASSERT_EQ(create([&] { return scripted; }, &module), com::kOk);
  // Number 0 is what a failure becomes once a handler cleared it (re-attachment).
  for (int32_t number : {0, 91, errc::CallRejected}) {
    const AutomationError raised(number, "DLL K58627 - CLASSE Module\n\r - SERVICE OleAccessible - OBJET Word",
                                 "L'application ne répond pas", "aide.hlp", 12);
    scripted->action = [&] { throw raised; };
    for (const auto& [name, member] : kMembers) {
      SCOPED_TRACE(std::string(name) + " " + std::to_string(number));
      std::optional<AutomationError> failure = failureOf([&] { member(*module); });
      ASSERT_TRUE(failure) << "the failure arrived as success";
      EXPECT_EQ(failure->number(), number);
      EXPECT_EQ(failure->source(), raised.source());
      EXPECT_EQ(failure->description(), raised.description());
      EXPECT_EQ(failure->helpFile(), "aide.hlp");
      EXPECT_EQ(failure->helpContext(), 12);
    }
  }
}

TEST_F(ServedModuleTest, OtherExceptionsReachTheHostAsAutomationErrors) {
  std::shared_ptr<socle::AbstractModule> module;
  ASSERT_EQ(create([&] { return scripted; }, &module), com::kOk);
  scripted->action = [] { throw std::runtime_error("plus de place"); };
  std::optional<AutomationError> failure = failureOf([&] { module->TestePoint(); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->number(), component::kForeignFailure);
  EXPECT_EQ(failure->source(), "K58627");
  EXPECT_EQ(failure->description(), "plus de place");
  scripted->action = [] { throw 7; };
  EXPECT_EQ(failureOf([&] { module->Fermer(); })->number(), component::kForeignFailure);
}

TEST_F(ServedModuleTest, CallsAndResultsPassThrough) {
  std::shared_ptr<socle::AbstractModule> module;
  ASSERT_EQ(create([&] { return scripted; }, &module), com::kOk);
  EXPECT_EQ(module->CauseErreur(), "B");
  EXPECT_TRUE(module->BravoNuance());
  DispatchPtr application;
  int32_t handle = -1;
  module->InitQuestion(701, "/travail/", application, handle, Variant::missing());
  EXPECT_EQ(handle, 42);
}

TEST_F(ServedModuleTest, TheFactoryTheModuleAndTheComplementsItHandsOutAreCounted) {
  com::ClassFactory* factory = component::newModuleClassFactory([&] { return scripted; });
  EXPECT_EQ(component::liveObjects(), 1);
  void* object = nullptr;
  ASSERT_EQ(factory->CreateInstance(nullptr, com::kIidAbstractModule, &object), com::kOk);
  std::unique_ptr<com::ModuleReference> reference(static_cast<com::ModuleReference*>(object));
  std::shared_ptr<socle::AbstractModule> module = std::move(*reference);
  reference.reset();
  factory->Release();
  EXPECT_EQ(component::liveObjects(), 1);

  std::shared_ptr<socle::ComplementInfo> complement = module->Complement();
  std::shared_ptr<socle::ComplementInfo> copy = complement;
  EXPECT_EQ(component::liveObjects(), 2);
  module.reset();
  EXPECT_EQ(component::liveObjects(), 1) << "the complement list outlives the module";
  complement.reset();
  EXPECT_FALSE(component::canUnload());
  copy.reset();
  EXPECT_TRUE(component::canUnload());
}

TEST_F(ServedModuleTest, ALockKeepsTheLibraryUntilReleased) {
  com::ClassFactory* factory = component::newModuleClassFactory([&] { return scripted; });
  EXPECT_EQ(factory->LockServer(1), com::kOk);
  EXPECT_EQ(factory->LockServer(1), com::kOk);
  factory->Release();
  EXPECT_FALSE(component::canUnload());
  component::lockReleased();
  EXPECT_FALSE(component::canUnload()) << "two locks were taken";
  component::lockReleased();
  component::lockReleased();  // one release too many changes nothing
  EXPECT_EQ(component::locksHeld(), 0);
}

TEST_F(ServedModuleTest, TheFactoryRefusesWhatItCannotMake) {
  struct Case {
    const char* what;
    component::ModuleMaker maker;
    com::ResultCode expected;
  };
  const std::vector<Case> cases = {
      {"a failure of number 0", []() -> std::shared_ptr<socle::AbstractModule> { throw AutomationError(0, "", ""); },
       com::kFail},
      {"an automation failure",
       []() -> std::shared_ptr<socle::AbstractModule> { throw AutomationError::standard(errc::CannotCreateObject); },
       static_cast<com::ResultCode>(0x800A01ADu)},
      {"no module", [] { return std::shared_ptr<socle::AbstractModule>(); }, com::kUnexpected},
  };
  for (const Case& c : cases) {
    std::shared_ptr<socle::AbstractModule> module;
    EXPECT_EQ(create(c.maker, &module), c.expected) << c.what;
    EXPECT_EQ(module, nullptr) << c.what;
  }

  com::ClassFactory* factory = component::newModuleClassFactory([&] { return scripted; });
  void* object = reinterpret_cast<void*>(1);
  EXPECT_EQ(factory->CreateInstance(nullptr, com::kIidClassFactory, &object), com::kNoInterface);
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(factory->CreateInstance(factory, com::kIidAbstractModule, &object), com::kClassNoAggregation);
  EXPECT_EQ(factory->CreateInstance(nullptr, com::kIidAbstractModule, nullptr), com::kInvalidPointer);
  EXPECT_EQ(factory->QueryInterface(com::kIidAbstractModule, &object), com::kNoInterface);
  ASSERT_EQ(factory->QueryInterface(com::kIidUnknown, &object), com::kOk);
  EXPECT_EQ(object, static_cast<void*>(factory));
  EXPECT_EQ(factory->Release(), 1u);
  EXPECT_EQ(factory->Release(), 0u);
}
