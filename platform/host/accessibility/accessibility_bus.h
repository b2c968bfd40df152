// Whether the desktop may have an accessibility bus for this program, from what costs nothing to
// ask: the ways AT-SPI finds its bus, in AT-SPI's order. NO_AT_BRIDGE=1 turns accessibility off;
// AT_SPI_BUS_ADDRESS names the bus; else the X root window's AT_SPI_BUS property does (under X,
// not under Wayland); else the session bus may know one, and only a session bus named by
// DBUS_SESSION_BUS_ADDRESS counts (host/session/session_bus.h). Where there is a session bus, the desktop's switch is asked
// too (host/accessibility/accessibility_module.h) before the bridge comes up.
#pragma once

#include <functional>

namespace host {

struct AccessibilityEnvironment {
  const char* noAtBridge = nullptr;
  const char* atSpiBusAddress = nullptr;
  const char* display = nullptr;
  const char* waylandDisplay = nullptr;
  const char* sessionBusAddress = nullptr;
};

// The process's environment, read once on the UI thread.
AccessibilityEnvironment AccessibilityEnvironmentNow();

struct AccessibilityBusHint {
  bool named = false;       // the environment or the X root window names a bus
  bool sessionBus = false;  // a session bus is there, to ask the switch and maybe the bus

  bool Any() const { return named || sessionBus; }
};

// `rootWindowNamesBus` is asked only when the environment alone does not name a bus.
AccessibilityBusHint FindAccessibilityBus(const AccessibilityEnvironment& environment,
                                          const std::function<bool()>& rootWindowNamesBus);

}  // namespace host
