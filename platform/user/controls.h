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

struct ControlClass {
  const char* name;  // "BUTTON", "EDIT" or "STATIC"
  WORD atom;         // the predefined class atom, 0x0080 to 0x0082
  WNDPROC procedure;
};

// The class that a template names, by its name (without regard to case) or by its atom; nullptr
// for a class the layer lacks.
const ControlClass* FindControlClass(std::string_view name);
const ControlClass* FindControlClass(WORD atom);

// The window is a label (its class is STATIC).
bool IsStaticClass(const ControlClass* windowClass);

}  // namespace user
