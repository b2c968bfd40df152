// The client object of one of the dialog's real controls, an entry box or a row's button, as the
// exe answers WM_GETOBJECT for it: the system's own object for the control, with the name that
// says which row and which part it is (the system would name every box after the "x-" label
// before it, and the buttons not at all), its role, its description (a box says its row's formula)
// and, for a box, its text as its value.
#pragma once

#include <windows.h>
#include <oleacc.h>

namespace win32 {

// The control's client object, or null for a control the dialog gives no name of its own. The
// caller owns the reference.
IAccessible* CreateControlAccessible(HWND control);

}  // namespace win32
