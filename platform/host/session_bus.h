// The session's message bus, as the program meets it: a session has a bus only when
// DBUS_SESSION_BUS_ADDRESS names one. Nothing of the program needs a bus, but SDL asks for the
// session bus as soon as its video starts (to keep the screensaver off, for the input method), and
// where the session has none libdbus would launch a bus daemon of its own: a dbus-daemon that
// outlives the program until the X server ends, and that without a writable home makes the start
// wait seconds to be refused. The program never lets it.
#pragma once

namespace host {

// Where DBUS_SESSION_BUS_ADDRESS is unset or empty, sets it to an address that libdbus refuses at
// once, without a connection or a process, so that every library in the process does without a
// session bus; a session's own address is left as it is. Changes the environment: call it first
// thing in main, before any other thread is started.
void NeverLaunchASessionBus();

}  // namespace host
