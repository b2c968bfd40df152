// The session's requests to end the program: SIGTERM, SIGINT and SIGHUP.
#pragma once

namespace host {

// Holds SIGTERM, SIGINT and SIGHUP back from now on (each one the program was not started with
// ignored) and ignores SIGPIPE. Call it first thing in main, before any other thread is started, so
// that every thread leaves these signals to the one that takes them; one that comes meanwhile waits.
void HoldSessionSignals();

// Takes the signals held back (holding them first if they are not yet) on a thread of its own, and
// turns each into a request to close, handed to the callback given to OnSessionSignal.
void WatchSessionSignals();

// Sets what a session signal calls, from a thread of its own, to ask the open window to close; a
// null callback while no window is open. A signal that comes while there is none ends the process
// at once with status 0: there is no window to close and nothing to save, and the program may be
// in the middle of opening its window, in a wait that only the window system can end. Setting the
// callback waits while a signal is being passed on.
void OnSessionSignal(void (*askToClose)());

// Ends the watch, and the thread that kept it, at the program's end (after WinMain returns); the
// signals stay blocked, so one that comes later changes nothing. Returns at once: the thread waits
// on nothing but the signals.
void StopWatchingSessionSignals();

}  // namespace host
