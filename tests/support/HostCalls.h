#pragma once
// HostCalls: drives a Module as the host does, through AbstractModule, keeping
// the host's two in-and-out references (the word processor's application and
// its main window handle, -1 for none) between calls.
//
//   HostCalls host(session.desktop);
//   host.initQuestion(701, session.workingFolder);
//   host.testePoint();
//   EXPECT_EQ(host.cause(), "B");
//   EXPECT_EQ(failureOf([&] { host.quitter(); })->number(), 91);

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "automation/AutomationError.h"
#include "automation/Call.h"
#include "automation/Platform.h"
#include "module/Module.h"
#include "support/Failures.h"

namespace k58627::testing {

class HostCalls {
 public:
  explicit HostCalls(std::shared_ptr<Platform> platform) : module(std::make_shared<Module>(std::move(platform))) {}
  // A module whose questions come from the factory given (a test's own question classes).
  HostCalls(std::shared_ptr<Platform> platform, Module::FabriqueQuestion fabrique)
      : module(std::make_shared<Module>(std::move(platform), std::move(fabrique))) {}

  socle::AbstractModule& host() { return *module; }

  void initQuestion(int32_t numero, const std::string& folder, const Variant& models = Variant::missing()) {
    host().InitQuestion(numero, folder, application, handle, models);
  }
  void testePoint() { host().TestePoint(); }
  void fermer() { host().Fermer(); }
  void quitter() { host().Quitter(application, handle); }

  std::string cause() { return host().CauseErreur(); }
  bool generale() { return host().ErreurGenerale(); }
  bool bravo() { return host().BravoNuance(); }
  // The host's count of the complement list; like any call through Nothing, error 91
  // when the question holds no list (before its first test).
  int32_t complementCount() {
    const auto list = host().Complement();
    if (!list) throw AutomationError::standard(errc::ObjectVariableNotSet);
    return list->count();
  }

  // The word processor the host holds, for chains of calls.
  Auto word() const { return Auto(application); }

  std::shared_ptr<Module> module;
  DispatchPtr application;  // ioApplication
  int32_t handle = -1;      // ioHandleLogiciel
};

}  // namespace k58627::testing
