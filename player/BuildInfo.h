#pragma once
// What `k58627 --version` tells: the version and the commit the player was built from.

#include <string>

namespace k58627::player {

// "k58627 1.0.0 (commit 0123456789ab)".
std::string versionLine();

}  // namespace k58627::player
