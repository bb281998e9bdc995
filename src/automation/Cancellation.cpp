#include "automation/Cancellation.h"

#include <atomic>

namespace k58627 {
namespace {

std::atomic<int> requested{0};
static_assert(std::atomic<int>::is_always_lock_free, "a signal handler sets the request");

}  // namespace

void requestCancellation(int reason) noexcept { requested.store(reason == 0 ? -1 : reason); }

int cancellationReason() noexcept { return requested.load(); }

bool cancellationRequested() noexcept { return requested.load() != 0; }

void clearCancellation() noexcept { requested.store(0); }

void throwIfCancellationRequested() {
  if (cancellationRequested()) throw Cancelled();
}

}  // namespace k58627
