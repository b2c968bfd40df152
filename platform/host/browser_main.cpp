// The module's entry point in the web build: shows the program on the page's canvas and starts it
// the way the Windows start-up code would, with an empty command line.
#include <windows.h>

#include "host/browser_host.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showCommand);

namespace {

// An entry box (any control that asks for typed characters) has the focus.
bool FocusTakesText() {
  const HWND focus = GetFocus();
  return focus && (SendMessageA(focus, WM_GETDLGCODE, 0, 0) & DLGC_WANTCHARS) != 0;
}

}  // namespace

int main() {
  host::InstallHost(host::CreateBrowserHost(FocusTakesText));
  char emptyCommandLine[] = "";
  return WinMain(GetModuleHandleA(nullptr), nullptr, emptyCommandLine, SW_SHOWDEFAULT);
}
