#include "component/server/ObjectCount.h"

#include <atomic>

namespace k58627::component {

namespace {
std::atomic<int32_t> objects{0};
std::atomic<int32_t> locks{0};
}  // namespace

void objectCreated() { ++objects; }
void objectReleased() { --objects; }
int32_t liveObjects() { return objects.load(); }

void lockTaken() { ++locks; }
void lockReleased() {
  int32_t held = locks.load();
  while (held > 0 && !locks.compare_exchange_weak(held, held - 1)) {}
}
int32_t locksHeld() { return locks.load(); }

bool canUnload() { return objects.load() == 0 && locks.load() == 0; }

}  // namespace k58627::component
