#include "player/BuildInfo.h"

#include "BuildCommit.h"

namespace k58627::player {

std::string versionLine() { return std::string("k58627 ") + K58627_VERSION + " (commit " + K58627_COMMIT + ")"; }

}  // namespace k58627::player
