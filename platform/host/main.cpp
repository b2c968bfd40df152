// The process's entry point on Linux: shows the program in a real window and starts it the way the
// Windows start-up code would, with an empty command line.
#include <windows.h>

#include "gdi/font_lookup.h"
#include "host/sdl_host.h"
#include "host/session_signals.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showCommand);

int main() {
  // First, so that the threads started next take no session signal of their own.
  host::WatchSessionSignals();
  // The display connection and the font lookup run on threads of their own while the program
  // builds its dialog, the connection first as the longer; the window waits for the connection,
  // the dialog's first font for the lookup.
  host::InstallHost(host::CreateSdlHost());
  gdi::StartFontLookup();
  char emptyCommandLine[] = "";
  const int result = WinMain(GetModuleHandleA(nullptr), nullptr, emptyCommandLine, SW_SHOWDEFAULT);
  host::StopWatchingSessionSignals();
  return result;
}
