#include "player/Stage.h"

namespace k58627::player {

Stage::~Stage() = default;

}  // namespace k58627::player
