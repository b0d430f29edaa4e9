// SIGINT and SIGTERM as a request to end the program: once caught, a signal is only noted, so that
// the program's message pump can close its window as the player does and the program can end with
// the status a shell gives a process that signal ended (128 + its number). SDL's own handlers, which
// turn both into a quit event and forget which signal came, are never installed (window.cpp).
#pragma once

namespace platform {

// From now on SIGINT and SIGTERM are noted instead of ending the process, whichever thread they
// reach. Either one blocked when the process started (held back by whoever started it) is unblocked
// in the calling thread, and the threads it starts, so that one pending since then is noted now.
void CatchEndSignals();
// The signal noted, or 0.
int EndSignal();

}  // namespace platform
