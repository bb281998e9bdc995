#include "player/Host.h"

#include "automation/AutomationError.h"
#include "automation/Platform.h"
#include "component/abi/ResultCode.h"
#include "player/InstallLayout.h"
#include "player/ScriptError.h"
#include "player/StandInStage.h"
#include "standin/host/ComponentLibrary.h"
#include "standin/host/CreateObject.h"

namespace k58627::player {

namespace {

constexpr const char* kModuleProgId = "K58627.Module";

// The module as a host gets it: the component library is registered on the
// fresh desktop (as its installer would), then the module is created by its
// programmatic identifier through the registry and the class factory, and
// narrowed from the dispatch object the factory hands out to the host's
// interface. A module made by the class factory works on the process's
// current platform, which is the stage's.
std::shared_ptr<socle::AbstractModule> moduleThroughClassFactory(Stage& stage, const std::string& libraryFile) {
  std::shared_ptr<Platform> platform = stage.platform();
  setCurrentPlatform(platform);
  try {
    auto library = standin::ComponentLibrary::load(libraryFile);
    com::ResultCode registered = com::kOk;
    stage.registerComponent([&] { registered = library->registerServer(); });
    if (com::failed(registered)) throw ScriptError("the component library refused its registration", libraryFile);
    auto module = std::dynamic_pointer_cast<socle::AbstractModule>(standin::createObject(*platform, kModuleProgId));
    if (!module) throw ScriptError("cannot create " + std::string(kModuleProgId) + ": it is no AbstractModule");
    return module;
  } catch (const AutomationError& e) {
    throw ScriptError("cannot create " + std::string(kModuleProgId) + ": " + e.description());
  }
}

}  // namespace

HostSetup defaultHostSetup() {
  const InstallLayout layout = findInstallLayout(executableFolder());
  HostSetup setup;
  setup.makeStage = [] { return std::make_unique<StandInStage>(); };
  setup.makeModule = [libraryFile = layout.libraryFile](Stage& stage) {
    return moduleThroughClassFactory(stage, libraryFile);
  };
  setup.courseFolder = layout.courseFolder;
  setup.examplesFolder = layout.examplesFolder;
  setup.documentation = layout.documentation;
  return setup;
}

}  // namespace k58627::player
