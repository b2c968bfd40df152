// What the three control procedures share: the state object that each control keeps behind
// GWLP_USERDATA, and the notification that a control sends its dialog.
#pragma once

#include <windows.h>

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

}  // namespace user
