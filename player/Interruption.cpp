#include "player/Interruption.h"

#include <atomic>
#include <csignal>

#include "automation/Cancellation.h"

namespace k58627::player {

namespace {

std::atomic<bool> watching{false};

void restoreDefaults() {
  std::signal(SIGINT, SIG_DFL);
  std::signal(SIGTERM, SIG_DFL);
}

// The first signal requests cancellation and leaves both signals their
// default effect, so that a second one of either kind ends the process.
extern "C" void noteSignal(int signal) {
  restoreDefaults();
  requestCancellation(signal);
}

void handle(int signal) {
#ifdef _WIN32
  std::signal(signal, noteSignal);
#else
  struct sigaction action {};
  action.sa_handler = noteSignal;
  sigemptyset(&action.sa_mask);
  sigaddset(&action.sa_mask, SIGINT);
  sigaddset(&action.sa_mask, SIGTERM);
  // No SA_RESTART: a blocking read returns, so that reading the terminal stops.
  action.sa_flags = 0;
  sigaction(signal, &action, nullptr);
#endif
}

}  // namespace

void watchForInterruption() {
  watching.store(true);
  handle(SIGINT);
  handle(SIGTERM);
}

int interruptionSignal() {
  const int reason = cancellationReason();
  return reason > 0 ? reason : 0;
}

bool interrupted() { return interruptionSignal() != 0; }

int interruptedExitStatus() { return 128 + interruptionSignal(); }

const char* interruptionMessage() {
  return interruptionSignal() == SIGINT ? "interrupted by SIGINT" : "interrupted by SIGTERM";
}

void clearInterruption() {
  clearCancellation();
  if (watching.load()) watchForInterruption();
}

}  // namespace k58627::player
