// The dialog's default behaviour. A dialog procedure returns 0 for what it does not handle; then
// the background is erased in the face colour, closing the window becomes IDCANCEL, and the rest
// goes to DefWindowProcA. The keyboard walks the WS_TABSTOP controls in template order and wraps.
#include "user/dialog_manager.h"

#include <vector>

#include "user/window_tree.h"

namespace user {
namespace {

// WM_KEYDOWN's lParam: a repeat count of 1, and bit 30 when the key was already down.
LPARAM KeyDownBits(bool repeat) { return repeat ? 0x40000001 : 1; }

// The control's own style decides, not its dialog's: the focus is placed before the dialog shows.
bool CanTakeFocus(HWND control) {
  const Window* record = FindWindowRecord(control);
  const DWORD style = record ? record->style : 0;
  return (style & WS_TABSTOP) && (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

std::vector<HWND> TabStops(HWND dialog) {
  std::vector<HWND> stops;
  if (const Window* record = FindWindowRecord(dialog)) {
    for (HWND child : record->children) {
      if (CanTakeFocus(child)) stops.push_back(child);
    }
  }
  return stops;
}

void MoveAmongTabStops(HWND dialog, bool backwards) {
  const std::vector<HWND> stops = TabStops(dialog);
  if (stops.empty()) return;
  const HWND focus = GetFocus();
  std::size_t at = stops.size();
  for (std::size_t i = 0; i < stops.size(); ++i) {
    if (stops[i] == focus) at = i;
  }
  std::size_t next;
  if (at == stops.size()) {
    next = backwards ? stops.size() - 1 : 0;
  } else {
    next = backwards ? (at + stops.size() - 1) % stops.size() : (at + 1) % stops.size();
  }
  FocusDialogControl(stops[next]);
}

void SendCommand(HWND dialog, int id, HWND control) {
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(control));
}

LRESULT DefaultDialogHandling(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* record = FindWindowRecord(dialog);
  if (!record) return 0;
  switch (message) {
    case WM_ERASEBKGND: {
      const RECT client = ClientRect(*record);
      FillRect(reinterpret_cast<HDC>(wParam), &client, GetSysColorBrush(COLOR_BTNFACE));
      return TRUE;
    }
    case WM_CLOSE:
      SendCommand(dialog, IDCANCEL, GetDlgItem(dialog, IDCANCEL));
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(record->topLevel ? record->topLevel->font : nullptr);
    case WM_NEXTDLGCTL:
      if (LOWORD(lParam)) {
        if (CanTakeFocus(reinterpret_cast<HWND>(wParam))) FocusDialogControl(reinterpret_cast<HWND>(wParam));
      } else {
        MoveAmongTabStops(dialog, wParam != 0);
      }
      return 0;
  }
  return DefWindowProcA(dialog, message, wParam, lParam);
}

}  // namespace

LRESULT CALLBACK DialogWindowProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  const Window* record = FindWindowRecord(dialog);
  const DLGPROC procedure = record ? record->dialogProc : nullptr;
  if (procedure) {
    const INT_PTR handled = procedure(dialog, message, wParam, lParam);
    if (handled) return handled;
  }
  return DefaultDialogHandling(dialog, message, wParam, lParam);
}

HWND FirstTabStop(HWND dialog) {
  const std::vector<HWND> stops = TabStops(dialog);
  return stops.empty() ? nullptr : stops.front();
}

void FocusDialogControl(HWND control) {
  SetFocus(control);
  if (SendMessageA(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessageA(control, EM_SETSEL, 0, -1);
}

void HandleDialogKeyDown(HWND dialog, const host::Event& event) {
  HWND focus = GetFocus();
  if (!IsWithin(focus, dialog)) focus = nullptr;
  const LRESULT wants = focus ? SendMessageA(focus, WM_GETDLGCODE, static_cast<WPARAM>(event.key), 0) : 0;
  switch (event.key) {
    case VK_TAB:
      if (wants & (DLGC_WANTTAB | DLGC_WANTALLKEYS)) break;
      MoveAmongTabStops(dialog, event.shift);
      return;
    case VK_ESCAPE:
      if (wants & DLGC_WANTALLKEYS) break;
      SendCommand(dialog, IDCANCEL, GetDlgItem(dialog, IDCANCEL));
      return;
    case VK_RETURN:
      if (wants & DLGC_WANTALLKEYS) break;
      if (wants & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
        SendCommand(dialog, GetDlgCtrlID(focus), focus);
      } else {
        SendCommand(dialog, IDOK, GetDlgItem(dialog, IDOK));
      }
      return;
  }
  if (focus) SendMessageA(focus, WM_KEYDOWN, static_cast<WPARAM>(event.key), KeyDownBits(event.repeat));
}

}  // namespace user
