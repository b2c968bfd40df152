// The two steps of the dialog manager's loop, open to tests and to a modeless dialog: turning one
// host event into window messages, and painting what is pending. The modal loop of DialogBoxParamA
// is made of these two calls and the host's wait and poll, so a test that drives them drives the
// real thing.
//
// How events become messages (the focused control gets the keys it asks for with WM_GETDLGCODE):
//  - Tab / Shift+Tab move the focus among the tab stops, the arrow keys among the controls of the
//    focused control's group when it does not want them, Escape sends IDCANCEL, Enter sends IDOK
//    from an edit box and the button's own id from a push button; Alt+F4 and CloseRequested send
//    WM_CLOSE to the dialog (whose default handling sends IDCANCEL).
//  - Other keys reach the focused control as WM_KEYDOWN / WM_KEYUP only: Backspace, Delete and
//    Ctrl+C/X/V come as key messages (with GetKeyState telling the modifiers), not as WM_CHAR.
//  - Text reaches the focused control as WM_CHAR, one message a Windows-1252 byte, '?' for a
//    character outside the code page.
//  - Mouse events go to the window that has the capture, else to the window under the pointer, in
//    its client coordinates; a press of the left button first gives the focus to a tab-stop
//    control under it, and the second press of a double click reaches an edit box or a button as
//    WM_LBUTTONDBLCLK. The right button comes as WM_RBUTTONDOWN / WM_RBUTTONUP.
//  - F2 plays the graph's curves as sound (user/curve_sound_key.h) and goes nowhere else.
//  - While a popup menu is open (user/popup_menu.h), it takes the input first.
//  - Exposed and Restored invalidate the whole dialog; nothing is painted while minimised.
//  - Contrast draws in the high-contrast picture from now on, or in the program's own colours again,
//    and invalidates the whole dialog.
#pragma once

#include <windows.h>

#include <cstdint>

#include "host/host.h"

namespace user {

// Delivers one host event to the topmost dialog, then the messages its handling posted, as the
// system hands out posted messages before the next input. Returns false when the event was Quit
// (the modal loop then ends as if cancelled).
bool DeliverEvent(const host::Event& event);

// Paints every window whose update region is not empty, parents before children, then shows the
// frame on the host when the host window is open.
void PaintPending();

// The client area of the top-level window `dialog` as the frame it is drawn into; an empty surface
// for a handle that is no top-level window.
gdi::Surface FrameOf(HWND dialog);

// One pixel of that frame as a COLORREF; CLR_INVALID outside it.
COLORREF FramePixel(HWND dialog, int x, int y);

}  // namespace user
