// The BUTTON control as a push button: the classic raised 3-D face, drawn pushed in while the left
// button is held over it or Space is held, a dotted focus rectangle while it has the focus, and
// its text centred if it has one. It clicks (BN_CLICKED to the dialog) when the mouse button is
// released over it after being pressed on it, when Space is released, and on BM_CLICK.
#include <windows.h>

#include <string>

#include "user/control_support.h"
#include "user/controls.h"

namespace user {
namespace {

struct ButtonState {
  HFONT font = nullptr;
  bool pushed = false;    // drawn pushed in: BST_PUSHED
  bool focused = false;
  bool tracking = false;  // the left button went down on it and the mouse is captured
  bool spaceHeld = false;
};

void SetPushed(HWND window, ButtonState& state, bool pushed) {
  if (state.pushed == pushed) return;
  state.pushed = pushed;
  InvalidateRect(window, nullptr, FALSE);
}

// Nothing of the button's may be used after this: the dialog may destroy it in answer.
void Click(HWND window) { NotifyParent(window, BN_CLICKED); }

bool IsInside(HWND window, LPARAM point) {
  RECT client;
  GetClientRect(window, &client);
  return PtInRect(&client, POINT{GET_X_LPARAM(point), GET_Y_LPARAM(point)});
}

void StopTracking(ButtonState& state) {
  if (!state.tracking) return;
  state.tracking = false;  // first, because releasing the capture sends WM_CAPTURECHANGED
  ReleaseCapture();
}

void FillEdge(HDC dc, int left, int top, int right, int bottom, int color) {
  const RECT edge{left, top, right, bottom};
  FillRect(dc, &edge, GetSysColorBrush(color));
}

// Two 1-pixel frames: raised, light above and left and dark below and right; pushed, the reverse.
void DrawEdges(HDC dc, RECT box, bool pushed) {
  const int outerLight = pushed ? COLOR_3DDKSHADOW : COLOR_BTNHIGHLIGHT;
  const int outerDark = pushed ? COLOR_BTNHIGHLIGHT : COLOR_3DDKSHADOW;
  const int innerLight = pushed ? COLOR_BTNSHADOW : COLOR_3DLIGHT;
  const int innerDark = pushed ? COLOR_3DLIGHT : COLOR_BTNSHADOW;
  for (int ring = 0; ring < 2; ++ring) {
    const int light = ring == 0 ? outerLight : innerLight;
    const int dark = ring == 0 ? outerDark : innerDark;
    FillEdge(dc, box.left, box.bottom - 1, box.right, box.bottom, dark);
    FillEdge(dc, box.right - 1, box.top, box.right, box.bottom - 1, dark);
    FillEdge(dc, box.left, box.top, box.right - 1, box.top + 1, light);
    FillEdge(dc, box.left, box.top + 1, box.left + 1, box.bottom - 1, light);
    InflateRect(&box, -1, -1);
  }
}

void DrawLabel(HWND window, HDC dc, const ButtonState& state, RECT content) {
  std::string text(static_cast<std::size_t>(GetWindowTextLengthA(window)) + 1, '\0');
  text.resize(static_cast<std::size_t>(GetWindowTextA(window, text.data(), static_cast<int>(text.size()))));
  if (text.empty()) return;
  HGDIOBJ previousFont = state.font ? SelectObject(dc, state.font) : nullptr;
  SIZE size{};
  GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &size);
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  SetBkMode(dc, TRANSPARENT);
  const int x = content.left + (content.right - content.left - size.cx) / 2;
  const int y = content.top + (content.bottom - content.top - size.cy) / 2;
  TextOutA(dc, x, y, text.data(), static_cast<int>(text.size()));
  if (previousFont) SelectObject(dc, previousFont);
}

void Paint(HWND window, const ButtonState& state) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  RECT client;
  GetClientRect(window, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  DrawEdges(dc, client, state.pushed);
  RECT content = client;
  InflateRect(&content, -2, -2);
  if (state.pushed) OffsetRect(&content, 1, 1);
  IntersectClipRect(dc, client.left + 2, client.top + 2, client.right - 2, client.bottom - 2);
  DrawLabel(window, dc, state, content);
  if (state.focused) {
    RECT focus = client;
    InflateRect(&focus, -3, -3);
    DrawFocusRect(dc, &focus);
  }
  EndPaint(window, &paint);
}

void HandleMouse(HWND window, ButtonState& state, UINT message, LPARAM point) {
  switch (message) {
    case WM_LBUTTONDOWN:
      if (GetFocus() != window) SetFocus(window);
      SetCapture(window);
      state.tracking = true;
      SetPushed(window, state, true);
      break;
    case WM_MOUSEMOVE:
      if (state.tracking) SetPushed(window, state, IsInside(window, point));
      break;
    case WM_LBUTTONUP:
      if (!state.tracking) break;
      StopTracking(state);
      SetPushed(window, state, false);
      if (IsInside(window, point)) Click(window);
      break;
  }
}

void HandleSpace(HWND window, ButtonState& state, bool down, LPARAM keyData) {
  const bool repeat = (keyData & (1L << 30)) != 0;
  if (down && !repeat && !state.tracking) {
    state.spaceHeld = true;
    SetPushed(window, state, true);
  } else if (!down && state.spaceHeld) {
    state.spaceHeld = false;
    SetPushed(window, state, false);
    Click(window);
  }
}

void SetFocusState(HWND window, ButtonState& state, bool focused) {
  state.focused = focused;
  if (!focused) {
    StopTracking(state);
    state.spaceHeld = false;
    state.pushed = false;
  }
  InvalidateRect(window, nullptr, FALSE);
}

}  // namespace

LRESULT CALLBACK ButtonControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) {
    AttachControlState<ButtonState>(window);
    return 0;
  }
  ButtonState* state = ControlState<ButtonState>(window);
  if (state == nullptr) return DefWindowProcA(window, message, wParam, lParam);
  if (const auto handled = HandleFontAndTextMessage(window, state->font, message, wParam, lParam)) return *handled;
  switch (message) {
    case WM_DESTROY:
    case WM_NCDESTROY:
      StopTracking(*state);
      FreeControlState<ButtonState>(window);
      break;
    case WM_PAINT:
      Paint(window, *state);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      SetFocusState(window, *state, message == WM_SETFOCUS);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
      HandleMouse(window, *state, message == WM_LBUTTONDBLCLK ? WM_LBUTTONDOWN : message, lParam);
      return 0;
    case WM_CAPTURECHANGED:
      if (state->tracking) {
        state->tracking = false;
        SetPushed(window, *state, false);
      }
      return 0;
    case WM_KEYDOWN:
    case WM_KEYUP:
      if (wParam != VK_SPACE) break;
      HandleSpace(window, *state, message == WM_KEYDOWN, lParam);
      return 0;
    case BM_CLICK:
      Click(window);
      return 0;
    case BM_GETSTATE:
      return (state->pushed ? BST_PUSHED : 0) | (state->focused ? BST_FOCUS : 0);
    case BM_SETSTATE:
      SetPushed(window, *state, wParam != 0);
      return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace user
