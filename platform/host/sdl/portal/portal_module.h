// The boundary between the program and its settings portal module, a shared object linked with
// libdbus that the program loads on a thread of its own after its first frame, and only where the
// session has a bus (host/session/session_bus.h). Plain C types only cross it.
#pragma once

extern "C" {

// The portal's org.freedesktop.appearance values: contrast (1 high) and color-scheme (1 dark).
typedef void (*GrafexpPortalChanged)(void* context, unsigned contrast, unsigned colorScheme);

// Reads both values from the desktop's settings portal and calls `changed` with them, then again
// after each change the portal signals, on the calling thread; returns when there is no portal to
// ask or the bus has gone.
typedef void (*GrafexpPortalWatch)(GrafexpPortalChanged changed, void* context);
#define GRAFEXP_PORTAL_WATCH "grafexp_portal_watch"

}  // extern "C"
