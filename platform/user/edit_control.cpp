// The EDIT control: one line of Windows-1252 text in a white box with a 1-pixel border, a caret,
// a selection made with the mouse or Shift and the keys, words (Ctrl with the arrows, Ctrl+Delete,
// a double click), one step of undo (Ctrl+Z), the clipboard, and horizontal scrolling that keeps
// the caret in view. The text and its editing live in EditBuffer and the drawing of the line in
// edit_paint; this file turns messages into buffer operations, tells the dialog of each change of
// text with EN_CHANGE, and paints the box around the line.
#include <windows.h>

#include <algorithm>
#include <string>

#include "host/host.h"
#include "text/cp1252.h"
#include "user/control_support.h"
#include "user/controls.h"
#include "user/edit_buffer.h"
#include "user/edit_paint.h"
#include "user/popup_menu.h"
#include "user/window_messages.h"

namespace user {
namespace {

constexpr int kTextInset = 2;  // pixels between the border and the text, left and right

struct EditState {
  EditBuffer buffer;
  HFONT font = nullptr;
  bool focused = false;
  bool dragging = false;
  bool widthsKnown = false;
  CharWidths widths{};
};

int BorderWidth(HWND window) { return (GetWindowLongA(window, GWL_STYLE) & WS_BORDER) ? 1 : 0; }

// The part of the client area that shows text: inside the border, less the inset at each side.
RECT TextArea(HWND window) {
  RECT area;
  GetClientRect(window, &area);
  const int border = BorderWidth(window);
  InflateRect(&area, -(border + kTextInset), -border);
  return area;
}

void MeasureFont(HDC dc, EditState& state) {
  for (int byte = 0; byte < 256; ++byte) {
    const char c = static_cast<char>(byte);
    SIZE size{};
    GetTextExtentPoint32A(dc, &c, 1, &size);
    // A byte that the font draws as nothing still counts a pixel, so that a long run of them
    // cannot make scrolling walk the whole text.
    state.widths[byte] = std::max<LONG>(size.cx, 1);
  }
  state.widthsKnown = true;
}

// The font's widths are measured once per font, on a DC of the window itself.
void EnsureWidths(HWND window, EditState& state) {
  if (state.widthsKnown) return;
  HDC dc = GetDC(window);
  HGDIOBJ previous = state.font ? SelectObject(dc, state.font) : nullptr;
  MeasureFont(dc, state);
  if (previous) SelectObject(dc, previous);
  ReleaseDC(window, dc);
}

// After any change of caret, selection or text: scroll the caret into view, repaint, and tell the
// dialog when the text changed. The notification comes last, because the dialog may do anything
// in answer to it.
void AfterChange(HWND window, EditState& state, bool textChanged) {
  // The caret of an empty box needs no widths to be placed; the paint and a click measure them
  // when they first need them, so that making the dialog's empty boxes waits for no font.
  if (!state.buffer.Text().empty()) EnsureWidths(window, state);
  const RECT area = TextArea(window);
  state.buffer.KeepCaretVisible(state.widths, area.right - area.left);
  InvalidateRect(window, nullptr, FALSE);
  if (textChanged) NotifyParent(window, EN_CHANGE);
}

void Copy(const EditState& state) {
  if (state.buffer.HasSelection()) {
    host::CurrentHost().SetClipboardTextUtf8(text::Utf8FromCp1252(state.buffer.SelectedText()));
  }
}

bool Cut(EditState& state) {
  if (!state.buffer.HasSelection()) return false;
  Copy(state);
  return state.buffer.DeleteForward();
}

// Pastes the clipboard's first line; a character outside Windows-1252 arrives as '?'. The text
// ends at a zero byte, as clipboard text does everywhere, so the box never holds one.
bool Paste(EditState& state) {
  std::string clip = host::CurrentHost().ClipboardTextUtf8();
  clip.resize(std::min(clip.size(), clip.find_first_of(std::string_view("\r\n\0", 3))));
  if (clip.empty()) return false;
  return state.buffer.ReplaceSelection(text::Cp1252FromUtf8(clip));
}

bool IsHeld(int virtualKey) { return GetKeyState(virtualKey) < 0; }

// Returns whether the text changed; `handled` tells whether the key meant anything here.
bool HandleKey(EditState& state, WPARAM key, bool& handled) {
  const bool shift = IsHeld(VK_SHIFT);
  const bool control = IsHeld(VK_CONTROL);
  EditBuffer& buffer = state.buffer;
  handled = true;
  switch (key) {
    case VK_LEFT:
      buffer.MoveCaret(control ? CaretMotion::WordLeft : CaretMotion::Left, shift);
      return false;
    case VK_RIGHT:
      buffer.MoveCaret(control ? CaretMotion::WordRight : CaretMotion::Right, shift);
      return false;
    case VK_UP:
      buffer.MoveCaret(CaretMotion::Left, shift);
      return false;
    case VK_DOWN:
      buffer.MoveCaret(CaretMotion::Right, shift);
      return false;
    case VK_HOME:
      buffer.MoveCaret(CaretMotion::Home, shift);
      return false;
    case VK_END:
      buffer.MoveCaret(CaretMotion::End, shift);
      return false;
    case VK_BACK:
      // Ctrl+Backspace deletes nothing in the system's boxes; pupils who try it lose no text.
      return !control && buffer.DeleteBackward();
    case VK_DELETE:
      if (shift) return Cut(state);
      return control ? buffer.DeleteToEnd() : buffer.DeleteForward();
    case VK_INSERT:
      if (shift) return Paste(state);
      if (control) Copy(state);
      return false;
  }
  handled = control;
  if (!control) return false;
  switch (key) {
    case 'A':
      buffer.SelectAll();
      return false;
    case 'C':
      Copy(state);
      return false;
    case 'X':
      return Cut(state);
    case 'V':
      return Paste(state);
    case 'Z':
      return buffer.Undo();
  }
  handled = false;
  return false;
}

// A typed character: a Windows-1252 byte, or a Unicode character above 0xFF, which the code page
// may not hold ('?' then). Control characters are the keys' business, not text.
bool HandleChar(EditState& state, WPARAM character) {
  const unsigned char byte = character > 0xFF ? text::Cp1252FromUnicode(static_cast<char32_t>(character))
                                               : static_cast<unsigned char>(character);
  if (byte < 0x20 || byte == 0x7F) return false;
  const char typed = static_cast<char>(byte);
  return state.buffer.ReplaceSelection(std::string_view(&typed, 1));
}

std::size_t PositionUnder(HWND window, EditState& state, LPARAM lParam) {
  EnsureWidths(window, state);
  return state.buffer.PositionAt(GET_X_LPARAM(lParam) - TextArea(window).left, state.widths);
}

// A double click selects the word under the pointer; it starts no drag.
void HandleDoubleClick(HWND window, EditState& state, LPARAM lParam) {
  if (GetFocus() != window) SetFocus(window);
  state.buffer.SelectWordAt(PositionUnder(window, state, lParam));
  AfterChange(window, state, false);
}

void HandleMouse(HWND window, EditState& state, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_LBUTTONDOWN) {
    if (GetFocus() != window) SetFocus(window);
    SetCapture(window);
    state.dragging = true;
  } else if (!state.dragging) {
    return;
  }
  const std::size_t position = PositionUnder(window, state, lParam);
  const bool extend = message != WM_LBUTTONDOWN || (wParam & MK_SHIFT);
  const std::size_t anchor = extend ? state.buffer.Anchor() : position;
  state.buffer.Select(static_cast<long>(anchor), static_cast<long>(position));
  if (message == WM_LBUTTONUP) {
    state.dragging = false;
    ReleaseCapture();
  }
  AfterChange(window, state, false);
}

// The text that the window manager kept from the window's creation, if any.
void TakeInitialText(HWND window, EditState& state) {
  const LRESULT length = DefWindowProcA(window, WM_GETTEXTLENGTH, 0, 0);
  if (length <= 0) return;
  std::string initial(static_cast<std::size_t>(length) + 1, '\0');
  initial.resize(static_cast<std::size_t>(DefWindowProcA(window, WM_GETTEXT, initial.size(),
                                                         reinterpret_cast<LPARAM>(initial.data()))));
  state.buffer.SetText(initial);
}

LRESULT GetSelection(const EditBuffer& buffer, WPARAM startOut, LPARAM endOut) {
  const std::size_t start = buffer.SelectionStart();
  const std::size_t end = buffer.SelectionEnd();
  if (startOut) *reinterpret_cast<DWORD*>(startOut) = static_cast<DWORD>(start);
  if (endOut) *reinterpret_cast<DWORD*>(endOut) = static_cast<DWORD>(end);
  if (end > 0xFFFF) return -1;  // the packed answer has 16 bits a position
  return MAKELONG(start, end);
}

void Paint(HWND window, EditState& state) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  RECT client;
  GetClientRect(window, &client);
  if (BorderWidth(window)) {
    FrameRect(dc, &client, GetSysColorBrush(COLOR_WINDOWTEXT));
    InflateRect(&client, -1, -1);
  }
  FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
  IntersectClipRect(dc, client.left, client.top, client.right, client.bottom);
  HGDIOBJ previousFont = state.font ? SelectObject(dc, state.font) : nullptr;
  EnsureWidths(window, state);
  PaintEditText(dc, state.buffer, state.widths, TextArea(window), state.focused);
  if (previousFont) SelectObject(dc, previousFont);
  EndPaint(window, &paint);
}

// The box's context menu, in the words of the system's Spanish boxes. Each item's id is the
// message that does its work, and an item is greyed when that message would do nothing.
void OpenContextMenu(HWND window, const EditState& state, LPARAM screenPoint) {
  if (GetFocus() != window) SetFocus(window);
  const EditBuffer& buffer = state.buffer;
  const bool selected = buffer.HasSelection();
  const bool allSelected = buffer.SelectionStart() == 0 && buffer.SelectionEnd() == buffer.Text().size();
  const PopupMenuItem items[] = {
      {WM_UNDO, "&Deshacer", buffer.CanUndo()},
      {},
      {WM_CUT, "Cor&tar", selected},
      {WM_COPY, "&Copiar", selected},
      {WM_PASTE, "&Pegar", host::CurrentHost().ClipboardMayHaveText()},
      {WM_CLEAR, "&Eliminar", selected},
      {},
      {EM_SETSEL, "Seleccionar &todo", !allSelected},
  };
  POINT at{GET_X_LPARAM(screenPoint), GET_Y_LPARAM(screenPoint)};
  if (screenPoint == -1) {  // asked for from the keyboard: the menu opens over the box's middle
    RECT place;
    GetWindowRect(window, &place);
    at = POINT{(place.left + place.right) / 2, (place.top + place.bottom) / 2};
  }
  OpenPopupMenu(window, at, items, state.font);
}

bool IsContextMenuItem(WORD id) {
  return id == WM_UNDO || id == WM_CUT || id == WM_COPY || id == WM_PASTE || id == WM_CLEAR || id == EM_SETSEL;
}

// The application key and Shift+F10 ask for the context menu from the keyboard.
bool AsksForContextMenu(WPARAM key) { return key == VK_APPS || (key == VK_F10 && IsHeld(VK_SHIFT)); }

void SetFocusState(HWND window, EditState& state, bool focused) {
  state.focused = focused;
  if (!focused && state.dragging) {
    state.dragging = false;
    ReleaseCapture();
  }
  InvalidateRect(window, nullptr, FALSE);
  NotifyParent(window, focused ? EN_SETFOCUS : EN_KILLFOCUS);
}

}  // namespace

LRESULT CALLBACK EditControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) {
    TakeInitialText(window, AttachControlState<EditState>(window));
    return 0;
  }
  EditState* state = ControlState<EditState>(window);
  if (state == nullptr) return DefWindowProcA(window, message, wParam, lParam);
  switch (message) {
    case WM_DESTROY:
    case WM_NCDESTROY:
      if (GetCapture() == window) ReleaseCapture();
      FreeControlState<EditState>(window);
      break;
    case WM_PAINT:
      Paint(window, *state);
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the paint covers every pixel
    case WM_SETFONT:
      state->font = reinterpret_cast<HFONT>(wParam);
      state->widthsKnown = false;
      AfterChange(window, *state, false);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(state->font);
    case WM_SETTEXT:
      state->buffer.SetText(lParam ? reinterpret_cast<LPCSTR>(lParam) : "");
      AfterChange(window, *state, true);
      return TRUE;
    case WM_GETTEXT:
      return CopyText(state->buffer.Text(), wParam, lParam);
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(state->buffer.Text().size());
    case WM_GETDLGCODE:
      return DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_HASSETSEL;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      SetFocusState(window, *state, message == WM_SETFOCUS);
      return 0;
    case WM_KEYDOWN: {
      if (AsksForContextMenu(wParam)) {
        SendMessageA(window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window), -1);
        return 0;
      }
      bool handled = false;
      const bool changed = HandleKey(*state, wParam, handled);
      if (handled) AfterChange(window, *state, changed);
      return 0;
    }
    case WM_CHAR:
      if (HandleChar(*state, wParam)) AfterChange(window, *state, true);
      return 0;
    case WM_LBUTTONDBLCLK:
      HandleDoubleClick(window, *state, lParam);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
      HandleMouse(window, *state, message, wParam, lParam);
      return 0;
    case WM_CAPTURECHANGED:
      state->dragging = false;
      return 0;
    case WM_CONTEXTMENU:
      OpenContextMenu(window, *state, lParam);
      return 0;
    case WM_COMMAND:
      if (lParam == 0 && IsContextMenuItem(LOWORD(wParam))) {
        SendMessageA(window, LOWORD(wParam), 0, LOWORD(wParam) == EM_SETSEL ? -1 : 0);
      }
      return 0;
    case EM_GETSEL:
      return GetSelection(state->buffer, wParam, lParam);
    case EM_SETSEL:
      state->buffer.Select(static_cast<int>(wParam), static_cast<int>(lParam));
      AfterChange(window, *state, false);
      return 0;
    case EM_REPLACESEL:
      if (lParam && state->buffer.ReplaceSelection(reinterpret_cast<LPCSTR>(lParam))) AfterChange(window, *state, true);
      return 0;
    case EM_SETLIMITTEXT:
      state->buffer.SetLimit(wParam == 0 ? EditBuffer::kLargestLimit
                                         : std::min<std::size_t>(wParam, EditBuffer::kLargestLimit));
      return 0;
    case EM_GETLIMITTEXT:
      return static_cast<LRESULT>(state->buffer.Limit());
    case EM_CANUNDO:
      return state->buffer.CanUndo() ? TRUE : FALSE;
    case EM_EMPTYUNDOBUFFER:
      state->buffer.ForgetUndo();
      return 0;
    case EM_UNDO:
    case WM_UNDO:
      if (state->buffer.Undo()) AfterChange(window, *state, true);
      return TRUE;
    case WM_COPY:
      Copy(*state);
      return 0;
    case WM_CUT:
    case WM_PASTE:
    case WM_CLEAR: {
      const bool changed = message == WM_CUT ? Cut(*state)
                           : message == WM_PASTE ? Paste(*state)
                                                 : state->buffer.HasSelection() && state->buffer.DeleteForward();
      if (changed) AfterChange(window, *state, true);
      return 0;
    }
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace user
