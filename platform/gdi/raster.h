// The rasteriser: the few pixel operations that every drawing call is made of, each clipped to the
// DC's clip before it touches a pixel, so work outside the clip costs nothing. Coordinates here
// are surface coordinates, 64-bit so that any DC coordinate plus origin is representable.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>

#include "gdi/device_context.h"
#include "gdi/rect.h"

namespace gdi {

// The count that PixelsWritten (diagnostics.h) reports.
inline std::uint64_t g_pixelsWritten = 0;

// Adds to that count, for pixels written outside the operations below.
inline void CountPixelsWritten(std::int64_t count) { g_pixelsWritten += static_cast<std::uint64_t>(count); }

inline std::uint32_t* PixelAt(const Surface& surface, std::int64_t x, std::int64_t y) {
  return surface.pixels + static_cast<std::ptrdiff_t>(y) * surface.stride + static_cast<std::ptrdiff_t>(x);
}

// The surface rectangle of a rectangle in the DC's own coordinates.
inline SurfaceRect ToSurface(const DeviceContext& dc, std::int64_t left, std::int64_t top, std::int64_t right,
                             std::int64_t bottom) {
  return {left + dc.origin.x, top + dc.origin.y, right + dc.origin.x, bottom + dc.origin.y};
}

void FillArea(const DeviceContext& dc, const SurfaceRect& area, std::uint32_t pixel);

// Where the outline of a shape's row from left to right - 1 gives way to its inside, when the
// outline is `edge` pixels wide at each end: [left, innerLeft) and [innerRight, right) are outline,
// all of the row when it is no wider than twice `edge`.
struct OutlinedRow {
  std::int64_t innerLeft;
  std::int64_t innerRight;
};
constexpr OutlinedRow OutlinedRowOf(std::int64_t left, std::int64_t right, std::int64_t edge) {
  const std::int64_t innerLeft = std::min(left + edge, right);
  return {innerLeft, std::max(right - edge, innerLeft)};
}

// Fills the rows of `rows` as a shape with an outline: the outline's pixels (OutlinedRowOf) take
// `side` and those between `inside`. The rows are written one after another, each one's outline
// with its inside, so that the outline's pixels land in the cache lines just written.
void FillOutlinedRows(const DeviceContext& dc, const SurfaceRect& rows, std::int64_t edge, std::uint32_t side,
                      std::uint32_t inside);

// One pixel wide, from (x0, y0) to (x1, y1) with the end pixel left out: each pixel is the one
// nearest the ideal line along the major axis, and of two equally near the one with the smaller
// coordinate, whichever way the line runs.
void DrawClippedLine(const DeviceContext& dc, std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1,
                     std::uint32_t pixel);

// The same line for one that lies wholly on the surface and inside the clip, given as its start and
// its extent (dx, dy): a pointer steps through the surface, one pixel a step along the major axis
// and one across whenever the error term passes half a pixel, with no clipping.
void WalkWholeLine(const Surface& surface, std::int64_t x0, std::int64_t y0, std::int64_t dx, std::int64_t dy,
                   std::uint32_t pixel);

// DrawClippedLine, inlined into LineTo: the program's curves are hundreds of lines of a pixel or
// two, nearly all inside the clip's first rectangle (most often its only one), and those are
// walked without clipping.
inline void DrawLine(const DeviceContext& dc, std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1,
                     std::uint32_t pixel) {
  const std::span<const RECT> clip = dc.clip.Rects();
  if (clip.empty()) return;
  const RECT& box = clip.front();
  if (std::min(x0, x1) >= box.left && std::max(x0, x1) < box.right && std::min(y0, y1) >= box.top &&
      std::max(y0, y1) < box.bottom) {
    const std::int64_t dx = x1 - x0;
    const std::int64_t dy = y1 - y0;
    // A step to a neighbouring pixel, as most of a curve's steps are, lights its first pixel only.
    if (dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1) {
      if (dx != 0 || dy != 0) {
        *PixelAt(dc.surface, x0, y0) = pixel;
        ++g_pixelsWritten;
      }
      return;
    }
    return WalkWholeLine(dc.surface, x0, y0, dx, dy, pixel);
  }
  DrawClippedLine(dc, x0, y0, x1, y1, pixel);
}

// Coverage values 0 to 255, width x height, each row `pitch` values after the one before: a glyph's
// bitmap, or a rectangle of one.
struct CoverageMask {
  const std::uint8_t* coverage;
  int width;
  int height;
  int pitch;
};

// Blends `pixel` over the pixels of a coverage mask placed with its top-left corner at (x, y):
// full coverage writes the colour itself, partial coverage mixes it with what is there. Mixes over
// `likelyUnder` (text's background colour) come from a table, as most glyph pixels lie on it.
void BlendMask(const DeviceContext& dc, std::int64_t x, std::int64_t y, const CoverageMask& mask, std::uint32_t pixel,
               std::uint32_t likelyUnder);

// Writes `pixels` (the area's width x height, row after row) over the area, within the clip.
void CopyArea(const DeviceContext& dc, const SurfaceRect& area, const std::uint32_t* pixels);

// Inverts every other pixel of `area`, in a checkerboard fixed to the surface, so drawing the same
// dotted frame twice restores what was there.
void InvertDots(const DeviceContext& dc, const SurfaceRect& area);

}  // namespace gdi
