#pragma once
// Interruption: SIGINT (Ctrl-C on a terminal) and SIGTERM ask the player to
// stop. The handlers only note the signal; the commands look at it between
// statements (their safe points), end the session as usual (which removes the
// temporary folders) and exit with 128 + the signal's number. A second signal
// of the same kind ends the process at once, as without a handler.

namespace k58627::player {

// Installs the handlers (once per process).
void watchForInterruption();
// The signal that asked to stop, 0 while none did.
int interruptionSignal();
bool interrupted();
// The exit status after an interruption: 130 for SIGINT, 143 for SIGTERM.
int interruptedExitStatus();
// "interrupted by SIGINT" / "interrupted by SIGTERM".
const char* interruptionMessage();
// Forgets a signal noted earlier (for tests that raise one).
void clearInterruption();

}  // namespace k58627::player
