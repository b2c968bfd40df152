// The desktop's contrast preference as its settings portal tells it, watched from after the first
// frame on a thread of its own, so that the window never waits for a bus or a portal: where the
// session has no bus nothing is started at all.
#pragma once

#include <functional>

namespace host {

// Starts the watch: `changed(contrast, colorScheme)` is called on the watch's thread with the
// portal's values once they are read and after each change (host/sdl/desktop_contrast.h reads them).
// It must be safe to call from any thread. Only the first call starts anything.
void WatchSettingsPortal(std::function<void(unsigned contrast, unsigned colorScheme)> changed);

}  // namespace host
