// The dialog manager: the window procedure of every dialog, which gives each message to the
// dialog procedure first and does the default work for what it leaves (a 0 result), and the
// dialog's keyboard: tab order, arrow keys, Escape, Enter.
#pragma once

#include <windows.h>

#include "host/host.h"

namespace user {

// The window procedure of the dialog class.
LRESULT CALLBACK DialogWindowProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The first control of the dialog, in template order, that can take the focus by Tab.
HWND FirstTabStop(HWND dialog);

// Gives `control` the focus as the dialog's keyboard does: an edit box's text gets selected.
void FocusDialogControl(HWND control);

// A key pressed while `dialog` is active (no Alt): tab order, Escape and Enter, the arrows among
// a group's controls when the focused control does not want them, or else the key goes to the
// focused control.
void HandleDialogKeyDown(HWND dialog, const host::Event& event);

}  // namespace user
