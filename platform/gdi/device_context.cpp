// Device contexts: opening and releasing window DCs, their colour and mode state, the current
// position and the clip. Clip regions are kept in surface coordinates; the DC's own coordinates are
// offset by its origin. Memory DCs are made in memory_dc.cpp.
#include <windows.h>

#include <algorithm>
#include <utility>

#include "gdi/device_context.h"
#include "gdi/object_table.h"

namespace gdi {
namespace {

// The clip calls below return this for the clip that results, not for the region passed in: a
// region of two rectangles cut down to one by the base clip reports SIMPLEREGION.
int RegionType(const Region& region) {
  if (region.IsEmpty()) return NULLREGION;
  return region.Rects().size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

}  // namespace

// The cached pen fields go back together with the pen handle, since they describe only the
// selected pen, and drawnText is dropped so that later text is not noted in a former window's
// record.
void DeviceContext::Reset() {
  memory = false;
  surface = {};
  origin = {};
  baseClip.Clear();
  hasClipRegion = false;
  clipRegion.Clear();
  clip.Clear();
  pen = brush = font = bitmap = nullptr;
  drawnText = nullptr;
  penDraws = false;
  penPixel = 0;
  penWide = false;
  bkColor = RGB(255, 255, 255);
  textColor = RGB(0, 0, 0);
  bkMode = OPAQUE;
  textAlign = TA_TOP | TA_LEFT;
  position = {};
}

// Starts again from baseClip instead of narrowing the old clip, so the clip can grow back when the
// clip region is removed or replaced.
void RecomputeClip(DeviceContext& dc) {
  dc.clip = dc.baseClip;
  if (dc.hasClipRegion) dc.clip.IntersectWith(dc.clipRegion);
}

HDC OpenWindowDC(const Surface& surface, POINT origin, const Region& clip, DrawnText* drawnText) {
  DeviceContext* dc = nullptr;
  HDC handle = CreateDeviceContext(false, &dc);
  if (!handle) return nullptr;
  dc->surface = surface;
  dc->origin = origin;
  dc->baseClip = clip;
  // Cutting the base clip to the surface's bounds keeps every later clip within the pixels, since
  // RecomputeClip can only narrow it.
  dc->baseClip.IntersectWith(BoundsOf(surface));
  RecomputeClip(*dc);
  dc->drawnText = drawnText;
  return handle;
}

// An unknown handle or a memory DC is left alone.
void CloseWindowDC(HDC dc) {
  const DeviceContext* context = FindDC(dc);
  if (context && !context->memory) DestroyDeviceContext(dc);
}

}  // namespace gdi

using gdi::DeviceContext;
using gdi::FindDC;

// Masking off the top byte means that a stored colour can never equal CLR_INVALID, so the returned
// previous colour is distinct from failure.
COLORREF WINAPI SetBkColor(HDC dc, COLORREF color) {
  DeviceContext* context = FindDC(dc);
  if (!context) return CLR_INVALID;
  return std::exchange(context->bkColor, color & 0xFFFFFFu);
}

COLORREF WINAPI GetBkColor(HDC dc) {
  const DeviceContext* context = FindDC(dc);
  return context ? context->bkColor : CLR_INVALID;
}

COLORREF WINAPI SetTextColor(HDC dc, COLORREF color) {
  DeviceContext* context = FindDC(dc);
  if (!context) return CLR_INVALID;
  return std::exchange(context->textColor, color & 0xFFFFFFu);
}

COLORREF WINAPI GetTextColor(HDC dc) {
  const DeviceContext* context = FindDC(dc);
  return context ? context->textColor : CLR_INVALID;
}

// An unknown mode is refused and the current one kept; 0 is neither mode, so it can only mean
// failure.
int WINAPI SetBkMode(HDC dc, int mode) {
  DeviceContext* context = FindDC(dc);
  if (!context || (mode != OPAQUE && mode != TRANSPARENT)) return 0;
  return std::exchange(context->bkMode, mode);
}

int WINAPI GetBkMode(HDC dc) {
  const DeviceContext* context = FindDC(dc);
  return context ? context->bkMode : 0;
}

UINT WINAPI SetTextAlign(HDC dc, UINT align) {
  DeviceContext* context = FindDC(dc);
  if (!context) return 0xFFFFFFFFu;  // GDI_ERROR
  return std::exchange(context->textAlign, align);
}

UINT WINAPI GetTextAlign(HDC dc) {
  const DeviceContext* context = FindDC(dc);
  return context ? context->textAlign : 0xFFFFFFFFu;
}

// The position stays in the DC's own coordinates; the origin is not added here.
BOOL WINAPI MoveToEx(HDC dc, int x, int y, LPPOINT previous) {
  DeviceContext* context = FindDC(dc);
  if (!context) return FALSE;
  if (previous) *previous = context->position;
  context->position = POINT{x, y};
  return TRUE;
}

// A null region lifts the clip region and leaves the base clip in force. A handle that is not a
// region returns 0 with the clip unchanged.
int WINAPI SelectClipRgn(HDC dc, HRGN region) {
  DeviceContext* context = FindDC(dc);
  if (!context) return 0;
  if (!region) {
    context->hasClipRegion = false;
    context->clipRegion.Clear();
  } else {
    const gdi::ObjectSlot* slot = gdi::FindObject(region, gdi::ObjectKind::Region);
    if (!slot) return 0;
    context->hasClipRegion = true;
    context->clipRegion = slot->region;
    // Only the DC's copy is moved to surface coordinates; the caller's region keeps its own.
    context->clipRegion.Offset(context->origin.x, context->origin.y);
  }
  gdi::RecomputeClip(*context);
  return gdi::RegionType(context->clip);
}

int WINAPI IntersectClipRect(HDC dc, int left, int top, int right, int bottom) {
  DeviceContext* context = FindDC(dc);
  if (!context) return 0;
  // With the origin at (10, 20), the rectangle (0, 0, 50, 30) becomes (10, 20, 60, 50) on the
  // surface.
  const RECT rect{left + context->origin.x, top + context->origin.y, right + context->origin.x,
                  bottom + context->origin.y};
  if (context->hasClipRegion) {
    context->clipRegion.IntersectWith(rect);
  } else {
    // With no clip region set, the rectangle becomes it; RecomputeClip then applies the base clip.
    context->hasClipRegion = true;
    context->clipRegion = gdi::Region(rect);
  }
  gdi::RecomputeClip(*context);
  return gdi::RegionType(context->clip);
}

int WINAPI GetClipBox(HDC dc, LPRECT rect) {
  const DeviceContext* context = FindDC(dc);
  if (!context || !rect) return 0;
  RECT box = context->clip.Bounds();
  // An empty clip's bounds are returned unshifted, as there is no place to convert to the DC's
  // coordinates.
  if (!context->clip.IsEmpty()) {
    box.left -= context->origin.x;
    box.right -= context->origin.x;
    box.top -= context->origin.y;
    box.bottom -= context->origin.y;
  }
  *rect = box;
  return gdi::RegionType(context->clip);
}
