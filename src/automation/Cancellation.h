#pragma once
// Cancellation: one process-wide request to stop long work, set from a signal
// handler (or a test) and looked at by the work itself at its safe points.
// Layers that know nothing of signals (the document model) stop through
// throwIfCancellationRequested(); the player decides what a request means and
// how the process ends.

#include <stdexcept>

namespace k58627 {

// Asks the work in progress to stop; reason is what the caller reports with it
// (the player passes the signal's number). Async-signal-safe.
void requestCancellation(int reason) noexcept;
// The reason given with the request, 0 while none was made.
int cancellationReason() noexcept;
bool cancellationRequested() noexcept;
// Forgets a request (for tests, and for a host that handled one and goes on).
void clearCancellation() noexcept;

// Thrown at a safe point once cancellation was requested. Work that catches
// it cleans up and lets it pass.
class Cancelled : public std::runtime_error {
 public:
  Cancelled() : std::runtime_error("cancelled") {}
};

// Throws Cancelled when cancellation was requested.
void throwIfCancellationRequested();

}  // namespace k58627
