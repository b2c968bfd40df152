// The rasteriser: the few pixel operations that every drawing call is made of, each clipped to the
// DC's clip before it touches a pixel, so work outside the clip costs nothing. Coordinates here
// are surface coordinates, 64-bit so that any DC coordinate plus origin is representable.
#pragma once

#include <cstdint>

#include "gdi/device_context.h"
#include "gdi/rect.h"

namespace gdi {

// The surface rectangle of a rectangle in the DC's own coordinates.
SurfaceRect ToSurface(const DeviceContext& dc, std::int64_t left, std::int64_t top, std::int64_t right,
                      std::int64_t bottom);

void FillArea(const DeviceContext& dc, const SurfaceRect& area, std::uint32_t pixel);

// One pixel wide, from (x0, y0) to (x1, y1) with the end pixel left out: each pixel is the one
// nearest the ideal line along the major axis, and of two equally near the one with the smaller
// coordinate, whichever way the line runs.
void DrawLine(const DeviceContext& dc, std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1,
              std::uint32_t pixel);

// Blends `pixel` over the pixels of a coverage mask placed with its top-left corner at (x, y):
// full coverage writes the colour itself, partial coverage mixes it with what is there. Mixes over
// `likelyUnder` (text's background colour) come from a table, as most glyph pixels lie on it.
void BlendMask(const DeviceContext& dc, std::int64_t x, std::int64_t y, const std::uint8_t* coverage, int width,
               int height, std::uint32_t pixel, std::uint32_t likelyUnder);

// Writes `pixels` (the area's width x height, row after row) over the area, within the clip.
void CopyArea(const DeviceContext& dc, const SurfaceRect& area, const std::uint32_t* pixels);

// Inverts every other pixel of `area`, in a checkerboard fixed to the surface, so drawing the same
// dotted frame twice restores what was there.
void InvertDots(const DeviceContext& dc, const SurfaceRect& area);

// Adds to the count that PixelsWritten (diagnostics.h) reports, for pixels written outside the
// operations above.
void CountPixelsWritten(std::int64_t count);

inline std::uint32_t* PixelAt(const Surface& surface, std::int64_t x, std::int64_t y) {
  return surface.pixels + static_cast<std::ptrdiff_t>(y) * surface.stride + static_cast<std::ptrdiff_t>(x);
}

}  // namespace gdi
