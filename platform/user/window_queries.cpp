// What a window is and how long it lives: the calls that read or change a window's text,
// identity, place and stored values, that show and hide it, and DestroyWindow, which takes it and
// its children down. Reading and changing the text go through WM_GETTEXT and WM_SETTEXT, so a
// control that keeps its own text answers for it.
#include <windows.h>

#include <vector>

#include "user/host_window.h"
#include "user/input_state.h"
#include "user/painting.h"
#include "user/window_tree.h"

using user::FindWindowRecord;
using user::Window;

BOOL WINAPI DestroyWindow(HWND window) {
  if (!FindWindowRecord(window)) return FALSE;
  user::ForgetWindowInput(window);
  SendMessageA(window, WM_DESTROY, 0, 0);
  Window* record = FindWindowRecord(window);
  if (!record) return TRUE;
  const std::vector<HWND> children = record->children;
  for (HWND child : children) DestroyWindow(child);
  SendMessageA(window, WM_NCDESTROY, 0, 0);
  user::CloseWindowDCs(window);
  record = FindWindowRecord(window);
  if (!record) return TRUE;
  if (record->topLevel) {
    user::CloseHostWindow(*record);
    if (record->topLevel->font) DeleteObject(record->topLevel->font);
  }
  user::RemoveWindow(window);
  return TRUE;
}

// Showing a top-level window opens the host window for it; showing or hiding a control repaints
// where it is.
BOOL WINAPI ShowWindow(HWND window, int command) {
  Window* record = FindWindowRecord(window);
  if (!record) return FALSE;
  const BOOL wasVisible = (record->style & WS_VISIBLE) ? TRUE : FALSE;
  if (command == SW_HIDE) {
    record->style &= ~WS_VISIBLE;
    if (record->parent && wasVisible) InvalidateRect(record->parent, &record->rect, TRUE);
    return wasVisible;
  }
  if (record->topLevel && !user::OpenHostWindow(*record)) return wasVisible;
  record->style |= WS_VISIBLE;
  if (record->topLevel) record->topLevel->minimized = command == SW_MINIMIZE;
  if (!wasVisible) InvalidateRect(window, nullptr, TRUE);
  return wasVisible;
}

int WINAPI GetWindowTextA(HWND window, LPSTR text, int maxCount) {
  if (!FindWindowRecord(window)) {
    if (text && maxCount > 0) text[0] = '\0';
    return 0;
  }
  return static_cast<int>(SendMessageA(window, WM_GETTEXT, static_cast<WPARAM>(maxCount > 0 ? maxCount : 0),
                                       reinterpret_cast<LPARAM>(text)));
}

int WINAPI GetWindowTextLengthA(HWND window) { return static_cast<int>(SendMessageA(window, WM_GETTEXTLENGTH, 0, 0)); }

BOOL WINAPI SetWindowTextA(HWND window, LPCSTR text) {
  if (!FindWindowRecord(window)) return FALSE;
  return SendMessageA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
}

HWND WINAPI GetDlgItem(HWND dialog, int id) {
  Window* record = FindWindowRecord(dialog);
  if (!record) return nullptr;
  for (HWND child : record->children) {
    if (FindWindowRecord(child)->id == id) return child;
  }
  return nullptr;
}

UINT WINAPI GetDlgItemTextA(HWND dialog, int id, LPSTR text, int maxCount) {
  return static_cast<UINT>(GetWindowTextA(GetDlgItem(dialog, id), text, maxCount));
}

BOOL WINAPI SetDlgItemTextA(HWND dialog, int id, LPCSTR text) { return SetWindowTextA(GetDlgItem(dialog, id), text); }

int WINAPI GetDlgCtrlID(HWND window) {
  Window* record = FindWindowRecord(window);
  return record && record->parent ? record->id : 0;
}

HWND WINAPI GetParent(HWND window) {
  Window* record = FindWindowRecord(window);
  return record ? record->parent : nullptr;
}

BOOL WINAPI IsWindow(HWND window) { return FindWindowRecord(window) ? TRUE : FALSE; }

BOOL WINAPI GetClientRect(HWND window, LPRECT rect) {
  Window* record = FindWindowRecord(window);
  if (!record || !rect) return FALSE;
  *rect = user::ClientRect(*record);
  return TRUE;
}

// The layer draws no frame of its own (the host's window has the caption), so a window's rectangle
// is its client area, on the screen.
BOOL WINAPI GetWindowRect(HWND window, LPRECT rect) {
  Window* record = FindWindowRecord(window);
  if (!record || !rect) return FALSE;
  const Window& topLevel = user::TopLevelOf(*record);
  const POINT origin = user::FrameOrigin(*record);
  *rect = RECT{topLevel.rect.left + origin.x, topLevel.rect.top + origin.y,
               topLevel.rect.left + origin.x + user::ClientWidth(*record),
               topLevel.rect.top + origin.y + user::ClientHeight(*record)};
  return TRUE;
}

LONG_PTR WINAPI GetWindowLongPtrA(HWND window, int index) {
  Window* record = FindWindowRecord(window);
  if (!record) return 0;
  switch (index) {
    case GWL_STYLE:
      return static_cast<LONG_PTR>(record->style);
    case GWL_ID:
      return record->id;
    case GWLP_USERDATA:
      return record->userData;
  }
  return 0;
}

LONG WINAPI GetWindowLongA(HWND window, int index) { return static_cast<LONG>(GetWindowLongPtrA(window, index)); }

LONG_PTR WINAPI SetWindowLongPtrA(HWND window, int index, LONG_PTR value) {
  Window* record = FindWindowRecord(window);
  if (!record) return 0;
  const LONG_PTR previous = GetWindowLongPtrA(window, index);
  switch (index) {
    case GWL_STYLE:
      record->style = static_cast<DWORD>(value);
      break;
    case GWL_ID:
      record->id = static_cast<int>(value);
      break;
    case GWLP_USERDATA:
      record->userData = value;
      break;
    default:
      return 0;
  }
  return previous;
}
