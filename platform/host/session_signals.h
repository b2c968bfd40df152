// The session's requests to end the program: SIGTERM, SIGINT and SIGHUP.
#pragma once

namespace host {

// Takes SIGTERM, SIGINT and SIGHUP from now on (each one the program was not started with ignored)
// and turns each into a request to close, handed to the callback given to OnSessionSignal. Ignores
// SIGPIPE. Call it first thing in main, before any other thread is started, so that every thread
// leaves these signals to the one that takes them.
void WatchSessionSignals();

// Sets what a session signal calls, from a thread of its own, to ask the open window to close; a
// null callback while no window is open. A signal that came while there was none is passed on to
// the next callback at once, when it is set. Setting it waits while a signal is being passed on.
void OnSessionSignal(void (*askToClose)());

}  // namespace host
