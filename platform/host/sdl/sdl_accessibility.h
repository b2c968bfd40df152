// The SDL host's side of the accessibility module (host/accessibility/accessibility_loader.h): once the first
// frame is on the screen, before the host first waits for an event, it decides, from what costs nothing to ask (host/accessibility/accessibility_bus.h, the
// X root window read through SDL's own connection), whether to load the module at all; while the
// module listens it publishes the dialog before each wait for an event that follows a present, a
// change of the window or the module's wake-up; and it turns the module's requests into the
// layer's Accessible events. While the module listens, each key reaches it first, as the X server
// gave it (SDL's window-system events), and a key that the screen reader takes for itself (its
// commands) never reaches the dialog. All of it on the UI thread.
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
  // Whether the event is to be dropped: the X key event itself, once handed to the module, and
  // SDL's key events and text for a key that the screen reader took.
  bool Swallows(const SDL_Event& event);

 private:
  void Start(SDL_Window* window);
  // Hands an X key event to the module; true when the screen reader took it.
  bool PassKey(const SDL_SysWMmsg& message);

  bool started_ = false;
  bool due_ = false;
  bool passingKeys_ = false;
  // What SDL still gives of a key that the screen reader took: its press with the text it types,
  // its release.
  bool swallowPress_ = false;
  bool swallowText_ = false;
  bool swallowRelease_ = false;
  Uint32 wakeEvent_ = 0;
};

}  // namespace host
