#include "win32/player/DispatchModule.h"

#include <utility>

#include "automation/Call.h"
#include "automation/ScopeExit.h"

namespace k58627::win32 {

namespace {

class DispatchComplement : public socle::ComplementInfo {
 public:
  explicit DispatchComplement(DispatchPtr list) : list_(std::move(list)) {}
  void add(const std::string& soChaine) override { list_.call("add", Variant(soChaine)); }
  int32_t count() override { return list_.call("count").toInt(); }
  std::string item(int32_t noItem) override { return list_.call("item", Variant(noItem)).str(); }

 private:
  Auto list_;
};

// Makes a call that takes the host's application and window handle by
// reference; both come back changed, even when the call fails.
template <class Call>
void byHostVariables(DispatchPtr& ioApplication, int32_t& ioHandleLogiciel, Call call) {
  Variant application(ioApplication);
  Variant handle(ioHandleLogiciel);
  const ScopeExit writeBack([&] {
    ioApplication = application.isNothing() ? nullptr : application.toObject();
    ioHandleLogiciel = handle.toInt32();
  });
  call(application, handle);
}

class DispatchModule : public socle::AbstractModule {
 public:
  explicit DispatchModule(DispatchPtr module) : module_(std::move(module)) {}

  bool BravoNuance() override { return module_.get("BravoNuance").toBool(); }
  std::shared_ptr<socle::ComplementInfo> Complement() override {
    DispatchPtr list = module_.get("Complement").object();
    return list ? std::make_shared<DispatchComplement>(std::move(list)) : nullptr;
  }
  std::string CauseErreur() override { return module_.get("CauseErreur").str(); }
  bool ErreurGenerale() override { return module_.get("ErreurGenerale").toBool(); }
  void Fermer() override { module_.call("Fermer"); }
  void TestePoint() override { module_.call("TestePoint"); }

  void InitQuestion(int32_t ilQuestion, const std::string& isPathDossier, DispatchPtr& ioApplication,
                    int32_t& ioHandleLogiciel, const Variant& isPathModele) override {
    byHostVariables(ioApplication, ioHandleLogiciel, [&](Variant& application, Variant& handle) {
      module_.call("InitQuestion", Variant(ilQuestion), Variant(isPathDossier), byRef(application), byRef(handle),
                   isPathModele);
    });
  }

  void Quitter(DispatchPtr& ioApplication, int32_t& ioHandleLogiciel) override {
    byHostVariables(ioApplication, ioHandleLogiciel, [&](Variant& application, Variant& handle) {
      module_.call("Quitter", byRef(application), byRef(handle));
    });
  }

 private:
  Auto module_;
};

}  // namespace

std::shared_ptr<socle::AbstractModule> moduleOverDispatch(DispatchPtr module) {
  return std::make_shared<DispatchModule>(std::move(module));
}

}  // namespace k58627::win32
