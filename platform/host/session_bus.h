// Which message buses the process may reach: the desktop's session bus where the desktop has one,
// and never the system's bus. Nothing of the program needs a bus, but SDL's video start connects
// to both (the session bus to keep the screensaver off and for the input method, the system's for
// calls this program never makes); and where the session has no bus, libdbus would launch one of
// its own: a dbus-daemon that outlives the program until the X server ends, and that without a
// writable home makes the start wait seconds to be refused. The program never lets it.
#pragma once

namespace host {

// Sets the buses' addresses in the environment to an address of a transport libdbus does not have
// where the process is to stay off them: asked for such a bus, libdbus fails at once with a parse
// error, without a connection or a process, and SDL and every other user of it go on without one.
// The desktop's session bus (DBUS_SESSION_BUS_ADDRESS, or the socket in the user's runtime folder
// where libdbus looks when the variable is unset) is left as it is. Changes the environment: call it
// first thing in main, before any other thread is started.
void KeepToTheDesktopsSessionBus();

}  // namespace host
