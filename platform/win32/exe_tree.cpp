// Filling the model's snapshot from the system's own windows (exe_tree.h).
#include "win32/exe_tree.h"

#include "app/dialog_meaning.h"
#include "user/shown_meaning.h"
#include "win32/client_pixels.h"
#include "win32/drawn_text_record.h"

namespace win32 {
namespace {

using user::accessible::ControlSnapshot;
using user::accessible::DialogSnapshot;
using user::accessible::Node;
using user::accessible::Tree;

// Starts true so that the first CurrentTree builds.
bool g_stale = true;
HWND g_treeDialog = nullptr;
Tree g_tree;
// Owns the pixels that a snapshot's frame points into, so KeepFrame and ForgetTree end the use of
// earlier snapshots' frames.
ClientPixels g_frame;

std::string WindowTextOf(HWND window) {
  const int length = GetWindowTextLengthA(window);
  std::string bytes(static_cast<size_t>(length) + 1, '\0');
  // Cut to the count actually copied, which drops the terminator: "Fila" needs a buffer of 5 and
  // ends as 4 bytes. A window without text gives an empty string.
  bytes.resize(static_cast<size_t>(GetWindowTextA(window, bytes.data(), length + 1)));
  return bytes;
}

ControlSnapshot ControlOf(HWND dialog, HWND child) {
  ControlSnapshot control;
  control.window = child;
  char className[32] = "";
  GetClassNameA(child, className, sizeof className);
  control.className = className;
  control.id = GetDlgCtrlID(child);
  GetWindowRect(child, &control.bounds);
  // Maps both corners from screen to client coordinates: with the client area at (300, 200), a
  // corner at (310, 240) becomes (10, 40).
  MapWindowPoints(HWND_DESKTOP, dialog, reinterpret_cast<POINT*>(&control.bounds), 2);
  control.text = WindowTextOf(child);
  // Asked of edit controls alone, since the message's number belongs to the edit class.
  if (lstrcmpiA(className, "Edit") == 0) {
    SendMessageA(child, EM_GETSEL, reinterpret_cast<WPARAM>(&control.selectionStart),
                 reinterpret_cast<LPARAM>(&control.selectionEnd));
  }
  control.enabled = IsWindowEnabled(child) != FALSE;
  control.visible = IsWindowVisible(child) != FALSE;
  return control;
}

}  // namespace

DialogSnapshot SnapshotOfDialog(HWND dialog) {
  DialogSnapshot snapshot;
  snapshot.window = dialog;
  snapshot.caption = WindowTextOf(dialog);
  GetClientRect(dialog, &snapshot.client);
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    snapshot.controls.push_back(ControlOf(dialog, child));
  }
  // GetFocus knows only the calling thread's focus, so this must run on the dialog's thread.
  snapshot.focus = GetFocus();
  for (const gdi::DrawnRun& run : StandingText()) snapshot.drawnText.push_back({run.text, run.cells});
  if (!g_frame.pixels.empty()) snapshot.frame = g_frame.Surface();
  return snapshot;
}

void KeepFrame(HWND dialog) { g_frame = ReadClientPixels(dialog); }

const Tree& CurrentTree(HWND dialog) {
  if (g_treeDialog != dialog) {
    g_treeDialog = dialog;
    g_tree = {};
    g_stale = true;
  }
  if (g_stale) {
    // Built beside the old tree, because StampVersions needs both. The move then replaces the
    // nodes, so pointers from an earlier tree must not be used after a rebuild.
    Tree fresh = user::accessible::BuildTree(user::InShownColours(g_dialogMeaning), SnapshotOfDialog(dialog));
    user::accessible::StampVersions(fresh, g_tree);
    g_tree = std::move(fresh);
    g_stale = false;
  }
  return g_tree;
}

const Node* NodeOfWindow(HWND dialog, HWND control) {
  for (const Node& node : CurrentTree(dialog).nodes) {
    if (node.window == control) return &node;
  }
  return nullptr;
}

// A call for another dialog is ignored. The cleared handle makes the next CurrentTree start
// afresh.
void ForgetTree(HWND dialog) {
  if (g_treeDialog != dialog) return;
  g_treeDialog = nullptr;
  g_tree = {};
  g_frame = {};
}

void MarkTreeStale() { g_stale = true; }

// A message not listed counts as a change. A query sent while nodes are held must be listed, or
// the next CurrentTree would rebuild under its caller.
bool MayChangeTree(UINT message) {
  switch (message) {
    case WM_GETOBJECT:
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
    case EM_GETSEL:
    case WM_GETDLGCODE:
    case WM_NCHITTEST:
    case WM_SETCURSOR:
    case WM_GETFONT:
      return false;
  }
  return true;
}

}  // namespace win32
