// Keeps libdbus from launching a session bus. Its autolaunch is what an unset or empty
// DBUS_SESSION_BUS_ADDRESS means to it, so an address of a transport it does not have takes its
// place: asked for the session bus, libdbus then fails at once with a parse error, and SDL and
// any other user of it go on without one.
#include "host/session_bus.h"

#include <cstdlib>

namespace host {

void NeverLaunchASessionBus() {
  constexpr const char* kVariable = "DBUS_SESSION_BUS_ADDRESS";
  const char* address = std::getenv(kVariable);
  if (address != nullptr && address[0] != '\0') return;
  setenv(kVariable, "disabled:", 1);
}

}  // namespace host
