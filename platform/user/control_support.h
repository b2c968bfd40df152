// What the three control procedures share: the state object that each control keeps behind
// GWLP_USERDATA, and the notification that a control sends its dialog.
#pragma once

#include <windows.h>

#include <optional>

namespace user {

template <class State>
State* ControlState(HWND window) {
  return reinterpret_cast<State*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

// Gives the window its state on WM_CREATE.
template <class State>
State& AttachControlState(HWND window) {
  auto* state = new State{};
  SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
  return *state;
}

// Frees the state on the first of WM_DESTROY and WM_NCDESTROY; later messages find none.
template <class State>
void FreeControlState(HWND window) {
  delete ControlState<State>(window);
  SetWindowLongPtrA(window, GWLP_USERDATA, 0);
}

// Sends the dialog WM_COMMAND with this control's id and `code`, as the system's controls do.
inline void NotifyParent(HWND window, WORD code) {
  SendMessageA(GetParent(window), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(window), code),
               reinterpret_cast<LPARAM>(window));
}

// The messages that the label and the button answer alike: they paint every pixel themselves,
// keep the font that the dialog gives them, and repaint when their text changes. Returns the
// message's result, or nothing for a message left to the control's own handling.
inline std::optional<LRESULT> HandleFontAndTextMessage(HWND window, HFONT& font, UINT message, WPARAM wParam,
                                                       LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND:
      return 1;
    case WM_SETFONT:
      font = reinterpret_cast<HFONT>(wParam);
      if (LOWORD(lParam)) InvalidateRect(window, nullptr, FALSE);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(font);
    case WM_SETTEXT: {
      const LRESULT result = DefWindowProcA(window, message, wParam, lParam);
      InvalidateRect(window, nullptr, FALSE);
      return result;
    }
  }
  return std::nullopt;
}

}  // namespace user
