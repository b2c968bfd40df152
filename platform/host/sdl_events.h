// Turns one SDL event into the layer's host event, keeping what it must remember between events
// (whether the window is minimised) in a small state of its own.
#pragma once

#include <SDL.h>

#include <optional>

#include "host/host.h"

namespace host {

struct SdlWindowState {
  bool minimized = false;
};

// The host event for `sdlEvent`, or nothing for an event that the layer ignores.
std::optional<Event> TranslateSdlEvent(const SDL_Event& sdlEvent, SdlWindowState& state);

}  // namespace host
