// Sending and posting messages, and the default window procedure. SendMessageA calls the procedure
// at once, so messages nest: a paint may run inside a command handler.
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

// The colours that a control paints with unless its dialog chooses others.
LRESULT DefaultControlColors(HDC dc, int textColorIndex, int backgroundIndex) {
  SetTextColor(dc, GetSysColor(textColorIndex));
  SetBkColor(dc, GetSysColor(backgroundIndex));
  return reinterpret_cast<LRESULT>(GetSysColorBrush(backgroundIndex));
}

}  // namespace

LRESULT CopyText(std::string_view text, WPARAM capacity, LPARAM buffer) {
  auto* destination = reinterpret_cast<char*>(buffer);
  if (!destination || capacity == 0) return 0;
  const std::size_t count = std::min<std::size_t>(text.size(), capacity - 1);
  std::memcpy(destination, text.data(), count);
  destination[count] = '\0';
  return static_cast<LRESULT>(count);
}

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
    case WM_RBUTTONUP: {
      // Releasing the right button asks for the window's context menu, at the pointer's place
      // on the screen.
      RECT place;
      GetWindowRect(window, &place);
      SendMessageA(window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window),
                   MAKELPARAM(place.left + GET_X_LPARAM(lParam), place.top + GET_Y_LPARAM(lParam)));
      return 0;
    }
    case WM_CONTEXTMENU:
      // A window with no menu of its own passes the request on to its parent.
      return record->parent ? SendMessageA(record->parent, WM_CONTEXTMENU, wParam, lParam) : 0;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
      return user::DefaultControlColors(reinterpret_cast<HDC>(wParam), COLOR_WINDOWTEXT, COLOR_BTNFACE);
    case WM_CTLCOLOREDIT:
      return user::DefaultControlColors(reinterpret_cast<HDC>(wParam), COLOR_WINDOWTEXT, COLOR_WINDOW);
  }
  return 0;
}

