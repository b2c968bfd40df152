// The STATIC control: its text on one line, left-aligned from the top-left corner, black on the
// dialog's face colour, in the dialog's font. It never takes the focus; the window manager keeps
// its text, and it repaints when the text changes.
#include <windows.h>

#include <string>

#include "user/control_support.h"
#include "user/controls.h"
#include "user/window_tree.h"

namespace user {
namespace {

struct StaticState {
  HFONT font = nullptr;
};

// The text is the window's own, read where the window manager keeps it rather than asked for with
// WM_GETTEXT, as the system's label reads it. The client area is filled in the face colour along
// with the text, so that the text's cells are painted once, not filled and then painted over.
void Paint(HWND window, const StaticState& state) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  const Window* record = FindWindowRecord(window);
  const RECT client = ClientRect(*record);
  const std::string& text = record->text;
  if (text.empty()) {
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  } else {
    HGDIOBJ previousFont = state.font ? SelectObject(dc, state.font) : nullptr;
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    SetBkMode(dc, OPAQUE);
    ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &client, text.data(), static_cast<UINT>(text.size()), nullptr);
    if (previousFont) SelectObject(dc, previousFont);
  }
  EndPaint(window, &paint);
}

}  // namespace

LRESULT CALLBACK StaticControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) {
    AttachControlState<StaticState>(window);
    return 0;
  }
  StaticState* state = ControlState<StaticState>(window);
  if (state == nullptr) return DefWindowProcA(window, message, wParam, lParam);
  if (const auto handled = HandleFontAndTextMessage(window, state->font, message, wParam, lParam)) return *handled;
  switch (message) {
    case WM_DESTROY:
    case WM_NCDESTROY:
      FreeControlState<StaticState>(window);
      break;
    case WM_PAINT:
      Paint(window, *state);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_STATIC;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace user
