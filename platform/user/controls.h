// The window procedures of the three control classes that dialog templates use. Each control
// keeps its own state behind GWLP_USERDATA, paints its whole client area on WM_PAINT, and talks to
// its dialog only through messages (WM_COMMAND notifications), as the system's controls do.
#pragma once

#include <windows.h>

#include <string_view>

namespace user {

LRESULT CALLBACK StaticControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK EditControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK ButtonControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The procedure of a class by its name ("STATIC", "EDIT", "BUTTON", case-insensitive, or the
// template's predefined class atoms 0x0080 to 0x0082), or nullptr for a class the layer lacks.
WNDPROC ControlProcForClass(std::string_view className);
WNDPROC ControlProcForAtom(WORD atom);

}  // namespace user
