// Brings the accessibility module up beside the program, without holding its window back: on a
// thread of its own, which loads the module (host/accessibility_module.h) from beside the program
// and then serves the bus for the rest of the process's life. The UI thread hands the module a
// snapshot after each present once the module listens, and takes the module's requests from the
// queue here, woken by `wake`.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "host/accessibility_module.h"

namespace host {

struct AccessibleRequest {
  GrafexpAccessibleRequestKind kind = GRAFEXP_REQUEST_FOCUS;
  int nodeId = 0;
  std::string text;
  int anchor = 0;
  int caret = 0;
};

// Starts the thread. `wake` is called on that thread, whenever a request is queued and when the
// module first listens, so that the UI thread turns and publishes what it shows; it must be safe
// to call from any thread. Only the first call starts anything.
void StartAccessibilityModule(std::function<void()> wake);

// True while the module takes snapshots.
bool AccessibilityModuleListens();

// Hands the module the dialog as shown; nothing when it does not listen.
void PublishAccessibleSnapshot(const GrafexpAccessibleSnapshot& snapshot);

// The oldest request the module queued, if any.
std::optional<AccessibleRequest> TakeAccessibleRequest();

}  // namespace host
