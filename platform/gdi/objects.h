// The layer's table of GDI objects. A handle is an index into the table with the slot's generation
// and a tag, so a stale handle (of a deleted object whose slot was reused) or a foreign value is
// refused by lookup and never dereferenced. Stock objects live in the table for good.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "gdi/font_cache.h"
#include "gdi/region.h"
#include "gdi/surface.h"

namespace gdi {

enum class ObjectKind : std::uint8_t { Free, Pen, Brush, Font, Bitmap, Region, DeviceContext };

struct PenData {
  int style = PS_SOLID;
  COLORREF colour = 0;
};

struct BrushData {
  COLORREF colour = 0;
  bool hollow = false;
};

struct BitmapData {
  Surface pixels;  // a bottom-up DIB has its last row first in memory and a negative stride
  std::vector<std::uint32_t> storage;
};

struct DeviceContext {
  bool memory = false;
  Surface surface;
  POINT origin{};     // where the DC's (0, 0) lies on the surface
  Region baseClip;    // surface coordinates: the window's region, or the whole bitmap
  bool hasClipRegion = false;
  Region clipRegion;  // surface coordinates: what SelectClipRgn / IntersectClipRect set
  Region clip;        // what drawing may touch: baseClip within clipRegion
  HGDIOBJ pen = nullptr;
  HGDIOBJ brush = nullptr;
  HGDIOBJ font = nullptr;
  HGDIOBJ bitmap = nullptr;
  COLORREF bkColor = RGB(255, 255, 255);
  COLORREF textColor = RGB(0, 0, 0);
  int bkMode = OPAQUE;
  UINT textAlign = TA_TOP | TA_LEFT;
  POINT position{};

  // Back to the state of a new DC, keeping the regions' storage.
  void Reset();
};

struct ObjectSlot {
  ObjectKind kind = ObjectKind::Free;
  std::uint16_t generation = 0;
  bool stock = false;
  int selections = 0;  // how many live DCs have it selected
  PenData pen;
  BrushData brush;
  FontRequest font;
  FontInstance* fontInstance = nullptr;  // what `font` resolved to, once text needed it
  BitmapData bitmap;
  Region region;
  std::unique_ptr<DeviceContext> dc;
};

// A new object of `kind`; fill in its data through the returned slot before the next Allocate.
HGDIOBJ AllocateObject(ObjectKind kind, bool stock, ObjectSlot** slot);
void FreeObject(HGDIOBJ handle);

// The live object behind a handle, or nullptr when the handle is null, stale, foreign or of
// another kind.
ObjectSlot* FindObject(HGDIOBJ handle);
ObjectSlot* FindObject(HGDIOBJ handle, ObjectKind kind);
DeviceContext* FindDC(HDC dc);

// The stock object of a GetStockObject index, or nullptr for an index the layer lacks.
HGDIOBJ StockObject(int index);
HGDIOBJ DefaultBitmap();

// A DC starting with the defaults of a new device context; the caller sets surface and clip.
HDC CreateDeviceContext(bool memory, DeviceContext** dc);
// Deselects everything and frees the DC, counting a release that left an object selected.
void DestroyDeviceContext(HDC dc);

// Makes `clip` what drawing may touch again after the base clip or the clip region changed.
void RecomputeClip(DeviceContext& dc);

}  // namespace gdi
