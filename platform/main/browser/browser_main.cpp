// The module's entry point in the web build: shows the program on the page's canvas, tells the page
// its accessible tree, and starts it the way the Windows start-up code would, with an empty command
// line.
#include <windows.h>

#include <optional>

#include "app/dialog_meaning.h"
#include "host/browser/browser_host.h"
#include "main/browser/browser_accessible.h"
#include "user/accessible_model.h"
#include "user/window_tree.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showCommand);

namespace {

// Where the entry box that has the focus lies in the frame, if the focus is in one (in any control
// that asks for typed characters).
std::optional<RECT> FocusedEntryBox() {
  const HWND focus = GetFocus();
  if (!focus || !(SendMessageA(focus, WM_GETDLGCODE, 0, 0) & DLGC_WANTCHARS)) return std::nullopt;
  const user::Window* record = user::FindWindowRecord(focus);
  if (!record) return std::nullopt;
  const POINT origin = user::FrameOrigin(*record);
  return RECT{origin.x, origin.y, origin.x + user::ClientWidth(*record), origin.y + user::ClientHeight(*record)};
}

}  // namespace

int main() {
  user::accessible::UseDialogMeaning(g_dialogMeaning);
  host::InstallHost(host::CreateBrowserHost(FocusedEntryBox, host::browser::SendAccessibleChanges));
  char emptyCommandLine[] = "";
  return WinMain(GetModuleHandleA(nullptr), nullptr, emptyCommandLine, SW_SHOWDEFAULT);
}
