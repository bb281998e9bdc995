#include "player/Host.h"

#include "module/Module.h"
#include "player/StandInStage.h"

namespace k58627::player {

HostSetup defaultHostSetup() {
  HostSetup setup;
  setup.makeStage = [] { return std::make_unique<StandInStage>(); };
  // The module is linked into the player and made on the stage's platform.
  setup.makeModule = [](Stage& stage) -> std::shared_ptr<socle::AbstractModule> {
    return std::make_shared<Module>(stage.platform());
  };
  setup.courseFolder = K58627_COURSE_DIR;
  setup.examplesFolder = K58627_EXAMPLES_DIR;
  return setup;
}

}  // namespace k58627::player
