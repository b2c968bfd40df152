// DialogBoxParamA: a dialog shown in the host's window until EndDialog, which marks the dialog
// ended with the value DialogBoxParamA returns. Each turn paints what is pending, shows the frame,
// waits for a host event and delivers it and then every event that has come meanwhile
// (user/event_pump.h): as with the system's WM_PAINT, which a window gets only when its queue
// holds nothing else, input that arrives together is painted once, and a paint always comes
// before the wait. When the host has no more events, the dialog is cancelled; a dialog procedure
// that does not end the dialog then is ended with IDCANCEL, so the loop always ends.
#include <windows.h>

#include <cstdio>

#include "host/host.h"
#include "user/event_pump.h"
#include "user/host_window.h"
#include "user/window_tree.h"

namespace user {
namespace {

bool HasEnded(HWND dialog) {
  const Window* record = FindWindowRecord(dialog);
  return !record || record->topLevel->ended;
}

void Cancel(HWND dialog) {
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  if (!HasEnded(dialog)) EndDialog(dialog, IDCANCEL);
}

// Delivers `event` and then each event the host already holds, until none is left or the dialog
// has ended; what an event's handling posts goes out before the next event (DeliverEvent). False
// when one of them was Quit.
bool DeliverWaitingEvents(HWND dialog, host::Event& event) {
  do {
    if (!DeliverEvent(event)) return false;
  } while (!HasEnded(dialog) && host::CurrentHost().PollEvent(event));
  return true;
}

void RunUntilEnded(HWND dialog) {
  while (!HasEnded(dialog)) {
    PaintPending();
    if (HasEnded(dialog)) break;
    host::Event event;
    if (!host::CurrentHost().WaitEvent(event) || !DeliverWaitingEvents(dialog, event)) Cancel(dialog);
  }
}

}  // namespace
}  // namespace user

INT_PTR WINAPI DialogBoxParamA(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC dialogProc,
                               LPARAM initParam) {
  const HWND dialog = CreateDialogParamA(instance, templateName, owner, dialogProc, initParam);
  if (!dialog) {
    std::fprintf(stderr, "%s: cannot create the dialog: its template is missing or damaged\n",
                 program_invocation_short_name);
    return -1;
  }
  user::Window& record = *user::FindWindowRecord(dialog);
  if (!record.topLevel->ended) {
    if (!user::OpenHostWindow(record)) {
      DestroyWindow(dialog);
      return -1;
    }
    ShowWindow(dialog, SW_SHOWNORMAL);
    user::RunUntilEnded(dialog);
  }
  const user::Window* ended = user::FindWindowRecord(dialog);
  const INT_PTR result = ended ? ended->topLevel->result : IDCANCEL;
  DestroyWindow(dialog);
  return result;
}

BOOL WINAPI EndDialog(HWND dialog, INT_PTR result) {
  user::Window* record = user::FindWindowRecord(dialog);
  if (!record || !record->topLevel) return FALSE;
  record->topLevel->ended = true;
  record->topLevel->result = result;
  return TRUE;
}
