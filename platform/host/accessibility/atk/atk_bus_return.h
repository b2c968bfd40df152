// Brings the bridge back onto the accessibility bus after that bus has gone: when the bridge's
// connection to it is lost (its daemon ended, as when the desktop's accessibility services are
// restarted), the bridge is taken down, and it is brought up again once a bus is there to take it:
// where the session has a bus, once the accessibility bus's launcher is back on it; elsewhere, once
// the bus named for the session can be reached. Nothing is started to bring a bus back. Runs on the
// bridge's thread, from its GLib main context.
#pragma once

namespace accessibility {

// Watches the bridge's connection, once the bridge is up.
void ReturnToTheBusWhenItComesBack();

}  // namespace accessibility
