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
  // The font lookup runs on a thread of its own while this thread connects to the display (every
  // SDL call is this thread's) and builds the dialog; the dialog's first font waits for the lookup.
  gdi::StartFontLookup();
  host::InstallHost(host::CreateSdlHost());
  char emptyCommandLine[] = "";
  const int result = WinMain(GetModuleHandleA(nullptr), nullptr, emptyCommandLine, SW_SHOWDEFAULT);
  host::StopWatchingSessionSignals();
  return result;
}
