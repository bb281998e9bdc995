#include "player/Interruption.h"

#include <atomic>
#include <csignal>

namespace k58627::player {

namespace {

std::atomic<int> noted{0};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler needs a lock-free flag");

extern "C" void noteSignal(int signal) { noted.store(signal); }

void handle(int signal) {
#ifdef _WIN32
  // The C runtime's signal() resets the handler when it runs, as SA_RESETHAND does.
  std::signal(signal, noteSignal);
#else
  struct sigaction action {};
  action.sa_handler = noteSignal;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a blocking read returns, so that reading the terminal stops.
  // SA_RESETHAND: the next signal of the kind has its default effect.
  action.sa_flags = SA_RESETHAND;
  sigaction(signal, &action, nullptr);
#endif
}

}  // namespace

void watchForInterruption() {
  handle(SIGINT);
  handle(SIGTERM);
}

int interruptionSignal() { return noted.load(); }

bool interrupted() { return noted.load() != 0; }

int interruptedExitStatus() { return 128 + noted.load(); }

const char* interruptionMessage() {
  return noted.load() == SIGINT ? "interrupted by SIGINT" : "interrupted by SIGTERM";
}

void clearInterruption() { noted.store(0); }

}  // namespace k58627::player
