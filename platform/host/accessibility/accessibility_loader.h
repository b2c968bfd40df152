// Brings the accessibility module up beside the program, without holding its window back: on a
// thread of its own, which loads the module (host/accessibility/accessibility_module.h) from the program's own
// folder and then serves the bus for the rest of the process's life. The module's requests wait
// here in a queue for the UI thread, which `wake` tells to take them; the UI thread publishes what
// the dialog shows, read through the source that the program installs.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "host/accessibility/accessibility_bus.h"
#include "host/accessibility/accessibility_module.h"

namespace host {

struct AccessibleRequest {
  GrafexpAccessibleRequestKind kind = GRAFEXP_REQUEST_FOCUS;
  unsigned nodeId = 0;
  std::string text;
  int anchor = 0;
  int caret = 0;
};

// Where the window shows the frame: its client area's place on the screen, the factor it enlarges
// the frame by, and whether it has the keyboard.
struct AccessibleWindowPlace {
  int x = 0;
  int y = 0;
  int scale = 1;
  bool active = false;
};

// Reads the dialog shown, on the UI thread, straight into the module's snapshot, its rectangles
// placed on the screen as `place` says, and hands that to `publish` before it returns; hands nothing
// when no dialog is shown. The program installs it before its dialog opens; it is called only while
// the module listens.
using AccessibleDialogSource = void (*)(const AccessibleWindowPlace& place, GrafexpAccessibilityPublish publish);
void SetAccessibleDialogSource(AccessibleDialogSource source);

// Starts the thread, which first waits for the desktop's switch where there is a session bus, and
// gives up when no bus is left to try. `wake` is called on that thread whenever a request is queued
// and once when the module first listens, so that the UI thread turns and publishes what it shows;
// it must be safe to call from any thread. Only the first call starts anything.
void StartAccessibilityModule(AccessibilityBusHint hint, std::function<void()> wake);

// True while the module takes snapshots.
bool AccessibilityModuleListens();

// Reads the dialog through the installed source and hands it to the module, its rectangles
// placed on the screen; nothing when the module does not listen.
void PublishAccessibleDialog(const AccessibleWindowPlace& place);

// Hands a key to the module, for the screen reader to hear before the program; true when the
// screen reader took it for itself. False at once when the module does not listen.
bool AccessibilityModuleTakesKey(const GrafexpAccessibleKey& key);

// The program's module `name` (a shared object), from the modules' folder relative to the program or
// else beside the program; null where neither holds it or it cannot be loaded. Never unloaded.
void* OpenProgramModule(const char* name);

// The oldest request the module queued, if any.
std::optional<AccessibleRequest> TakeAccessibleRequest();

}  // namespace host
