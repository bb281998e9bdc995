#include "player/Stage.h"

namespace k58627::player {

Stage::~Stage() = default;

bool Stage::writeDocumentState(const DispatchPtr&, const std::string&, bool) { return false; }

}  // namespace k58627::player
