// Focus, capture and key state. SetFocus tells the window that loses the focus (WM_KILLFOCUS) and
// the one that gains it (WM_SETFOCUS); setting the focus that a window already has sends nothing.
#include "user/input_state.h"

#include <bitset>

#include "user/window_tree.h"

namespace user {
namespace {

// One instance serves the whole program. Its handles may outlive their windows, so GetFocus and
// GetCapture look them up before returning them.
struct InputState {
  HWND focus = nullptr;
  HWND capture = nullptr;
  std::bitset<256> keysDown;
};

InputState& State() {
  static InputState state;
  return state;
}

}  // namespace

void NoteKeyEvent(const host::Event& event) {
  std::bitset<256>& keys = State().keysDown;
  if (event.key > 0 && event.key < 256) keys[event.key] = event.kind == host::EventKind::KeyDown;
  const bool isModifier = event.key == VK_SHIFT || event.key == VK_CONTROL || event.key == VK_MENU;
  // Any event except a modifier's press also refreshes the modifiers from its flags, correcting a
  // missed press or release. The event's own key is left out: releasing Shift clears VK_SHIFT
  // above, and event.shift cannot set it again.
  if (!isModifier || event.kind == host::EventKind::KeyUp) {
    if (event.key != VK_SHIFT) keys[VK_SHIFT] = event.shift;
    if (event.key != VK_CONTROL) keys[VK_CONTROL] = event.control;
    if (event.key != VK_MENU) keys[VK_MENU] = event.alt;
  }
}

bool IsKeyDown(int virtualKey) { return virtualKey > 0 && virtualKey < 256 && State().keysDown[virtualKey]; }

void ForgetWindowInput(HWND window) {
  InputState& state = State();
  if (IsWithin(state.focus, window)) state.focus = nullptr;
  if (IsWithin(state.capture, window)) state.capture = nullptr;
}

}  // namespace user

// 0x8000 is the sign bit of a SHORT, so a held key reads as negative. The low toggle bit is never
// set.
SHORT WINAPI GetKeyState(int virtualKey) { return user::IsKeyDown(virtualKey) ? static_cast<SHORT>(0x8000) : 0; }

HWND WINAPI GetFocus(void) {
  HWND focus = user::State().focus;
  return user::FindWindowRecord(focus) ? focus : nullptr;
}

HWND WINAPI SetFocus(HWND window) {
  if (window && !user::FindWindowRecord(window)) return nullptr;
  const HWND previous = GetFocus();
  if (previous == window) return previous;
  // Stored before any message goes out, so a WM_KILLFOCUS handler already sees the new focus. That
  // handler may move the focus again or destroy the window, hence the second GetFocus check before
  // WM_SETFOCUS.
  user::State().focus = window;
  if (previous) SendMessageA(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
  if (window && GetFocus() == window) SendMessageA(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
  return previous;
}

HWND WINAPI GetCapture(void) {
  HWND capture = user::State().capture;
  return user::FindWindowRecord(capture) ? capture : nullptr;
}

HWND WINAPI SetCapture(HWND window) {
  if (!user::FindWindowRecord(window)) return nullptr;
  const HWND previous = GetCapture();
  user::State().capture = window;
  if (previous && previous != window) {
    SendMessageA(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(window));
  }
  return previous;
}

BOOL WINAPI ReleaseCapture(void) {
  const HWND previous = GetCapture();
  // Cleared before the message, so a handler that calls ReleaseCapture again finds no capture and
  // sends nothing more.
  user::State().capture = nullptr;
  if (previous) SendMessageA(previous, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}
