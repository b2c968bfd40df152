// A small dialog procedure for the window manager's tests: it records the commands and paints it
// receives, paints the whole client area in one colour when asked to, and can end the dialog on
// IDCANCEL with a chosen value. The program's own procedure is tested elsewhere.
#pragma once

#include <windows.h>

#include <vector>

namespace recording {

struct Log {
  std::vector<int> commands;  // the id of each WM_COMMAND from a button or the dialog manager
  int paints = 0;
  RECT lastPaintRect{};
  bool paintHandled = true;                // false: WM_PAINT is left to the dialog manager
  COLORREF paintColor = RGB(10, 20, 30);  // the colour a handled paint fills the client area with
  bool focusOnInit = true;                 // what WM_INITDIALOG returns
  bool endOnCancel = false;
  INT_PTR endValue = 0;
  HWND dialog = nullptr;  // the handle of the last WM_INITDIALOG
  int destroyed = 0;      // WM_DESTROY messages seen by the dialog procedure
};

inline Log& log() {
  static Log state;
  return state;
}

inline void Reset() { log() = Log{}; }

inline void FillClient(HWND dialog, HDC dc, COLORREF color) {
  RECT client;
  GetClientRect(dialog, &client);
  HBRUSH brush = CreateSolidBrush(color);
  FillRect(dc, &client, brush);
  DeleteObject(brush);
}

inline INT_PTR CALLBACK Proc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  Log& state = log();
  switch (message) {
    case WM_INITDIALOG:
      state.dialog = dialog;
      return state.focusOnInit ? TRUE : FALSE;
    case WM_COMMAND:
      if (HIWORD(wParam) != BN_CLICKED) return 0;  // an edit box's notification
      state.commands.push_back(LOWORD(wParam));
      if (LOWORD(wParam) == IDCANCEL && state.endOnCancel) EndDialog(dialog, state.endValue);
      return 0;
    case WM_PAINT: {
      ++state.paints;
      if (!state.paintHandled) return 0;
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(dialog, &paint);
      state.lastPaintRect = paint.rcPaint;
      FillClient(dialog, dc, state.paintColor);
      EndPaint(dialog, &paint);
      return 0;
    }
    case WM_DESTROY:
      ++state.destroyed;
      return 0;
  }
  return 0;
}

}  // namespace recording
