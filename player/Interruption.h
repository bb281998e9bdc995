#pragma once
// Interruption: SIGINT (Ctrl-C on a terminal) and SIGTERM ask the player to
// stop. A first signal only requests cancellation (automation/Cancellation.h):
// the commands look at it at their safe points (between statements, and inside
// long document reads and writes, which throw Cancelled), clean up as usual
// (no partial output, the temporary folders removed) and exit with 128 + the
// signal's number. A second signal of either kind ends the process at once,
// as without a handler.
//
// The one rule for every command lives in runCommandLine; a command only
// stops at its safe points. Code that waits on its own (a line editor) asks
// cancellationRequested() after each wait, or lifts a request it has handled
// with clearInterruption().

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
// Forgets a signal noted earlier (for tests that raise one, and for a command
// that handled it and goes on); the next signal is again a first one.
void clearInterruption();

}  // namespace k58627::player
