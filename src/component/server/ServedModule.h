#pragma once
// ServedModule: the module as the library hands it to a host. It forwards
// every AbstractModule member to the module and makes the boundary hold:
//  - an AutomationError leaves unchanged, with its number, source,
//    description and help; a failure whose number is 0 still leaves as a
//    thrown AutomationError, so the host sees it as a failure;
//  - any other C++ exception becomes an AutomationError (the host's one
//    failure type), with the error's text as description;
//  - the complement list it hands out is counted as an object of the
//    library until the host releases it.
// It is also the plain dispatch object a host gets when it asks for one: calls
// by member name go to the module's own members (438 when the module answers
// none), through the same boundary; a host narrows it to AbstractModule.

#include <memory>

#include "automation/AutomationError.h"
#include "automation/Dispatch.h"
#include "host/AbstractModule.h"

namespace k58627::component {

class ServedModule final : public socle::AbstractModule, public Dispatch {
 public:
  explicit ServedModule(std::shared_ptr<socle::AbstractModule> module);

  bool BravoNuance() override;
  std::shared_ptr<socle::ComplementInfo> Complement() override;
  std::string CauseErreur() override;
  bool ErreurGenerale() override;
  void Fermer() override;
  void InitQuestion(int32_t ilQuestion, const std::string& isPathDossier, k58627::DispatchPtr& ioApplication,
                    int32_t& ioHandleLogiciel, const k58627::Variant& isPathModele) override;
  void Quitter(k58627::DispatchPtr& ioApplication, int32_t& ioHandleLogiciel) override;
  void TestePoint() override;

  DispId idOfName(std::string_view name) override;
  Variant invoke(DispId id, CallKind kind, std::vector<Arg>& args) override;
  std::string className() const override { return "Module"; }

 private:
  Dispatch& byName() const;

  std::shared_ptr<socle::AbstractModule> module_;
  DispatchPtr dispatch_;  // the module's own members by name; null when it has none
};

// Error number given to a C++ exception that is no AutomationError
// ("Automation error").
inline constexpr int32_t kForeignFailure = k58627::errc::ForeignFailure;

}  // namespace k58627::component
