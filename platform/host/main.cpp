// The process's entry point on Linux: shows the program in a real window and starts it the way the
// Windows start-up code would, with an empty command line.
#include <windows.h>

#include "gdi/font_lookup.h"
#include "host/sdl_host.h"
#include "host/session_signals.h"
#include "user/dialog_template.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showCommand);

namespace {

// The faces that the program's dialogs will ask for, by the fonts their templates name.
std::vector<gdi::FontRequest> DialogFonts() {
  std::vector<gdi::FontRequest> fonts;
  for (const user::DialogTemplate& dialog : user::DialogTemplatesIn(user::ProgramResources())) {
    if (dialog.style & DS_SETFONT) {
      fonts.push_back({.weight = dialog.weight, .italic = dialog.italic != 0, .face = dialog.typeface});
    }
  }
  return fonts;
}

}  // namespace

int main() {
  // First, so that the threads started next take no session signal of their own.
  host::WatchSessionSignals();
  // The font lookup runs on a thread of its own while this thread connects to the display (every
  // SDL call is this thread's) and builds the dialog; the dialog's first font waits for the lookup.
  gdi::StartFontLookup(DialogFonts());
  host::InstallHost(host::CreateSdlHost());
  char emptyCommandLine[] = "";
  const int result = WinMain(GetModuleHandleA(nullptr), nullptr, emptyCommandLine, SW_SHOWDEFAULT);
  host::StopWatchingSessionSignals();
  return result;
}
