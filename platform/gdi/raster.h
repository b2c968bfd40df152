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

// The line of a pen: one pixel wide as DrawClippedLine draws it, or, for a wide pen, the same line
// again one pixel to the right and one pixel lower, so that it is two pixels across in every row
// and every column it crosses, whatever its slope. A line wholly inside the clip's first rectangle
// (most often its only one) is walked without clipping.
void DrawPenLine(const DeviceContext& dc, const SurfaceRect& ends);

// LineTo's own path for a one-pixel pen's step to a neighbouring pixel inside the clip's first
// rectangle, as nearly every step of the program's curves is: such a line lights its first pixel
// only. Inlined, and keeping nothing across a call, so that the step costs a few instructions
// between two of the curve's pow calls. False, with nothing drawn, for any other line.
inline bool DrawNeighbourStep(const DeviceContext& dc, const SurfaceRect& ends) {
  const std::int64_t dx = ends.right - ends.left;
  const std::int64_t dy = ends.bottom - ends.top;
  if (dc.penWide || dx < -1 || dx > 1 || dy < -1 || dy > 1) return false;
  const std::span<const RECT> clip = dc.clip.Rects();
  if (clip.empty() || !Contains(clip.front(), ends.left, ends.top)) return false;
  if (dx != 0 || dy != 0) {
    *PixelAt(dc.surface, ends.left, ends.top) = dc.penPixel;
    ++g_pixelsWritten;
  }
  return true;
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
