// The layer's table of GDI objects. A handle is an index into the table with the slot's generation
// and a tag, so a stale handle (of a deleted object whose slot was reused) or a foreign value is
// refused by lookup and never dereferenced. Stock objects live in the table for good.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "gdi/device_context.h"
#include "gdi/font_cache.h"
#include "gdi/region.h"
#include "gdi/surface.h"

namespace gdi {

enum class ObjectKind : std::uint8_t { Free, Pen, Brush, Font, Bitmap, Region, DeviceContext };

struct PenData {
  int style = PS_SOLID;
  COLORREF color = 0;
};

struct BrushData {
  COLORREF color = 0;
  bool hollow = false;
};

struct BitmapData {
  Surface pixels;  // a bottom-up DIB has its last row first in memory and a negative stride
  std::vector<std::uint32_t> storage;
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

// A handle is kHandleTag | generation << 16 | index: never null, never a small integer, never a
// pointer that the heap would hand out on a 64-bit system.
inline constexpr std::uintptr_t kHandleTag = 0x40000000u;
inline constexpr std::uintptr_t kHandleTagMask = ~std::uintptr_t{0x3FFFFFFFu};
inline constexpr std::uint16_t kGenerationMask = 0x3FFF;

// The table's slots by index, which the table keeps up to date as it grows, so that the lookups
// below (where every drawing call starts) are inlined into their callers.
struct SlotIndex {
  ObjectSlot* const* slots = nullptr;
  std::size_t count = 0;
};
inline SlotIndex g_slotIndex;

// The live object behind a handle, or nullptr when the handle is null, stale, foreign or of
// another kind.
inline ObjectSlot* FindObject(HGDIOBJ handle) {
  const auto value = reinterpret_cast<std::uintptr_t>(handle);
  const std::size_t index = value & 0xFFFF;
  if ((value & kHandleTagMask) != kHandleTag || index >= g_slotIndex.count) return nullptr;
  ObjectSlot& slot = *g_slotIndex.slots[index];
  const auto generation = static_cast<std::uint16_t>((value >> 16) & kGenerationMask);
  if (slot.kind == ObjectKind::Free || slot.generation != generation) return nullptr;
  return &slot;
}

inline ObjectSlot* FindObject(HGDIOBJ handle, ObjectKind kind) {
  ObjectSlot* slot = FindObject(handle);
  return slot && slot->kind == kind ? slot : nullptr;
}

inline DeviceContext* FindDC(HDC dc) {
  ObjectSlot* slot = FindObject(dc, ObjectKind::DeviceContext);
  return slot ? slot->dc.get() : nullptr;
}

// Makes `pen` the DC's pen, keeping what it draws in the DC; the caller counts the selection.
void SetPen(DeviceContext& dc, HGDIOBJ pen, const PenData& data);

// The stock object of a GetStockObject index, or nullptr for an index the layer lacks.
HGDIOBJ StockObject(int index);

// A DC starting with the defaults of a new device context; the caller sets surface and clip.
HDC CreateDeviceContext(bool memory, DeviceContext** dc);
// Deselects everything and frees the DC, counting a release that left an object selected.
void DestroyDeviceContext(HDC dc);

}  // namespace gdi
