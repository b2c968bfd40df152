// Turns one SDL event into the layer's host event, keeping what it must remember between events
// (whether the window is minimised, and the modifiers of the last key) in a small state of its
// own. Mouse positions come out in frame pixels, whatever factor the window shows the frame
// enlarged by.
#pragma once

#include <SDL.h>

#include <optional>

#include "host/host.h"

namespace host {

struct SdlWindowState {
  bool minimized = false;
  int frameScale = 1;  // window pixels a frame pixel, across and down
  // The modifiers held at the last key event translated: those that typed text comes with. SDL's
  // own modifier state may already be further on, at keys still waiting in its queue.
  Uint16 modifiers = KMOD_NONE;
};

// The host event for `sdlEvent`, or nothing for an event that the layer ignores.
std::optional<Event> TranslateSdlEvent(const SDL_Event& sdlEvent, SdlWindowState& state);

}  // namespace host
