// The exe as an MSAA server: the client objects that WM_GETOBJECT answers with, and the WinEvents
// of what the dialog's paint changes. The system's controls raise their own focus, value and name
// events; the paint's notice is raised as an alert and the properties panel as a live region.
#pragma once

#include <windows.h>

namespace win32 {

// The LRESULT that answers WM_GETOBJECT for the client object, or 0 to leave it to the system.
LRESULT AnswerDialogObject(HWND dialog, WPARAM wParam);
LRESULT AnswerControlObject(HWND control, WPARAM wParam);

// After each paint of the dialog: the events of what it changed.
void DialogPainted(HWND dialog);
// The dialog is going: its tree is forgotten.
void DialogClosing(HWND dialog);

}  // namespace win32
