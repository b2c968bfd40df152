// Which message buses the process may reach: the desktop's session bus where the desktop has one,
// and never the system's bus. SDL's video start connects to both buses, for calls this program
// never makes on the system's; and where no session bus is found, the D-Bus library would start
// one of its own (dbus-launch), a daemon that outlives the program.
#pragma once

namespace host {

// Sets the buses' addresses in the environment to an address of no known kind where the process is
// to stay off them, so that the D-Bus library opens no socket there. To be called before any thread
// starts: the environment may only be changed then.
void KeepToTheDesktopsSessionBus();

}  // namespace host
