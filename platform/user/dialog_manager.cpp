// The dialog's default behaviour. A dialog procedure returns 0 for what it does not handle; then
// the background is erased in the face colour, closing the window becomes IDCANCEL, and the rest
// goes to DefWindowProcA. The keyboard walks the WS_TABSTOP controls in template order and wraps;
// the arrow keys walk the controls of the focused control's group, unless it wants them itself.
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

bool IsVisibleAndEnabled(HWND control) {
  const Window* record = FindWindowRecord(control);
  return record && (record->style & WS_VISIBLE) && !(record->style & WS_DISABLED);
}

// A group is a control with WS_GROUP and the controls after it, in template order, up to the next
// one with WS_GROUP. The next control of `control`'s group, forwards or backwards and wrapping
// within the group, that is visible and enabled, whatever its tab stop; `control` itself when
// there is none.
HWND NextInGroup(HWND dialog, HWND control, bool backwards) {
  const Window* record = FindWindowRecord(dialog);
  if (!record) return control;
  const std::vector<HWND>& children = record->children;
  std::size_t at = 0;
  while (at < children.size() && children[at] != control) ++at;
  if (at == children.size()) return control;
  const auto startsGroup = [&](std::size_t i) { return (FindWindowRecord(children[i])->style & WS_GROUP) != 0; };
  std::size_t first = at;
  while (first > 0 && !startsGroup(first)) --first;
  std::size_t last = at;
  while (last + 1 < children.size() && !startsGroup(last + 1)) ++last;
  const std::size_t size = last - first + 1;
  for (std::size_t step = 1; step < size; ++step) {
    const std::size_t offset = backwards ? (at - first + size - step) % size : (at - first + step) % size;
    if (IsVisibleAndEnabled(children[first + offset])) return children[first + offset];
  }
  return control;
}

bool IsArrowKey(int key) { return key == VK_LEFT || key == VK_UP || key == VK_RIGHT || key == VK_DOWN; }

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
  // A push button has no use for the arrows; an edit box keeps them for its caret.
  if (focus && IsArrowKey(event.key) && !(wants & (DLGC_WANTARROWS | DLGC_WANTALLKEYS))) {
    const HWND next = NextInGroup(dialog, focus, event.key == VK_LEFT || event.key == VK_UP);
    if (next != focus) FocusDialogControl(next);
    return;
  }
  if (focus) SendMessageA(focus, WM_KEYDOWN, static_cast<WPARAM>(event.key), KeyDownBits(event.repeat));
}

}  // namespace user
