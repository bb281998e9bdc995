#include "component/server/ServedModule.h"

#include <exception>

#include "automation/AutomationError.h"
#include "component/server/ObjectCount.h"

namespace k58627::component {

namespace {

// Runs one member call; lets an AutomationError through as it is and turns
// any other exception into one.
template <class Call>
auto across(Call&& call) -> decltype(call()) {
  try {
    return call();
  } catch (...) {
    throw automationErrorFrom(std::current_exception(), "K58627");
  }
}

}  // namespace

ServedModule::ServedModule(std::shared_ptr<socle::AbstractModule> module)
    : module_(std::move(module)), dispatch_(std::dynamic_pointer_cast<Dispatch>(module_)) {}

Dispatch& ServedModule::byName() const {
  if (!dispatch_) throw AutomationError::standard(errc::NoSuchMember, "K58627");
  return *dispatch_;
}

DispId ServedModule::idOfName(std::string_view name) {
  return across([&] { return byName().idOfName(name); });
}

Variant ServedModule::invoke(DispId id, CallKind kind, std::vector<Arg>& args) {
  return across([&] { return byName().invoke(id, kind, args); });
}

bool ServedModule::BravoNuance() {
  return across([&] { return module_->BravoNuance(); });
}

std::shared_ptr<socle::ComplementInfo> ServedModule::Complement() {
  return across([&] { return counted(module_->Complement()); });
}

std::string ServedModule::CauseErreur() {
  return across([&] { return module_->CauseErreur(); });
}

bool ServedModule::ErreurGenerale() {
  return across([&] { return module_->ErreurGenerale(); });
}

void ServedModule::Fermer() {
  across([&] { module_->Fermer(); });
}

void ServedModule::InitQuestion(int32_t ilQuestion, const std::string& isPathDossier, DispatchPtr& ioApplication,
                                int32_t& ioHandleLogiciel, const Variant& isPathModele) {
  across([&] { module_->InitQuestion(ilQuestion, isPathDossier, ioApplication, ioHandleLogiciel, isPathModele); });
}

void ServedModule::Quitter(DispatchPtr& ioApplication, int32_t& ioHandleLogiciel) {
  across([&] { module_->Quitter(ioApplication, ioHandleLogiciel); });
}

void ServedModule::TestePoint() {
  across([&] { module_->TestePoint(); });
}

}  // namespace k58627::component
