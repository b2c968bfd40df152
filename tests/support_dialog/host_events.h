// Host events as a test or a benchmark writes them: a key with the modifiers held, a mouse event at
// a point, typed text, and the window's own events.
#pragma once

#include <windows.h>

#include <string>
#include <utility>

#include "host/host.h"

namespace hostevents {

struct Held {
  bool shift = false;
  bool control = false;
  bool alt = false;
};

inline host::Event Key(host::EventKind kind, int virtualKey, Held held = {}) {
  host::Event event;
  event.kind = kind;
  event.key = virtualKey;
  event.shift = held.shift;
  event.control = held.control;
  event.alt = held.alt;
  return event;
}

inline host::Event Mouse(host::EventKind kind, int x, int y, bool buttonDown) {
  host::Event event;
  event.kind = kind;
  event.x = x;
  event.y = y;
  event.buttonDown = buttonDown;
  return event;
}

inline host::Event Mouse(host::EventKind kind, POINT at, bool buttonDown) { return Mouse(kind, at.x, at.y, buttonDown); }

inline host::Event Text(std::string utf8) {
  host::Event event;
  event.kind = host::EventKind::Text;
  event.text = std::move(utf8);
  return event;
}

// An event that carries nothing but its kind: close, exposure, minimise, restore, quit.
inline host::Event Plain(host::EventKind kind) {
  host::Event event;
  event.kind = kind;
  return event;
}

}  // namespace hostevents
