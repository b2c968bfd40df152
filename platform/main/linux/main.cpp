// The process's entry point on Linux: starts the font lookup with the fonts the program's dialog
// templates name (with the built-in glyph table for a machine without fonts), shows the program in
// a real window and starts it the way the Windows start-up code would, with an empty command line.
// It opens no socket but the display's and, where the desktop has one, its session bus's.
#include <windows.h>

#include <optional>
#include <vector>

#include "app/dialog_meaning.h"
#include "gdi/built_in_fonts.h"
#include "gdi/font_lookup.h"
#include "gdi/font_table.h"
#include "host/sdl/sdl_host.h"
#include "host/sdl/x11_frames.h"
#include "host/session/session_bus.h"
#include "host/session/session_signals.h"
#include "main/linux/main_accessible_dialog.h"
#include "user/accessible_model.h"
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
  // Before any thread reads the environment, and before SDL asks for a bus and looks at the X
  // screen's visuals.
  host::KeepToTheDesktopsSessionBus();
  host::PreferTrueColorVisuals();
  // Then, so that the process and the threads started later take no session signal of their own.
  host::HoldSessionSignals();
  // The font lookup runs in a process of its own while this one, still a single thread, connects
  // to the display (every SDL call is this thread's); the faces found are opened on a thread while
  // this one builds the dialog, and the first font used waits for them.
  gdi::FallBackOnBuiltInFonts(gdi::glyph_table::TabledFonts());
  gdi::StartFontLookup(DialogFonts());
  host::InstallHost(host::CreateSdlHost());
  host::WatchSessionSignals();
  gdi::OpenFacesAhead();
  user::accessible::UseDialogMeaning(g_dialogMeaning);
  host::SetAccessibleDialogSource(PublishAccessibleModel);
  char emptyCommandLine[] = "";
  const int result = WinMain(GetModuleHandleA(nullptr), nullptr, emptyCommandLine, SW_SHOWDEFAULT);
  host::StopWatchingSessionSignals();
  return result;
}
