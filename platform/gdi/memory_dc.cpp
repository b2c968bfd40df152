// Memory device contexts: CreateCompatibleDC and DeleteDC, the 32-bit DIB sections they draw
// into, and BitBlt, the block copy between any two DCs that a program renders off screen with.
#include <windows.h>

#include <cstring>
#include <vector>

#include "gdi/object_table.h"
#include "gdi/raster.h"

namespace gdi {
namespace {

// Gives a program pixels to draw on off screen and copies them between surfaces. The usual order
// is to make a DC and a bitmap, select the bitmap with SelectObject, draw, copy with BitBlt,
// select the old bitmap back and delete both. Until a bitmap is selected, a memory DC draws on the
// one-pixel stock bitmap. The limit below keeps a bitmap to 16384 x 16384 = 268435456 pixels, a
// count that fits an int.
constexpr int kMaxBitmapSide = 16384;

}  // namespace
}  // namespace gdi

using gdi::DeviceContext;
using gdi::FindDC;
using gdi::ObjectKind;
using gdi::ObjectSlot;

HDC WINAPI CreateCompatibleDC(HDC dc) {
  (void)dc;  // every DC of the layer draws 32-bit pixels, so any DC is compatible with any other
  DeviceContext* context = nullptr;
  HDC handle = gdi::CreateDeviceContext(true, &context);
  if (!handle) return nullptr;
  // The surface comes first, since the clip is worked out from its bounds. The lookup finds a
  // bitmap because a new DC starts with the stock one.
  context->surface = gdi::FindObject(context->bitmap)->bitmap.pixels;
  context->baseClip = gdi::Region(gdi::BoundsOf(context->surface));
  gdi::RecomputeClip(*context);
  return handle;
}

BOOL WINAPI DeleteDC(HDC dc) {
  const DeviceContext* context = FindDC(dc);
  // A DC that was not created as a memory DC is refused and stays alive.
  if (!context || !context->memory) return FALSE;
  gdi::DestroyDeviceContext(dc);
  return TRUE;
}

HBITMAP WINAPI CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                                DWORD offset) {
  (void)dc;
  (void)offset;
  // Cleared first, so that each refusal below leaves the caller a null pointer.
  if (bits) *bits = nullptr;
  if (!info || usage != DIB_RGB_COLORS || section) return nullptr;
  const BITMAPINFOHEADER& header = info->bmiHeader;
  const bool topDown = header.biHeight < 0;
  // Widened before the sign changes, because 2147483648, the negation of the lowest height, does
  // not fit 32 bits.
  const long long height = topDown ? -static_cast<long long>(header.biHeight) : header.biHeight;
  if (header.biBitCount != 32 || header.biCompression != BI_RGB || header.biWidth <= 0 || height <= 0 ||
      header.biWidth > gdi::kMaxBitmapSide || height > gdi::kMaxBitmapSide) {
    return nullptr;
  }
  ObjectSlot* slot = nullptr;
  HGDIOBJ handle = gdi::AllocateObject(ObjectKind::Bitmap, false, &slot);
  if (!handle) return nullptr;
  const int width = header.biWidth;
  const int rows = static_cast<int>(height);
  slot->bitmap.storage.assign(static_cast<std::size_t>(width) * rows, 0);
  std::uint32_t* memory = slot->bitmap.storage.data();
  if (topDown) {
    slot->bitmap.pixels = {memory, width, rows, width};
  } else {
    // Row 0 is last in memory: for 4 x 3 pixels it starts at memory + 8 with stride -4, which puts
    // row 2 at memory + 0. The caller still gets the lowest address.
    slot->bitmap.pixels = {memory + static_cast<std::size_t>(rows - 1) * width, width, rows, -width};
  }
  if (bits) *bits = memory;
  return static_cast<HBITMAP>(handle);
}

BOOL WINAPI BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, DWORD rop) {
  const DeviceContext* to = FindDC(dest);
  const DeviceContext* from = FindDC(source);
  if (!to || !from || rop != SRCCOPY || width <= 0 || height <= 0) return FALSE;
  // The part of the source rectangle that lies on the source surface, and where it lands.
  gdi::SurfaceRect src = gdi::ToSurface(*from, sourceX, sourceY, std::int64_t{sourceX} + width,
                                        std::int64_t{sourceY} + height);
  const gdi::SurfaceRect dst = gdi::ToSurface(*to, x, y, std::int64_t{x} + width, std::int64_t{y} + height);
  // Taken before the source is cut to its surface, which may move its left edge. With both origins
  // at 0, copying 20 columns from -5 to 10 gives a shift of 15; the cut source 0..15 then lands on
  // 15..30.
  const std::int64_t shiftX = dst.left - src.left;
  const std::int64_t shiftY = dst.top - src.top;
  src = gdi::Intersection(src, gdi::Widen(gdi::BoundsOf(from->surface)));
  if (gdi::IsEmpty(src)) return TRUE;
  // Copying within one surface reads from a snapshot, so overlapping rectangles come out right.
  static std::vector<std::uint32_t> snapshot;
  const std::int64_t copyWidth = src.right - src.left;
  // Pixels are compared, not handles, since two DCs can both hold the stock bitmap.
  const bool sameSurface = to->surface.pixels == from->surface.pixels;
  if (sameSurface) {
    // The whole source is saved before the first write, because one clip rectangle's output may
    // cover what a later one reads.
    snapshot.resize(static_cast<std::size_t>(copyWidth * (src.bottom - src.top)));
    for (std::int64_t row = src.top; row < src.bottom; ++row) {
      std::memcpy(&snapshot[static_cast<std::size_t>((row - src.top) * copyWidth)],
                  gdi::PixelAt(from->surface, src.left, row), static_cast<std::size_t>(copyWidth) * 4);
    }
  }
  const gdi::SurfaceRect landing = gdi::Offset(src, shiftX, shiftY);
  for (const RECT& allowed : to->clip.Rects()) {
    const gdi::SurfaceRect cut = gdi::Intersection(landing, gdi::Widen(allowed));
    for (std::int64_t row = cut.top; row < cut.bottom; ++row) {
      // Both ways lead back to the same source pixel: in the example above, landing column 18 is
      // snapshot column 3 and source column 18 - 15 = 3.
      const std::uint32_t* from_row =
          sameSurface ? &snapshot[static_cast<std::size_t>((row - landing.top) * copyWidth + (cut.left - landing.left))]
                      : gdi::PixelAt(from->surface, cut.left - shiftX, row - shiftY);
      std::memcpy(gdi::PixelAt(to->surface, cut.left, row), from_row, static_cast<std::size_t>(cut.right - cut.left) * 4);
    }
    gdi::CountPixelsWritten(gdi::PixelCount(cut));
  }
  return TRUE;
}
