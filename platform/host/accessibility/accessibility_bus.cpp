// The decision of host/accessibility/accessibility_bus.h.
#include "host/accessibility/accessibility_bus.h"

#include <cstdlib>
#include <cstring>

#include "host/session/session_bus.h"

namespace host {
namespace {

// A variable set to the empty string counts as unset, so DISPLAY="" names no display.
bool Named(const char* value) { return value != nullptr && *value != '\0'; }

}  // namespace

AccessibilityEnvironment AccessibilityEnvironmentNow() {
  // getenv returns null for an unset variable and otherwise a pointer into the environment, not a
  // copy, so a later setenv or putenv can invalidate these fields.
  return {.noAtBridge = std::getenv("NO_AT_BRIDGE"),
          .atSpiBusAddress = std::getenv("AT_SPI_BUS_ADDRESS"),
          .display = std::getenv("DISPLAY"),
          .waylandDisplay = std::getenv("WAYLAND_DISPLAY"),
          .sessionBusAddress = std::getenv("DBUS_SESSION_BUS_ADDRESS")};
}

AccessibilityBusHint FindAccessibilityBus(const AccessibilityEnvironment& environment,
                                          const std::function<bool()>& rootWindowNamesBus) {
  // As the bridge itself reads it: the number 1 turns it off.
  if (environment.noAtBridge != nullptr && std::atoi(environment.noAtBridge) == 1) return {};
  // Short-circuiting keeps the X query last: with DISPLAY=":0" it runs only if no bus address is
  // given and WAYLAND_DISPLAY is absent; even an empty WAYLAND_DISPLAY rules it out.
  const bool named = Named(environment.atSpiBusAddress) ||
                     (Named(environment.display) && environment.waylandDisplay == nullptr && rootWindowNamesBus());
  return {.named = named, .sessionBus = NamesSessionBus(environment.sessionBusAddress)};
}

}  // namespace host
