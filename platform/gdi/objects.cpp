// Creating, selecting and deleting drawing objects. Selecting returns what was replaced; an object
// still selected in a live DC cannot be deleted; stock objects are never deleted.
#include <windows.h>

#include "gdi/object_table.h"
#include "gdi/rect.h"

namespace gdi {
namespace {

// Ties the objects a program creates to the DCs that draw with them. Creation fills a table slot,
// selection swaps a handle in the DC and moves one count from the old object to the new, and
// deletion succeeds for the program's own objects only when that count is zero. A program
// therefore selects the previous object back, or deletes the DC, before it deletes its own. Pens
// and bitmaps need more than the swap, because the DC also keeps values taken from them.
HGDIOBJ* SelectedMember(DeviceContext& dc, ObjectKind kind) {
  switch (kind) {
    case ObjectKind::Pen: return &dc.pen;
    case ObjectKind::Brush: return &dc.brush;
    case ObjectKind::Font: return &dc.font;
    case ObjectKind::Bitmap: return &dc.bitmap;
    default: return nullptr;
  }
}

HGDIOBJ SelectBitmap(DeviceContext& dc, HGDIOBJ bitmap, ObjectSlot& slot) {
  if (!dc.memory) return nullptr;
  // Must come before the next test, which would refuse the bitmap because this very DC has it
  // selected.
  if (dc.bitmap == bitmap) return bitmap;
  // A bitmap is drawn on through one DC at a time; the shared stock bitmap is the exception.
  if (slot.selections > 0 && !slot.stock) return nullptr;
  HGDIOBJ previous = dc.bitmap;
  if (ObjectSlot* old = FindObject(previous)) --old->selections;
  ++slot.selections;
  dc.bitmap = bitmap;
  // The DC gets its own copy of the surface description, so the base clip and then the final clip
  // must follow it to match the new bounds.
  dc.surface = slot.bitmap.pixels;
  dc.baseClip = Region(BoundsOf(dc.surface));
  RecomputeClip(dc);
  return previous;
}

}  // namespace
}  // namespace gdi

using gdi::FindObject;
using gdi::ObjectKind;
using gdi::ObjectSlot;

HPEN WINAPI CreatePen(int style, int width, COLORREF color) {
  (void)width;  // every pen draws one pixel wide, which is all the program and its controls use
  // Dashed and other styles are drawn as solid lines.
  if (style != PS_SOLID && style != PS_NULL) style = PS_SOLID;
  ObjectSlot* slot = nullptr;
  HGDIOBJ handle = gdi::AllocateObject(ObjectKind::Pen, false, &slot);
  if (!handle) return nullptr;
  // Drops the top byte, which is not part of the color: 0x02FF8000 is kept as 0x00FF8000.
  slot->pen = {style, color & 0xFFFFFFu};
  return static_cast<HPEN>(handle);
}

HBRUSH WINAPI CreateSolidBrush(COLORREF color) {
  ObjectSlot* slot = nullptr;
  HGDIOBJ handle = gdi::AllocateObject(ObjectKind::Brush, false, &slot);
  if (!handle) return nullptr;
  slot->brush = {color & 0xFFFFFFu, false};
  return static_cast<HBRUSH>(handle);
}

HRGN WINAPI CreateRectRgn(int left, int top, int right, int bottom) {
  ObjectSlot* slot = nullptr;
  HGDIOBJ handle = gdi::AllocateObject(ObjectKind::Region, false, &slot);
  if (!handle) return nullptr;
  slot->region = gdi::Region(gdi::Normalized<RECT>(left, top, right, bottom));
  return static_cast<HRGN>(handle);
}

HGDIOBJ WINAPI GetStockObject(int index) { return gdi::StockObject(index); }

HGDIOBJ WINAPI SelectObject(HDC dc, HGDIOBJ object) {
  gdi::DeviceContext* context = gdi::FindDC(dc);
  ObjectSlot* slot = FindObject(object);
  if (!context || !slot) return nullptr;
  // A region becomes the DC's clip, and the result is SelectClipRgn's code in the form of a
  // handle, not a previous object to select back.
  if (slot->kind == ObjectKind::Region) {
    return reinterpret_cast<HGDIOBJ>(static_cast<LONG_PTR>(SelectClipRgn(dc, static_cast<HRGN>(object))));
  }
  if (slot->kind == ObjectKind::Bitmap) return gdi::SelectBitmap(*context, object, *slot);
  HGDIOBJ* member = gdi::SelectedMember(*context, slot->kind);
  if (!member) return nullptr;
  HGDIOBJ previous = *member;
  // Selecting the same object again leaves its count as it was.
  if (previous == object) return previous;
  if (ObjectSlot* old = FindObject(previous)) --old->selections;
  ++slot->selections;
  // SetPen stores the handle together with the values drawing uses.
  if (slot->kind == ObjectKind::Pen) {
    gdi::SetPen(*context, object, slot->pen);
  } else {
    *member = object;
  }
  return previous;
}

// Selection counts do not change here. A type without a case, such as OBJ_REGION, gives null.
HGDIOBJ WINAPI GetCurrentObject(HDC dc, UINT type) {
  gdi::DeviceContext* context = gdi::FindDC(dc);
  if (!context) return nullptr;
  switch (type) {
    case OBJ_PEN: return context->pen;
    case OBJ_BRUSH: return context->brush;
    case OBJ_FONT: return context->font;
    case OBJ_BITMAP: return context->bitmap;
    default: return nullptr;
  }
}

DWORD WINAPI GetObjectType(HGDIOBJ object) {
  const ObjectSlot* slot = FindObject(object);
  if (!slot) return 0;
  switch (slot->kind) {
    case ObjectKind::Pen: return OBJ_PEN;
    case ObjectKind::Brush: return OBJ_BRUSH;
    case ObjectKind::Font: return OBJ_FONT;
    case ObjectKind::Bitmap: return OBJ_BITMAP;
    case ObjectKind::Region: return OBJ_REGION;
    case ObjectKind::DeviceContext: return slot->dc->memory ? OBJ_MEMDC : OBJ_DC;
    case ObjectKind::Free: break;
  }
  return 0;
}

BOOL WINAPI DeleteObject(HGDIOBJ object) {
  ObjectSlot* slot = FindObject(object);
  // DCs are refused, since freeing the slot directly would skip the counts that
  // DestroyDeviceContext keeps.
  if (!slot || slot->kind == ObjectKind::DeviceContext) return FALSE;
  // Reports success but frees nothing. It is tested before the count, because stock objects are
  // often selected.
  if (slot->stock) return TRUE;
  // For a bitmap this also protects memory: the DC's surface points into its storage, which
  // FreeObject releases.
  if (slot->selections > 0) return FALSE;
  gdi::FreeObject(object);
  return TRUE;
}
