#pragma once
// The host's interfaces, as its shared library declares them: AbstractModule,
// which Module implements, and ComplementInfo, the verdict's list of extra text
// items. The host calls the members through these interfaces, in this order.

#include <cstdint>
#include <memory>
#include <string>

#include "automation/Dispatch.h"
#include "automation/Variant.h"

namespace socle {

class ComplementInfo {
 public:
  virtual ~ComplementInfo();
  virtual void add(const std::string& soChaine) = 0;
  virtual int32_t count() = 0;
  // The item at that position (0 = the empty item); error 9 out of range.
  virtual std::string item(int32_t noItem) = 0;
};

class AbstractModule {
 public:
  virtual ~AbstractModule();
  virtual bool BravoNuance() = 0;
  virtual std::shared_ptr<ComplementInfo> Complement() = 0;
  virtual std::string CauseErreur() = 0;
  virtual bool ErreurGenerale() = 0;
  virtual void Fermer() = 0;
  // ioApplication: the word processor's Application (Nothing for none);
  // ioHandleLogiciel: its main window, -1 for none. Both in and out.
  virtual void InitQuestion(int32_t ilQuestion, const std::string& isPathDossier, k58627::DispatchPtr& ioApplication,
                            int32_t& ioHandleLogiciel, const k58627::Variant& isPathModele) = 0;
  virtual void Quitter(k58627::DispatchPtr& ioApplication, int32_t& ioHandleLogiciel) = 0;
  virtual void TestePoint() = 0;
};

}  // namespace socle
