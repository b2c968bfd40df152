// Opening and closing the host window on behalf of a dialog.
#include "user/host_window.h"

#include <cerrno>
#include <cstdio>

#include "host/host.h"
#include "text/cp1252.h"

namespace user {

// A repeated call returns true without asking the host again. The flag is set only after the host
// succeeds, so a failed open leaves the dialog marked as closed.
bool OpenHostWindow(Window& topLevel) {
  if (topLevel.topLevel->hostWindowOpen) return true;
  std::string reason;
  if (!host::CurrentHost().Open(text::Utf8FromCp1252(topLevel.text), ClientWidth(topLevel), ClientHeight(topLevel),
                                reason)) {
    std::fprintf(stderr, "%s: cannot open the dialog window: %s\n",
                 program_invocation_short_name, reason.c_str());
    return false;
  }
  topLevel.topLevel->hostWindowOpen = true;
  // A new window shows nothing yet, so the record of what was shown is dropped before PaintPending
  // next asks for changes.
  topLevel.topLevel->shown.Forget();
  return true;
}

void CloseHostWindow(Window& topLevel) {
  if (!topLevel.topLevel->hostWindowOpen) return;
  topLevel.topLevel->hostWindowOpen = false;
  host::CurrentHost().Close();
}

}  // namespace user
