// Which message buses the process may reach: the desktop's session bus where the desktop has one,
// and never the system's bus. Nothing of the program needs a bus, but SDL's video start connects
// to both (the session bus to keep the screensaver off and for the input method, the system's for
// calls this program never makes); and where the session has no bus, libdbus would launch one of
// its own: a dbus-daemon that outlives the program until the X server ends, and that without a
// writable home makes the start wait seconds to be refused. The program never lets it, nor an
// address that would start one (autolaunch:), and a bus that does not answer within a moment is
// taken for none, so that SDL's start, and every use of the bus after it, never waits on it.
#pragma once

#include <string_view>

namespace host {

// The address that stands for "no bus": of a transport libdbus does not have, so that asked for
// such a bus it fails at once with a parse error, without a connection or a process.
inline constexpr std::string_view kNoBusAddress = "disabled:";

// After KeepToTheDesktopsSessionBus, DBUS_SESSION_BUS_ADDRESS names the desktop's session bus
// exactly when this holds for its value.
inline bool NamesSessionBus(const char* address) {
  return address != nullptr && *address != '\0' && address != kNoBusAddress;
}

// Puts the buses' addresses in the environment: the desktop's session bus (named by
// DBUS_SESSION_BUS_ADDRESS, or else the socket in the user's runtime folder, where libdbus looks
// when the variable is unset) by the address of its first socket that answers, and kNoBusAddress
// for the system's bus and for a session that has none that answers, so that SDL and every other
// user of libdbus go on without one. Takes at most kBusAnswerTime. Changes the environment: call
// it first thing in main, before any other thread is started.
void KeepToTheDesktopsSessionBus();

}  // namespace host
