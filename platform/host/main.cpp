// The process's entry point on Linux: starts the font lookup with the fonts the program's dialog
// templates name, shows the program in a real window and starts it the way the Windows start-up
// code would, with an empty command line.
#include <windows.h>

#include <optional>
#include <vector>

#include "gdi/font_lookup.h"
#include "host/main_accessible_dialog.h"
#include "host/sdl_host.h"
#include "host/session_signals.h"
#include "user/dialog_template.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showCommand);

namespace {

// The fonts that the program's dialogs will be given, by their templates.
std::vector<gdi::FontRequest> DialogFonts() {
  std::vector<gdi::FontRequest> fonts;
  for (const user::DialogTemplate& dialog : user::DialogTemplatesIn(user::ProgramResources())) {
    if (std::optional<gdi::FontRequest> font = user::DialogFontRequest(dialog)) fonts.push_back(std::move(*font));
  }
  return fonts;
}

}  // namespace

int main() {
  // First, so that the threads started next take no session signal of their own.
  host::WatchSessionSignals();
  // The font lookup runs on a thread of its own while this thread connects to the display (every
  // SDL call is this thread's) and builds the dialog; the first font used waits for the lookup.
  gdi::StartFontLookup(DialogFonts());
  host::InstallHost(host::CreateSdlHost());
  host::SetAccessibleDialogSource(ReadAccessibleDialog);
  char emptyCommandLine[] = "";
  const int result = WinMain(GetModuleHandleA(nullptr), nullptr, emptyCommandLine, SW_SHOWDEFAULT);
  host::StopWatchingSessionSignals();
  return result;
}
