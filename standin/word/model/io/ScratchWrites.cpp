#include "standin/word/model/io/ScratchWrites.h"

#include <atomic>

namespace k58627::standin::word {
namespace {

std::atomic<int> scratchScopes{0};

}  // namespace

ScratchWrites::ScratchWrites() { ++scratchScopes; }

ScratchWrites::~ScratchWrites() { --scratchScopes; }

bool writesFlushed() { return scratchScopes.load() == 0; }

}  // namespace k58627::standin::word
