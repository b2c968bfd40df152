// The desktop's accessibility switch, as the session bus's accessibility service tells it
// (org.a11y.Status on org.a11y.Bus): on while the person has turned accessibility on or a screen
// reader is running. Only a session bus named by DBUS_SESSION_BUS_ADDRESS is asked: none is ever
// launched for it.
#pragma once

#include <optional>

namespace accessibility {

// True or false when the session bus's service answered; nothing when there is no session bus or
// no service on it to answer. Waits for the answer, on the caller's thread.
std::optional<bool> DesktopAccessibilitySwitch();

}  // namespace accessibility
