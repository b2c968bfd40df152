// Sending and posting messages, the default window procedure, and the calls that read or change a
// window's text, identity, place and stored values. SendMessageA calls the procedure at once, so
// messages nest: a paint may run inside a command handler.
#include <algorithm>
#include <cstring>
#include <deque>

#include "user/window_messages.h"
#include "user/window_tree.h"

namespace user {
namespace {

struct PostedMessage {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

std::deque<PostedMessage>& PostedQueue() {
  static std::deque<PostedMessage> queue;
  return queue;
}

LRESULT CopyText(const std::string& text, WPARAM capacity, LPARAM buffer) {
  auto* destination = reinterpret_cast<char*>(buffer);
  if (!destination || capacity == 0) return 0;
  const std::size_t count = std::min<std::size_t>(text.size(), capacity - 1);
  std::memcpy(destination, text.data(), count);
  destination[count] = '\0';
  return static_cast<LRESULT>(count);
}

// The colours that a control paints with unless its dialog chooses others.
LRESULT DefaultControlColors(HDC dc, int textColorIndex, int backgroundIndex) {
  SetTextColor(dc, GetSysColor(textColorIndex));
  SetBkColor(dc, GetSysColor(backgroundIndex));
  return reinterpret_cast<LRESULT>(GetSysColorBrush(backgroundIndex));
}

}  // namespace

void DispatchPostedMessages() {
  std::deque<PostedMessage>& queue = PostedQueue();
  while (!queue.empty()) {
    const PostedMessage posted = queue.front();
    queue.pop_front();
    SendMessageA(posted.window, posted.message, posted.wParam, posted.lParam);
  }
}

}  // namespace user

using user::FindWindowRecord;
using user::Window;

LRESULT WINAPI SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* record = FindWindowRecord(window);
  if (!record || !record->windowProc) return 0;
  const WNDPROC procedure = record->windowProc;
  return procedure(window, message, wParam, lParam);
}

BOOL WINAPI PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!FindWindowRecord(window)) return FALSE;
  user::PostedQueue().push_back({window, message, wParam, lParam});
  return TRUE;
}

LRESULT WINAPI DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* record = FindWindowRecord(window);
  if (!record) return 0;
  switch (message) {
    case WM_SETTEXT:
      record->text = lParam ? reinterpret_cast<const char*>(lParam) : "";
      return TRUE;
    case WM_GETTEXT:
      return user::CopyText(record->text, wParam, lParam);
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(record->text.size());
    case WM_PAINT: {
      PAINTSTRUCT paint;
      BeginPaint(window, &paint);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_CLOSE:
      DestroyWindow(window);
      return 0;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
      return user::DefaultControlColors(reinterpret_cast<HDC>(wParam), COLOR_WINDOWTEXT, COLOR_BTNFACE);
    case WM_CTLCOLOREDIT:
      return user::DefaultControlColors(reinterpret_cast<HDC>(wParam), COLOR_WINDOWTEXT, COLOR_WINDOW);
  }
  return 0;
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
