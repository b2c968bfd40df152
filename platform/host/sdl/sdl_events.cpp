// Translates SDL's events: the left and right mouse buttons in frame pixels, with SDL's count of
// quick presses for double clicks, keys as virtual keys with their modifiers, typed text as UTF-8
// (none while the key before it held Ctrl or Alt for a shortcut), and the window's close, expose,
// minimise and restore.
#include "host/sdl/sdl_events.h"

#include <algorithm>

#include "host/sdl/frame_scaling.h"
#include "host/sdl/sdl_keys.h"

namespace host {
namespace {

Event OfKind(EventKind kind) {
  Event event;
  event.kind = kind;
  return event;
}

std::optional<Event> FromMouseButton(const SDL_MouseButtonEvent& button, EventKind kind, int frameScale) {
  if (button.button != SDL_BUTTON_LEFT && button.button != SDL_BUTTON_RIGHT) return std::nullopt;
  Event event = OfKind(kind);
  event.x = FrameCoordinate(button.x, frameScale);
  event.y = FrameCoordinate(button.y, frameScale);
  event.button = button.button == SDL_BUTTON_LEFT ? MouseButton::Left : MouseButton::Right;
  event.clicks = std::max<int>(button.clicks, 1);
  event.buttonDown = event.button == MouseButton::Left && kind == EventKind::MouseDown;
  return event;
}

std::optional<Event> FromMouseMotion(const SDL_MouseMotionEvent& motion, int frameScale) {
  Event event = OfKind(EventKind::MouseMove);
  event.x = FrameCoordinate(motion.x, frameScale);
  event.y = FrameCoordinate(motion.y, frameScale);
  event.buttonDown = (motion.state & SDL_BUTTON_LMASK) != 0;
  return event;
}

std::optional<Event> FromKey(const SDL_KeyboardEvent& key, EventKind kind, SdlWindowState& state) {
  state.modifiers = key.keysym.mod;
  const int virtualKey = VirtualKeyFromSdl(key.keysym);
  if (virtualKey == 0) return std::nullopt;
  Event event = OfKind(kind);
  event.key = virtualKey;
  event.repeat = key.repeat != 0;
  event.shift = (key.keysym.mod & KMOD_SHIFT) != 0;
  event.control = (key.keysym.mod & KMOD_CTRL) != 0;
  event.alt = (key.keysym.mod & KMOD_ALT) != 0;
  return event;
}

std::optional<Event> FromText(const SDL_TextInputEvent& text, const SdlWindowState& state) {
  if (text.text[0] == '\0' || ModifiersSwallowText(state.modifiers)) return std::nullopt;
  Event event = OfKind(EventKind::Text);
  event.text = text.text;
  return event;
}

std::optional<Event> FromWindowEvent(const SDL_WindowEvent& window, SdlWindowState& state) {
  switch (window.event) {
    case SDL_WINDOWEVENT_CLOSE:
      return OfKind(EventKind::CloseRequested);
    case SDL_WINDOWEVENT_EXPOSED:
      return OfKind(EventKind::Exposed);
    case SDL_WINDOWEVENT_MINIMIZED:
      state.minimized = true;
      return OfKind(EventKind::Minimized);
    case SDL_WINDOWEVENT_RESTORED:
      state.minimized = false;
      return OfKind(EventKind::Restored);
    // The dialog is inactive while another window has the keyboard: its caret goes, its focus stays.
    case SDL_WINDOWEVENT_FOCUS_LOST:
      return OfKind(EventKind::Deactivated);
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      return OfKind(EventKind::Activated);
    case SDL_WINDOWEVENT_SHOWN:
      // Some window managers map a minimised window again without saying it was restored.
      if (!state.minimized) return std::nullopt;
      state.minimized = false;
      return OfKind(EventKind::Restored);
    default:
      return std::nullopt;
  }
}

}  // namespace

std::optional<Event> TranslateSdlEvent(const SDL_Event& sdlEvent, SdlWindowState& state) {
  switch (sdlEvent.type) {
    case SDL_MOUSEBUTTONDOWN:
      return FromMouseButton(sdlEvent.button, EventKind::MouseDown, state.frameScale);
    case SDL_MOUSEBUTTONUP:
      return FromMouseButton(sdlEvent.button, EventKind::MouseUp, state.frameScale);
    case SDL_MOUSEMOTION:
      return FromMouseMotion(sdlEvent.motion, state.frameScale);
    case SDL_KEYDOWN:
      return FromKey(sdlEvent.key, EventKind::KeyDown, state);
    case SDL_KEYUP:
      return FromKey(sdlEvent.key, EventKind::KeyUp, state);
    case SDL_TEXTINPUT:
      return FromText(sdlEvent.text, state);
    case SDL_WINDOWEVENT:
      return FromWindowEvent(sdlEvent.window, state);
    case SDL_QUIT:
      // With quit-on-last-window-close turned off, this comes only from the session or a signal
      // (Ctrl+C in the terminal), which ask the program to close just as the close box does.
      return OfKind(EventKind::CloseRequested);
    default:
      return std::nullopt;
  }
}

}  // namespace host
