// The SDL host's side of the accessibility module (host/accessibility/accessibility_loader.h): once the first
// frame is on the screen, before the host first waits for an event, it decides, from what costs nothing to ask (host/accessibility/accessibility_bus.h, the
// X root window read through SDL's own connection), whether to load the module at all; while the
// module listens it publishes the dialog before each wait for an event that follows a present, a
// change of the window or the module's wake-up; and it turns the module's requests into the
// layer's Accessible events. All of it on the UI thread.
#pragma once

#include <SDL.h>

#include <optional>

#include "host/host.h"

namespace host {

class SdlAccessibility {
 public:
  // At each present.
  void Presented() { due_ = true; }
  // Before the host takes the next event: the first time, starts the module where a bus may be
  // there; then publishes the dialog when something may have changed.
  void BeforeTakingEvent(SDL_Window* window, int frameScale);
  // The layer's event for an SDL event that the module sent; nothing for any other (a change of
  // the window is noted on the way).
  std::optional<Event> Translate(const SDL_Event& event);

 private:
  void Start(SDL_Window* window);

  bool started_ = false;
  bool due_ = false;
  Uint32 wakeEvent_ = 0;
};

}  // namespace host
