#pragma once
// Host: what the commands need to start a session: a fresh stage (the
// stand-in desktop with its applications) and the way to create the module.

#include <functional>
#include <memory>
#include <string>

#include "player/HostMessages.h"
#include "player/Session.h"
#include "player/Stage.h"

namespace k58627::player {

using StageFactory = std::function<std::unique_ptr<Stage>()>;

struct HostSetup {
  StageFactory makeStage;
  ModuleFactory makeModule;
  std::string courseFolder;
  std::string examplesFolder;
  std::string documentation;  // where the README and docs/ are (help points there)
  Language language = Language::French;
};

// The options of a silent session on this setup: its course folder and language.
inline SessionOptions sessionOptions(const HostSetup& setup) {
  SessionOptions options;
  options.courseFolder = setup.courseFolder;
  options.language = setup.language;
  return options;
}

// The stand-in desktop in a fresh temporary folder, and the module linked
// into the player; the built-in course and examples folders.
HostSetup defaultHostSetup();

}  // namespace k58627::player
