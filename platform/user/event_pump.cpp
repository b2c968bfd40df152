// One turn of the dialog manager's loop: a host event becomes window messages, and what is pending
// gets painted and shown.
#include "user/event_pump.h"

#include <span>

#include "gdi/rect.h"
#include "text/cp1252.h"
#include "user/accessible_model.h"
#include "user/controls.h"
#include "user/curve_sound_key.h"
#include "user/dialog_manager.h"
#include "user/input_state.h"
#include "user/painting.h"
#include "user/popup_menu.h"
#include "user/window_messages.h"
#include "user/window_tree.h"

namespace user {
namespace {

// WM_KEYUP's lParam: a repeat count of 1, bits 30 and 31 (the key was down and is now up).
constexpr LPARAM kKeyUpBits = static_cast<LPARAM>(0xC0000001u);
constexpr DWORD kStaticNotify = 0x0100;  // SS_NOTIFY: a label that wants the mouse

HWND FocusWithin(HWND dialog) {
  const HWND focus = GetFocus();
  return IsWithin(focus, dialog) ? focus : nullptr;
}

// Labels let the mouse through to the dialog under them unless they ask for it.
bool TakesMouse(const Window& child) {
  if (!IsShown(child) || (child.style & WS_DISABLED)) return false;
  return !IsStaticClass(child.controlClass) || (child.style & kStaticNotify);
}

// The window under (x, y) of the dialog's client area: its first control there, or the dialog.
HWND WindowAt(HWND dialog, int x, int y) {
  const Window* record = FindWindowRecord(dialog);
  for (HWND child : record->children) {
    const Window& control = *FindWindowRecord(child);
    if (TakesMouse(control) && gdi::Contains(control.rect, x, y)) return child;
  }
  return gdi::Contains(ClientRect(*record), x, y) ? dialog : nullptr;
}

// The classes that ask for double clicks (CS_DBLCLKS): the others get a second press as a press.
bool TakesDoubleClicks(const Window& window) {
  return window.windowProc == EditControlProc || window.windowProc == ButtonControlProc;
}

UINT LeftPressMessage(const Window& target, const host::Event& event) {
  return event.clicks % 2 == 0 && TakesDoubleClicks(target) ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN;
}

WPARAM MouseKeyBits(bool buttonDown) {
  WPARAM bits = buttonDown ? MK_LBUTTON : 0;
  if (IsKeyDown(VK_SHIFT)) bits |= MK_SHIFT;
  if (IsKeyDown(VK_CONTROL)) bits |= MK_CONTROL;
  return bits;
}

void DeliverMouse(HWND dialog, const host::Event& event) {
  const HWND capture = GetCapture();
  HWND target = IsWithin(capture, dialog) ? capture : WindowAt(dialog, event.x, event.y);
  if (!target) return;
  UINT message = WM_MOUSEMOVE;
  bool buttonDown = event.buttonDown;
  if (event.kind == host::EventKind::MouseDown && event.button == host::MouseButton::Right) {
    message = WM_RBUTTONDOWN;  // a control that wants the focus from it takes the focus itself
  } else if (event.kind == host::EventKind::MouseDown) {
    const Window* record = FindWindowRecord(target);
    message = LeftPressMessage(*record, event);
    buttonDown = true;
    if (record->parent && (record->style & WS_TABSTOP)) SetFocus(target);
    if (!FindWindowRecord(target)) return;
  } else if (event.kind == host::EventKind::MouseUp) {
    message = event.button == host::MouseButton::Right ? WM_RBUTTONUP : WM_LBUTTONUP;
    buttonDown = false;
  }
  const POINT origin = FrameOrigin(*FindWindowRecord(target));
  SendMessageA(target, message, MouseKeyBits(buttonDown), MAKELPARAM(event.x - origin.x, event.y - origin.y));
}

void DeliverKey(HWND dialog, const host::Event& event) {
  if (PlayCurvesOnSoundKey(dialog, event)) return;
  NoteKeyEvent(event);
  if (event.kind == host::EventKind::KeyDown && event.alt) {
    if (event.key == VK_F4) SendMessageA(dialog, WM_CLOSE, 0, 0);
    return;
  }
  if (event.kind == host::EventKind::KeyDown) {
    HandleDialogKeyDown(dialog, event);
  } else if (const HWND focus = FocusWithin(dialog)) {
    SendMessageA(focus, WM_KEYUP, static_cast<WPARAM>(event.key), kKeyUpBits);
  }
}

// As a dialog does when another window takes the keyboard: the focused control loses the focus (an
// entry box its caret and the look of its selection, a button its focus rectangle) and gets it back,
// as it was, when the dialog is active again.
void Deactivate(HWND dialog, TopLevelState& state) {
  if (state.inactive) return;
  state.inactive = true;
  state.focusWhenActive = FocusWithin(dialog);
  if (state.focusWhenActive) SetFocus(nullptr);
}

void Activate(HWND dialog, TopLevelState& state) {
  if (!state.inactive) return;
  state.inactive = false;
  const HWND focus = state.focusWhenActive;
  state.focusWhenActive = nullptr;
  if (IsWithin(focus, dialog) && !GetFocus()) SetFocus(focus);
}

void DeliverText(HWND dialog, const std::string& utf8) {
  for (char byte : text::Cp1252FromUtf8(utf8)) {
    const HWND focus = FocusWithin(dialog);
    if (!focus) return;
    SendMessageA(focus, WM_CHAR, static_cast<unsigned char>(byte), 1);
  }
}

// After a change of colours, everything shown (an open menu too) is drawn again.
void RepaintEveryWindow() {
  for (const HWND topLevel : TopLevelWindows()) {
    FindWindowRecord(topLevel)->topLevel->shown.Forget();
    InvalidateRect(topLevel, nullptr, TRUE);
  }
}

// The messages that `event` itself becomes; false when it was Quit.
bool Deliver(const host::Event& event) {
  if (PopupMenuTakesEvent(event)) return true;
  if (event.kind == host::EventKind::Quit) return false;
  const HWND dialog = ActiveTopLevel();
  if (!dialog) return true;
  TopLevelState& state = *FindWindowRecord(dialog)->topLevel;
  switch (event.kind) {
    case host::EventKind::MouseDown:
    case host::EventKind::MouseUp:
    case host::EventKind::MouseMove:
      DeliverMouse(dialog, event);
      break;
    case host::EventKind::KeyDown:
    case host::EventKind::KeyUp:
      DeliverKey(dialog, event);
      break;
    case host::EventKind::Text:
      DeliverText(dialog, event.text);
      break;
    case host::EventKind::CloseRequested:
      SendMessageA(dialog, WM_CLOSE, 0, 0);
      break;
    case host::EventKind::Exposed:
    case host::EventKind::Restored:
      state.minimized = false;
      state.shown.Forget();
      InvalidateRect(dialog, nullptr, TRUE);
      break;
    case host::EventKind::Minimized:
      state.minimized = true;
      break;
    case host::EventKind::Deactivated:
      Deactivate(dialog, state);
      break;
    case host::EventKind::Activated:
      Activate(dialog, state);
      break;
    case host::EventKind::Accessible:
      accessible::Perform(dialog, event);
      break;
    case host::EventKind::Contrast:
      gdi::SetHighContrast(event.highContrast ? &event.contrast : nullptr);
      RepaintEveryWindow();
      break;
    case host::EventKind::Quit:
      break;
  }
  return true;
}

}  // namespace

bool DeliverEvent(const host::Event& event) {
  if (!Deliver(event)) return false;
  DispatchPostedMessages();
  return true;
}

void PaintPending() {
  DispatchPostedMessages();
  // By index, since a paint may open or close a dialog.
  for (std::size_t i = 0; i < TopLevelWindows().size(); ++i) {
    const HWND topLevel = TopLevelWindows()[i];
    Window* record = FindWindowRecord(topLevel);
    if (!record || record->topLevel->minimized) continue;
    PaintTree(topLevel);
    record = FindWindowRecord(topLevel);
    if (!record || !record->topLevel->hostWindowOpen) continue;
    TopLevelState& state = *record->topLevel;
    const std::span<const RECT> changed = state.shown.TakeChanges(state.frame);
    if (!changed.empty()) host::CurrentHost().Present(state.frame, changed);
  }
}

gdi::Surface FrameOf(HWND dialog) {
  const Window* record = FindWindowRecord(dialog);
  return record && record->topLevel ? record->topLevel->frame : gdi::Surface{};
}

COLORREF FramePixel(HWND dialog, int x, int y) {
  const gdi::Surface frame = FrameOf(dialog);
  if (x < 0 || y < 0 || x >= frame.width || y >= frame.height) return CLR_INVALID;
  return gdi::ColorFromPixel(frame.pixels[y * frame.stride + x]);
}

}  // namespace user
