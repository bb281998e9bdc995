#pragma once
// The player's host on Windows: the module created by CoCreateInstance from
// the registered component (K58627.dll) and called by name through
// automation, and a ComStage whose applications are the stand-in servers.

#include "player/Host.h"

namespace k58627::win32 {

// Needs COM initialised on the calling thread (single-threaded apartment).
player::HostSetup windowsHostSetup();

}  // namespace k58627::win32
