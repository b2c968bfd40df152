// How the exe's accessibility and F2 get hold of the program's dialog without a line of the
// program's code: before WinMain runs, a hook of the thread's window creation (WH_CBT) subclasses
// the dialog and each of its controls as the system creates them, and a hook of the thread's
// message retrieval (WH_GETMESSAGE) sees F2 wherever the focus is in the dialog. A subclassed window
// answers WM_GETOBJECT for its client object and passes every other message on unchanged; nothing
// else of what the program sees changes, and what it draws changes only in the system's
// high-contrast mode (shown_colours.h). COM is started only when a client first asks.
#include <windows.h>
#include <oleacc.h>

#include "win32/accessible_server.h"
#include "win32/curve_sound_player.h"
#include "win32/drawn_text_record.h"
#include "win32/exe_tree.h"
#include "win32/shown_colours.h"

namespace win32 {
namespace {

constexpr char kOriginalProc[] = "grafexp.original";

HWND g_dialog = nullptr;
HHOOK g_creationHook = nullptr;
HHOOK g_messageHook = nullptr;

WNDPROC OriginalProc(HWND window) { return reinterpret_cast<WNDPROC>(GetPropA(window, kOriginalProc)); }

bool AsksForClientObject(UINT message, LPARAM lParam) {
  return message == WM_GETOBJECT && static_cast<DWORD>(lParam) == static_cast<DWORD>(OBJID_CLIENT);
}

LRESULT ForgetOnDestroy(HWND window, WNDPROC original, UINT message, WPARAM wParam, LPARAM lParam) {
  SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
  RemovePropA(window, kOriginalProc);
  return CallWindowProcA(original, window, message, wParam, lParam);
}

LRESULT CALLBACK ControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WNDPROC original = OriginalProc(window);
  if (MayChangeTree(message)) MarkTreeStale();
  if (message == WM_NCDESTROY) return ForgetOnDestroy(window, original, message, wParam, lParam);
  if (AsksForClientObject(message, lParam)) {
    if (LRESULT answer = AnswerControlObject(window, wParam)) return answer;
  }
  return CallWindowProcA(original, window, message, wParam, lParam);
}

LRESULT CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WNDPROC original = OriginalProc(window);
  if (MayChangeTree(message)) MarkTreeStale();
  switch (message) {
    case WM_NCDESTROY:
      g_dialog = nullptr;
      DialogClosing(window);
      return ForgetOnDestroy(window, original, message, wParam, lParam);
    case WM_GETOBJECT:
      if (AsksForClientObject(message, lParam)) {
        if (LRESULT answer = AnswerDialogObject(window, wParam)) return answer;
      }
      break;
    // The system's edit control raises no value event of its own under every system; the box's
    // change reaches the dialog as EN_CHANGE, and a screen reader learns of it from the box.
    case WM_COMMAND:
      if (HIWORD(wParam) == EN_CHANGE && lParam) {
        NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, reinterpret_cast<HWND>(lParam), OBJID_CLIENT, CHILDID_SELF);
      }
      break;
    // The high-contrast mode or the system's colours may have changed: the picture follows them.
    case WM_SETTINGCHANGE:
    case WM_SYSCOLORCHANGE:
      if (FollowSystemContrast()) RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
      break;
    case WM_PAINT: {
      RECT repainted;
      if (!GetUpdateRect(window, &repainted, FALSE)) GetClientRect(window, &repainted);
      StartDrawnTextRecord(repainted);
      const LRESULT result = CallWindowProcA(original, window, message, wParam, lParam);
      EndDrawnTextRecord();
      DialogPainted(window);
      return result;
    }
  }
  return CallWindowProcA(original, window, message, wParam, lParam);
}

void Subclass(HWND window, WNDPROC replacement) {
  const LONG_PTR original = GetWindowLongPtrA(window, GWLP_WNDPROC);
  SetPropA(window, kOriginalProc, reinterpret_cast<HANDLE>(original));
  SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(replacement));
}

bool IsDialogClass(HWND window) {
  char name[16];
  return GetClassNameA(window, name, sizeof name) > 0 && lstrcmpA(name, "#32770") == 0;
}

// The first top-level dialog of the thread is the program's; its controls are created next, as
// its children.
LRESULT CALLBACK CreationHook(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_CREATEWND) {
    HWND window = reinterpret_cast<HWND>(wParam);
    HWND parent = reinterpret_cast<CBT_CREATEWNDA*>(lParam)->lpcs->hwndParent;
    if (!g_dialog && !parent && IsDialogClass(window)) {
      g_dialog = window;
      Subclass(window, DialogProc);
    } else if (g_dialog && parent == g_dialog) {
      Subclass(window, ControlProc);
    }
  }
  return CallNextHookEx(g_creationHook, code, wParam, lParam);
}

// F2 pressed (not held) anywhere in the dialog plays the curves.
LRESULT CALLBACK MessageHook(int code, WPARAM wParam, LPARAM lParam) {
  const MSG* msg = reinterpret_cast<const MSG*>(lParam);
  if (code == HC_ACTION && wParam == PM_REMOVE && msg->message == WM_KEYDOWN && msg->wParam == VK_F2 &&
      !(msg->lParam & 0x40000000) && g_dialog && GetAncestor(msg->hwnd, GA_ROOT) == g_dialog) {
    PlayCurveSound(g_dialog);
  }
  return CallNextHookEx(g_messageHook, code, wParam, lParam);
}

struct Attachment {
  Attachment() {
    StartRecordingDrawnText();
    StartDrawingInShownColours();
    const DWORD thread = GetCurrentThreadId();
    g_creationHook = SetWindowsHookExA(WH_CBT, CreationHook, nullptr, thread);
    g_messageHook = SetWindowsHookExA(WH_GETMESSAGE, MessageHook, nullptr, thread);
  }
  ~Attachment() {
    if (g_messageHook) UnhookWindowsHookEx(g_messageHook);
    if (g_creationHook) UnhookWindowsHookEx(g_creationHook);
  }
};

const Attachment g_attachment;

}  // namespace
}  // namespace win32
