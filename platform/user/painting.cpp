// Update regions and the paint cycle. A window's update region grows with InvalidateRect and is
// emptied by BeginPaint (or ValidateRect). The dialog has no WS_CLIPCHILDREN, so what is
// invalidated on it is invalidated on the children under it too, and since children are painted
// after their parent they end up on top. Every device context draws into the top-level window's
// frame at the window's offset, clipped to the window's own rectangle and, as the system stacks a
// dialog's controls, kept off the siblings created after it, which lie above it.
#include "user/painting.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "gdi/device_context.h"
#include "gdi/rect.h"
#include "user/window_tree.h"

namespace user {
namespace {

struct HandedOutDC {
  HWND window;
  HDC dc;
};

std::vector<HandedOutDC>& HandedOutDCs() {
  static std::vector<HandedOutDC> dcs;
  return dcs;
}

constexpr DWORD kClipChildren = 0x02000000;  // WS_CLIPCHILDREN: the children keep their own regions

void AddToUpdate(Window& window, const RECT& rect, bool erase) {
  const RECT area = gdi::Intersection(rect, ClientRect(window));
  if (gdi::IsEmpty(area)) return;
  window.update.Add(area);
  if (erase) window.eraseBackground = true;
  if (window.style & kClipChildren) return;
  for (HWND child : window.children) {
    Window& record = *FindWindowRecord(child);
    if (!(record.style & WS_VISIBLE)) continue;
    const RECT inChild = gdi::Intersection(area, record.rect);
    if (gdi::IsEmpty(inChild)) continue;
    AddToUpdate(record, gdi::Offset(inChild, -record.rect.left, -record.rect.top), erase);
  }
}

// Where two siblings overlap (the template's entry boxes one row apart share a row of pixels), the
// later one shows, however often the earlier one repaints: the later box's border is never drawn
// over, so a repaint of part of both (a menu closing over them) leaves the border as it was.
void ExcludeSiblingsAbove(const Window& window, gdi::Region& frameClip) {
  const Window* parent = FindWindowRecord(window.parent);
  if (!parent) return;
  const POINT at = FrameOrigin(*parent);
  const auto self = std::find(parent->children.begin(), parent->children.end(), window.handle);
  for (auto above = self == parent->children.end() ? self : self + 1; above != parent->children.end(); ++above) {
    // The clip lies inside the window, so only the few siblings that overlap the window cut it.
    const Window* sibling = FindWindowRecord(*above);
    if (!sibling || !(sibling->style & WS_VISIBLE) || !gdi::Overlaps(sibling->rect, window.rect)) continue;
    frameClip.Subtract(gdi::Offset(sibling->rect, at.x, at.y));
  }
}

// A device context on the window's part of the frame, clipped to `clip` (client coordinates).
HDC OpenDC(Window& window, gdi::Region clip) {
  const POINT origin = FrameOrigin(window);
  clip.Offset(origin.x, origin.y);
  clip.IntersectWith(VisibleFrameRect(window));
  ExcludeSiblingsAbove(window, clip);
  TopLevelState& topLevel = *TopLevelOf(window).topLevel;
  topLevel.shown.NoteDrawn(clip.Bounds());
  // Only the dialog's own drawing is text outside the controls; the controls are read as windows.
  gdi::DrawnText* drawnText = window.topLevel ? window.topLevel->drawnText.get() : nullptr;
  return gdi::OpenWindowDC(topLevel.frame, origin, clip, drawnText);
}

}  // namespace

void PaintTree(HWND window) {
  Window* record = FindWindowRecord(window);
  if (!record || !IsShown(*record)) return;
  if (!record->update.IsEmpty()) SendMessageA(window, WM_PAINT, 0, 0);
  // By index and looked up again each time, since painting a child may create or destroy windows.
  for (std::size_t i = 0;; ++i) {
    record = FindWindowRecord(window);
    if (!record || i >= record->children.size()) return;
    PaintTree(record->children[i]);
  }
}

void CloseWindowDCs(HWND window) {
  std::vector<HandedOutDC>& dcs = HandedOutDCs();
  for (const HandedOutDC& handed : dcs) {
    if (handed.window == window) gdi::CloseWindowDC(handed.dc);
  }
  std::erase_if(dcs, [window](const HandedOutDC& handed) { return handed.window == window; });
}

}  // namespace user

using user::FindWindowRecord;
using user::Window;

BOOL WINAPI InvalidateRect(HWND window, const RECT* rect, BOOL erase) {
  Window* record = FindWindowRecord(window);
  if (!record) return FALSE;
  user::AddToUpdate(*record, rect ? *rect : user::ClientRect(*record), erase != FALSE);
  return TRUE;
}

BOOL WINAPI ValidateRect(HWND window, const RECT* rect) {
  Window* record = FindWindowRecord(window);
  if (!record) return FALSE;
  if (rect) {
    record->update.Subtract(*rect);
  } else {
    record->update.Clear();
  }
  if (record->update.IsEmpty()) record->eraseBackground = false;
  return TRUE;
}

BOOL WINAPI GetUpdateRect(HWND window, LPRECT rect, BOOL erase) {
  Window* record = FindWindowRecord(window);
  if (!record) return FALSE;
  if (rect) *rect = record->update.Bounds();
  if (record->update.IsEmpty()) return FALSE;
  if (erase && record->eraseBackground) {
    record->eraseBackground = false;
    HDC dc = user::OpenDC(*record, record->update);
    SendMessageA(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    gdi::CloseWindowDC(dc);
  }
  return TRUE;
}

BOOL WINAPI UpdateWindow(HWND window) {
  if (!FindWindowRecord(window)) return FALSE;
  user::PaintTree(window);
  return TRUE;
}

HDC WINAPI BeginPaint(HWND window, LPPAINTSTRUCT paint) {
  Window* record = FindWindowRecord(window);
  if (!record || !paint) return nullptr;
  gdi::Region clip = std::move(record->update);
  record->update.Clear();
  clip.IntersectWith(user::ClientRect(*record));
  if (record->topLevel && record->topLevel->drawnText) record->topLevel->drawnText->BeginRepaint(clip);
  const bool eraseNeeded = std::exchange(record->eraseBackground, false);
  *paint = PAINTSTRUCT{};
  paint->rcPaint = clip.Bounds();
  paint->hdc = user::OpenDC(*record, clip);
  if (eraseNeeded) paint->fErase = SendMessageA(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(paint->hdc), 0) ? FALSE : TRUE;
  return paint->hdc;
}

BOOL WINAPI EndPaint(HWND window, const PAINTSTRUCT* paint) {
  (void)window;
  if (!paint || !paint->hdc) return FALSE;
  gdi::CloseWindowDC(paint->hdc);
  return TRUE;
}

HDC WINAPI GetDC(HWND window) {
  Window* record = FindWindowRecord(window);
  if (!record) return nullptr;
  HDC dc = user::OpenDC(*record, gdi::Region(user::ClientRect(*record)));
  user::HandedOutDCs().push_back({window, dc});
  return dc;
}

int WINAPI ReleaseDC(HWND window, HDC dc) {
  std::vector<user::HandedOutDC>& dcs = user::HandedOutDCs();
  auto found = std::find_if(dcs.begin(), dcs.end(),
                            [&](const user::HandedOutDC& handed) { return handed.window == window && handed.dc == dc; });
  if (found == dcs.end()) return 0;
  gdi::CloseWindowDC(dc);
  dcs.erase(found);
  return 1;
}
